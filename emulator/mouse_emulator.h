#pragma once
// The emulated mouse, ready to plug into the device link: its clock, firmware, HID platform and
// device notices in one object.
#include <filesystem>
#include <memory>

#include "emulator/emulated_device_notices.h"
#include "emulator/emulated_hid_platform.h"
#include "emulator/emulator_clock.h"
#include "emulator/mouse_firmware.h"

namespace qm {

class MouseEmulator {
 public:
  // Virtual time for tests (pauses are logged but take no time), real time for the program.
  enum class Time { kVirtual, kReal };
  explicit MouseEmulator(Time time = Time::kVirtual);
  MouseEmulator(const MouseEmulator&) = delete;
  MouseEmulator& operator=(const MouseEmulator&) = delete;

  EmulatorClock& Clock() { return *clock_; }
  MouseFirmware& Firmware() { return firmware_; }
  EmulatedHidPlatform& Platform() { return platform_; }
  EmulatedDeviceNotices& Notices() { return notices_; }

  // Keeps the mouse's memory in `file`: loads it when it exists, and saves it after every change.
  // False (and the factory memory) when the file exists but is not a valid state; nothing is
  // then saved over it.
  bool UseStateFile(const std::filesystem::path& file);

 private:
  std::unique_ptr<EmulatorClock> clock_;
  MouseFirmware firmware_;
  EmulatedHidPlatform platform_;
  EmulatedDeviceNotices notices_;
};

// The environment variable that makes the program use an emulated mouse whose memory lives in
// the file it names.
inline constexpr const char* kEmulatorEnvironmentVariable = "QUELLMARK_EMULATOR";

}  // namespace qm
