/*
 * Parses the command line, looks the command up in a fixed table and calls it through its function
 * pointer, turning every refusal into a one-line message on err and an exit code. Each CommandSpec
 * row drives three things: the help text, grouped by whether the command uses the mouse; the
 * argument check in MisuseOf; and dispatch in RunCli. RunCli goes through parsing, --help, lookup,
 * misuse check and run, then flushes out.
 */
#include "cli/cli.h"

#include <array>
#include <ostream>
#include <sstream>

#include "cli/cli_arguments.h"
#include "cli/commands.h"

namespace qm {
namespace {

constexpr std::string_view kProgramName = "quellmark-cli";

struct CommandSpec {
  std::string_view name;
  std::string_view operand;  // empty: the command takes none
  bool uses_mouse;
  bool takes_count;
  bool takes_force;
  std::string_view summary;
  int (*run)(const CliArguments&, CliContext&);
};

// To add a command, add a row and raise the array size; help, checking and dispatch all read this
// table. Row order is the listing order within each help group.
constexpr std::array<CommandSpec, 8> kCommands{{
    {"list", "", true, false, false, "the mouse's HID collections, then connected=1 or connected=0",
     RunList},
    {"apply", "SETTINGS_FILE", true, false, true,
     "upload a 1791-byte settings file, then apply its pointer settings", RunApply},
    {"read-config", "", true, false, false, "the active slot and its configuration page",
     RunReadConfig},
    {"events", "", true, true, false, "print each event report (kind=K value=V) until interrupted",
     RunEvents},
    {"image", "SETTINGS_FILE", false, false, false,
     "the pages and macro slots an apply of the file would send", RunImage},
    {"compile", "RECORD_INI", false, false, false,
     "the twelve macro slots the macro manager compiles from it", RunCompile},
    {"frame", "HEX14", false, false, false,
     "the 8-byte command frame for seven bytes, checksum filled", RunFrame},
    {"descriptor", "FILE", false, false, false,
     "the top-level collections of a binary HID report descriptor", RunDescriptor},
}};

const CommandSpec* FindCommand(std::string_view name) {
  for (const CommandSpec& c : kCommands)
    if (c.name == name) return &c;
  return nullptr;
}

// For example, the events row yields "events [--count=N]" and the apply row "apply SETTINGS_FILE
// [--force]".
std::string Synopsis(const CommandSpec& c) {
  std::string text(c.name);
  if (!c.operand.empty()) text += " " + std::string(c.operand);
  if (c.takes_count) text += " [--count=N]";
  if (c.takes_force) text += " [--force]";
  return text;
}

void AppendCommands(std::ostringstream& text, bool uses_mouse) {
  for (const CommandSpec& c : kCommands) {
    if (c.uses_mouse != uses_mouse) continue;
    std::string synopsis = Synopsis(c);
    // Pads to at least 28 characters with at least two blanks after the synopsis. "list" (4
    // characters) becomes 28 wide, while "apply SETTINGS_FILE [--force]" (29) becomes 31. After
    // the two leading blanks, short synopses put their summary at column 30.
    synopsis.resize(std::max<size_t>(synopsis.size() + 2, 28), ' ');
    text << "  " << synopsis << c.summary << '\n';
  }
}

// Checks what the arguments give the command; an empty text when it all fits.
std::string MisuseOf(const CommandSpec& c, const CliArguments& args) {
  // Only exactly 0 or 1 operand is accepted. For example, "frame" alone gives "frame needs HEX14"
  // and "list foo" gives "list does not take 'foo'". The checks run in this order, so only the
  // first problem found is reported.
  const size_t wanted = c.operand.empty() ? 0 : 1;
  const std::string name(c.name);
  if (args.operands.size() < wanted) return name + " needs " + std::string(c.operand);
  if (args.operands.size() > wanted)
    return name + " does not take '" + args.operands[wanted] + "'";
  if (args.count && !c.takes_count) return name + " does not take --count";
  if (args.force && !c.takes_force) return name + " does not take --force";
  if (args.emulator_state && !c.uses_mouse) return name + " does not use a mouse: no --emulator";
  return {};
}

}  // namespace

std::string CliUsage() {
  std::ostringstream text;
  text << "Usage: " << kProgramName << " [--emulator=STATE] COMMAND [ARGUMENTS]\n\n"
       << "Commands that talk to the mouse (the real one, or the emulated one with --emulator):\n";
  AppendCommands(text, true);
  text << "\nCommands that need no mouse:\n";
  AppendCommands(text, false);
  text << "\nOptions:\n"
       << "  --emulator=STATE            use the emulated mouse whose memory lives in the file\n"
       << "                              STATE (created when missing, saved after every change)\n"
       << "  --count=N                   events: stop after N event reports\n"
       << "  --force                     apply: send a file with fields out of range as it is\n"
       << "  --help                      print this help\n\n"
       << "Hex is printed in lower case without separators, one item per line.\n"
       << "Exit status: 0 success, 1 failure (explained on stderr), 2 bad usage.\n";
  return text.str();
}

// Both Fail and Warn flush err at once, so the message is out before anything the run writes next.
int Fail(CliContext& context, std::string_view message, int code) {
  context.err << kProgramName << ": " << message << '\n' << std::flush;
  return code;
}

void Warn(CliContext& context, std::string_view message) {
  context.err << kProgramName << ": warning: " << message << '\n' << std::flush;
}

int RunCli(std::span<const std::string> args, CliContext& context) {
  CliArguments parsed;
  std::string error;
  if (!ParseCliArguments(args, &parsed, &error)) return Fail(context, error + " (see --help)", kCliUsage);
  if (parsed.help) {
    context.out << CliUsage() << std::flush;
    return kCliOk;
  }
  if (parsed.command.empty()) return Fail(context, "no command given (see --help)", kCliUsage);
  const CommandSpec* command = FindCommand(parsed.command);
  if (command == nullptr)
    return Fail(context, "unknown command '" + parsed.command + "' (see --help)", kCliUsage);
  if (std::string misuse = MisuseOf(*command, parsed); !misuse.empty())
    return Fail(context, misuse + " (see --help)", kCliUsage);

  // The flush lets a lost write on out show in the stream's state. A command that reported success
  // but whose output could not be written then ends through Fail instead.
  const int code = command->run(parsed, context);
  context.out.flush();
  if (code == kCliOk && !context.out) return Fail(context, "cannot write the output");
  return code;
}

}  // namespace qm
