#pragma once
// GSettings written by the helper program quellmark-desktop-settings, one run per key, so that
// the program that asks never loads GIO (and the libraries GIO brings, which stay mapped for the
// life of a process once loaded). The helper's reason for a refusal becomes the reason here; a
// helper that is missing, cannot be started, crashes or does not end within the time limit is a
// refusal that says so. What the helper traces (GLib's messages among it) goes to this program's
// trace. Blocks the caller for the length of one helper run.
#include <chrono>
#include <filesystem>

#include "platform/linux/desktop_settings_writer.h"

namespace qm {

// The helper's file name, and its exit status: written, refused (the reason on one line on
// stdout), or arguments it does not take.
inline constexpr const char* kDesktopSettingsHelper = "quellmark-desktop-settings";
inline constexpr int kHelperWritten = 0;
inline constexpr int kHelperRefused = 1;
inline constexpr int kHelperUsage = 2;

class HelperSettingsWriter final : public DesktopSettingsWriter {
 public:
  static constexpr std::chrono::milliseconds kTimeLimit{5000};

  explicit HelperSettingsWriter(std::filesystem::path helper = BesideThisProgram(),
                                std::chrono::milliseconds limit = kTimeLimit);
  bool Write(const std::string& schema, const std::string& key, const DesktopSettingValue& value,
             std::string* reason) override;

  // The helper in the folder of the running executable.
  static std::filesystem::path BesideThisProgram();

 private:
  std::filesystem::path helper_;
  std::chrono::milliseconds limit_;
};

}  // namespace qm
