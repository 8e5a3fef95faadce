/*
 * Turns the argument list into a CliArguments in one left-to-right pass. The first argument that
 * is not an option becomes the command and later ones become its operands, while options may
 * appear anywhere until "--". The result is built in a local and copied to *parsed only when every
 * argument was accepted, so on failure *parsed is untouched and *error holds the reason.
 */
#include "cli/cli_arguments.h"

#include <charconv>
#include <string_view>

namespace qm {
namespace {

// The value of "--name=value" when `arg` is that option; nullopt otherwise.
std::optional<std::string_view> OptionValue(std::string_view arg, std::string_view name) {
  // The size check comes first so arg[name.size()] is in range: "--count" alone and "--counter=1"
  // both give nullopt, while "--count=" gives an empty value.
  if (arg.size() <= name.size() || arg.substr(0, name.size()) != name || arg[name.size()] != '=')
    return std::nullopt;
  return arg.substr(name.size() + 1);
}

bool ParseCount(std::string_view text, int* count) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars must consume the whole text and the value must be at least 1, so "3x", "", "0",
  // "-2", "+5" and values beyond int all fail.
  if (error != std::errc() || end != text.data() + text.size() || value < 1) return false;
  *count = value;
  return true;
}

}  // namespace

bool ParseCliArguments(std::span<const std::string> args, CliArguments* parsed, std::string* error) {
  CliArguments result;
  bool options_ended = false;
  for (const std::string& arg : args) {
    const std::string_view a = arg;
    // A lone "-", any word not starting with '-', and everything after "--" are positional
    // arguments.
    if (options_ended || a.size() < 2 || a[0] != '-') {
      if (result.command.empty())
        result.command = arg;
      else
        result.operands.push_back(arg);
      continue;
    }
    if (a == "--") {
      options_ended = true;
    } else if (a == "--help" || a == "-h") {
      result.help = true;
    } else if (a == "--force") {
      if (result.force) return *error = "--force is given twice", false;
      result.force = true;
    } else if (auto state = OptionValue(a, "--emulator")) {
      if (result.emulator_state) return *error = "--emulator is given twice", false;
      if (state->empty()) return *error = "--emulator needs a state file: --emulator=STATE", false;
      result.emulator_state = std::string(*state);
    } else if (auto count = OptionValue(a, "--count")) {
      if (result.count) return *error = "--count is given twice", false;
      int value = 0;
      if (!ParseCount(*count, &value))
        return *error = "--count takes a whole number from 1 on, not '" + std::string(*count) + "'", false;
      result.count = value;
    } else if (a == "--emulator" || a == "--count") {
      return *error = arg + " takes its value after '=': " + arg + "=...", false;
    } else {
      return *error = "unknown option '" + arg + "'", false;
    }
  }
  *parsed = std::move(result);
  return true;
}

}  // namespace qm
