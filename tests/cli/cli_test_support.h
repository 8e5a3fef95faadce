#pragma once
// Running quellmark-cli in-process and as the built binary, in a temporary folder.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "config/profile_settings.h"
#include "platform/pointer_settings.h"

namespace qm::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path File(const std::string& name) const { return path_ / name; }
  // Names of the files in the folder, sorted.
  std::set<std::string> Names() const;

 private:
  std::filesystem::path path_;
};

void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);
void WriteText(const std::filesystem::path& file, const std::string& text);
std::string ReadText(const std::filesystem::path& file);
// A settings file: byte 1, then the record.
void WriteSettings(const std::filesystem::path& file, const ProfileSettings& record);
// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);

// Records the four desktop calls; the ones named in `refuse` report failure.
class RecordingDesktop final : public PointerSettings {
 public:
  bool SetMouse(int t1, int t2, int level) override;
  bool SetMouseSpeed(int speed) override;
  bool SetWheelScrollLines(int lines) override;
  bool SetDoubleClickTime(int ms) override;

  std::vector<std::string> calls;  // "SetMouse 6 10 1", ...
  std::set<std::string> refuse;    // "SetMouse", "SetMouseSpeed", ...

 private:
  bool Record(const std::string& name, const std::string& values);
};

struct CliResult {
  int code = -1;
  std::string out;
  std::string err;
};

// An in-process run on virtual time, with the recording desktop.
struct InProcess {
  std::ostringstream out;
  std::ostringstream err;
  RecordingDesktop desktop;
  CliContext context{out, err};
  InProcess() {
    context.virtual_time = true;
    context.desktop = &desktop;
  }
  CliResult Run(const std::vector<std::string>& args);
};

// The built binary (from the program folder) run in `folder` on virtual time, with no X display
// and GLib's in-memory settings, so it cannot touch the desktop of whoever runs the tests.
std::filesystem::path CliBinary();
pid_t StartBinary(const std::vector<std::string>& args, const std::filesystem::path& folder);
CliResult RunBinary(const std::vector<std::string>& args, const std::filesystem::path& folder);
// Waits for a started binary; its exit code, or 128 + the signal that ended it.
int WaitBinary(pid_t pid);
CliResult CollectBinary(pid_t pid, const std::filesystem::path& folder);

}  // namespace qm::test
