#pragma once
// The command line split into its parts: options anywhere ("--emulator=STATE", "--count=N",
// "--force", "--help"; "--" ends the options), the command, then its operands.
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qm {

struct CliArguments {
  bool help = false;
  std::string command;  // empty when none was given
  std::vector<std::string> operands;
  std::optional<std::string> emulator_state;
  std::optional<int> count;
  bool force = false;
};

// False with a one-line *error for an unknown option, an option without its value, a value that
// is not what the option takes, or an option given twice.
bool ParseCliArguments(std::span<const std::string> args, CliArguments* parsed, std::string* error);

}  // namespace qm
