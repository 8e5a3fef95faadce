#pragma once
// What the program talks to: the real mouse through hidraw and udev, or, when the environment
// variable QUELLMARK_EMULATOR names a state file, the emulated mouse whose memory lives in that
// file. The desktop's pointer settings come with it.
//
// With the emulator, QUELLMARK_EMULATOR_PLUGGED may name a file: the emulated mouse is then
// plugged in exactly while that file exists (touch it to plug the mouse in, remove it to unplug).
#include <memory>

#include "app/controller_services.h"

namespace qm {

inline constexpr const char* kEmulatorPresenceVariable = "QUELLMARK_EMULATOR_PLUGGED";

class DeviceBackend {
 public:
  virtual ~DeviceBackend() = default;
  // The emulator when QUELLMARK_EMULATOR is set and not empty, else the Linux backends.
  static std::unique_ptr<DeviceBackend> FromEnvironment();

  virtual ControllerServices Services() = 0;
  virtual bool Emulated() const = 0;
};

}  // namespace qm
