#pragma once
// Runs a short-lived helper program and collects what it says. No shell: the arguments reach it
// as given; it inherits the environment (the session bus address, GSETTINGS_BACKEND, XDG_*),
// reads /dev/null and writes into two pipes. It runs in a process group of its own; one that has
// not ended within the time limit is killed with its group and reaped. None of the caller's file
// descriptors reaches the helper, none is left open afterwards, and no zombie stays behind.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace qm {

struct HelperRun {
  enum class End { kExited, kSignalled, kTimedOut, kNotStarted };
  End end = End::kNotStarted;
  // The exit status (kExited), the signal (kSignalled) or the error number (kNotStarted).
  int code = 0;
  // What the helper wrote on stdout and stderr, the first 64 KiB of each.
  std::string out;
  std::string err;
};

HelperRun RunHelperProcess(const std::filesystem::path& program,
                           const std::vector<std::string>& args, std::chrono::milliseconds limit);

}  // namespace qm
