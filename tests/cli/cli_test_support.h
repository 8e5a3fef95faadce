#pragma once
// Running quellmark-cli in-process and as the built binary, in a temporary folder.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "config/profile_settings.h"
#include "tests/support/recording_pointer_settings.h"
#include "tests/support/temp_folder.h"

namespace qm::test {

// A settings file: byte 1, then the record.
void WriteSettings(const std::filesystem::path& file, const ProfileSettings& record);
// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);

struct CliResult {
  int code = -1;
  std::string out;
  std::string err;
};

// An in-process run on virtual time, with the recording desktop.
struct InProcess {
  std::ostringstream out;
  std::ostringstream err;
  RecordingPointerSettings desktop;
  CliContext context{out, err};
  InProcess() {
    context.virtual_time = true;
    context.desktop = &desktop;
  }
  CliResult Run(const std::vector<std::string>& args);
};

// The built binary (from the program folder) run in `folder` on virtual time, with no X display,
// no session bus, no trace, the desktop named "QmTest" and GLib's settings backend
// `gsettings_backend` (in memory unless asked), so it cannot touch the desktop of whoever runs
// the tests.
std::filesystem::path CliBinary();
pid_t StartBinary(const std::vector<std::string>& args, const std::filesystem::path& folder,
                  const std::string& gsettings_backend = "memory");
CliResult RunBinary(const std::vector<std::string>& args, const std::filesystem::path& folder,
                    const std::string& gsettings_backend = "memory");
// Waits for a started binary; its exit code, or 128 + the signal that ended it.
int WaitBinary(pid_t pid);
CliResult CollectBinary(pid_t pid, const std::filesystem::path& folder);

}  // namespace qm::test
