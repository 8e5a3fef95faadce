#include "app/device_backend.h"

#include <QFileSystemWatcher>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "base/trace.h"
#include "config/pointer_refusals.h"
#include "emulator/mouse_emulator.h"
#include "platform/linux/helper_settings_writer.h"
#include "platform/linux/hidraw_platform.h"
#include "platform/linux/pointer_settings_linux.h"
#include "platform/linux/udev_device_notices.h"

namespace qm {
namespace {

// The desktop's pointer settings, each one it refuses told once per run on stderr (the program
// applies them again at every Apply). The GSettings writes run in the helper beside the program,
// which keeps GIO out of this long-running process; what the helper traces goes to the trace.
class DesktopPointer {
 public:
  DesktopPointer()
      : linux_(gsettings_),
        reporting_(linux_, [](const std::string& line) {
          std::fprintf(stderr, "Quellmark: warning: %s\n", line.c_str());
        }, /*once_per_setting=*/true) {}
  PointerSettings* Settings() { return &reporting_; }

 private:
  HelperSettingsWriter gsettings_;
  LinuxPointerSettings linux_;
  ReportingPointerSettings reporting_;
};

class EmulatedBackend final : public DeviceBackend {
 public:
  EmulatedBackend(const std::filesystem::path& state_file, const char* presence_file)
      : emulator_(MouseEmulator::Time::kReal) {
    if (!emulator_.UseStateFile(state_file)) {
      Trace("The emulator's state file is not valid; the emulated mouse starts from the factory.");
    }
    if (presence_file && *presence_file) FollowPresenceFile(presence_file);
  }
  ControllerServices Services() override {
    return {&emulator_.Platform(), &emulator_.Notices(), &emulator_.Clock(), desktop_.Settings()};
  }
  bool Emulated() const override { return true; }

 private:
  // The mouse is plugged in while `file` exists: creating or removing it plugs or unplugs the
  // emulated mouse, as a hand on the cable would. Its folder is watched (the file itself may be
  // missing); the mouse's state follows at once, before the session starts.
  void FollowPresenceFile(const std::filesystem::path& file) {
    presence_file_ = file;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    watcher_.addPath(QString::fromStdString(folder.string()));
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, [this] { FollowPresence(); });
    FollowPresence();
  }
  void FollowPresence() {
    std::error_code error;
    const bool present = std::filesystem::exists(presence_file_, error);
    MouseFirmware& mouse = emulator_.Firmware();
    if (present && !mouse.Present()) mouse.Plug();
    if (!present && mouse.Present()) mouse.Unplug();
  }

  MouseEmulator emulator_;
  std::filesystem::path presence_file_;
  QFileSystemWatcher watcher_;
  // The pointer settings are the desktop's, emulated mouse or not.
  DesktopPointer desktop_;
};

class LinuxBackend final : public DeviceBackend {
 public:
  ControllerServices Services() override {
    return {&platform_, &notices_, &RealSleeper(), desktop_.Settings()};
  }
  bool Emulated() const override { return false; }

 private:
  HidrawPlatform platform_;
  UdevDeviceNoticeSource notices_;
  DesktopPointer desktop_;
};

}  // namespace

std::unique_ptr<DeviceBackend> DeviceBackend::FromEnvironment() {
  const char* state = std::getenv(kEmulatorEnvironmentVariable);
  if (state && *state) {
    return std::make_unique<EmulatedBackend>(state, std::getenv(kEmulatorPresenceVariable));
  }
  return std::make_unique<LinuxBackend>();
}

}  // namespace qm
