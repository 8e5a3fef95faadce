#include "app/device_backend.h"

#include <cstdlib>
#include <filesystem>

#include "base/trace.h"
#include "emulator/mouse_emulator.h"
#include "platform/linux/hidraw_platform.h"
#include "platform/linux/pointer_settings_linux.h"
#include "platform/linux/udev_device_notices.h"

namespace qm {
namespace {

class EmulatedBackend final : public DeviceBackend {
 public:
  explicit EmulatedBackend(const std::filesystem::path& state_file)
      : emulator_(MouseEmulator::Time::kReal) {
    if (!emulator_.UseStateFile(state_file)) {
      Trace("The emulator's state file is not valid; the emulated mouse starts from the factory.");
    }
  }
  ControllerServices Services() override {
    return {&emulator_.Platform(), &emulator_.Notices(), &emulator_.Clock(), &desktop_};
  }
  bool Emulated() const override { return true; }

 private:
  MouseEmulator emulator_;
  // The pointer settings are the desktop's, emulated mouse or not.
  LinuxPointerSettings desktop_;
};

class LinuxBackend final : public DeviceBackend {
 public:
  ControllerServices Services() override {
    return {&platform_, &notices_, &RealSleeper(), &desktop_};
  }
  bool Emulated() const override { return false; }

 private:
  HidrawPlatform platform_;
  UdevDeviceNoticeSource notices_;
  LinuxPointerSettings desktop_;
};

}  // namespace

std::unique_ptr<DeviceBackend> DeviceBackend::FromEnvironment() {
  const char* state = std::getenv(kEmulatorEnvironmentVariable);
  if (state && *state) return std::make_unique<EmulatedBackend>(state);
  return std::make_unique<LinuxBackend>();
}

}  // namespace qm
