#pragma once
// quellmark-cli, the command-line companion: apply a profile from a script, check that the mouse
// is seen, dump what the program would send. RunCli takes the arguments (without the program
// name) and the output streams and returns the exit code, so the binary's main() is a thin shell
// and tests drive the same code in-process.
#include <functional>
#include <iosfwd>
#include <span>
#include <string>

namespace qm {

class MouseEmulator;
struct HidrawSettings;
class PointerSettings;
class StopRequest;

inline constexpr int kCliOk = 0;
inline constexpr int kCliFailure = 1;  // explained in one line on stderr
inline constexpr int kCliUsage = 2;

// Set to 1, the emulated mouse paces on virtual time: its pauses are logged but take no time.
// For tests only; the real command keeps the mouse's pacing.
inline constexpr const char* kCliVirtualTimeVariable = "QUELLMARK_CLI_VIRTUAL_TIME";

// What a run reaches outside its arguments. The binary fills it with the process's own streams,
// signal handling and desktop; tests put in-process doubles.
struct CliContext {
  CliContext(std::ostream& out_stream, std::ostream& err_stream) : out(out_stream), err(err_stream) {}

  std::ostream& out;  // results, one line per item
  std::ostream& err;  // errors, warnings, progress
  bool err_is_terminal = false;  // progress lines go to err only then
  bool virtual_time = false;     // see kCliVirtualTimeVariable
  // Ends an `events` run from outside (a signal, a test); nullptr: only --count ends it.
  StopRequest* stop = nullptr;
  // Where `apply` sends the pointer settings; nullptr: this desktop's.
  PointerSettings* desktop = nullptr;
  // Where the real mouse is looked for; nullptr: /sys and /dev.
  const HidrawSettings* hidraw = nullptr;
  // Called with the emulated mouse as soon as a command has made it, before it is used (a test
  // sets faults or unplugs it).
  std::function<void(MouseEmulator&)> on_emulator;
  // Called on the running thread once `events` listens, with the emulated mouse when one is
  // targeted (a test makes it send event reports); it must not write to `out`.
  std::function<void(MouseEmulator*)> on_listening;
};

int RunCli(std::span<const std::string> args, CliContext& context);

// The --help text.
std::string CliUsage();

}  // namespace qm
