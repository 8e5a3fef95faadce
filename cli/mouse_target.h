#pragma once
// The mouse a command talks to: the real one through the hidraw backend, or the emulated one
// whose memory lives in a state file. Owns the platform, the pacing and the link.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "device/hid_link.h"
#include "device/sleeper.h"
#include "platform/hid_platform.h"

namespace qm {

class MouseEmulator;
struct HidrawSettings;

class MouseTarget {
 public:
  // The emulated mouse when `emulator_state` is given: its memory is loaded from that file, or
  // the file is created with the factory memory when missing; every change is saved to it.
  // nullptr with a one-line *error, saying why, when the state file cannot be read, is not a
  // valid state or cannot be created. The real mouse is looked for where `hidraw` says (nullptr:
  // /sys and /dev).
  static std::unique_ptr<MouseTarget> Open(const std::optional<std::string>& emulator_state,
                                           bool virtual_time, const HidrawSettings* hidraw,
                                           std::string* error);
  ~MouseTarget();
  MouseTarget(const MouseTarget&) = delete;
  MouseTarget& operator=(const MouseTarget&) = delete;

  HidPlatform& Platform() { return *platform_; }
  HidLink& Link() { return *link_; }
  MouseEmulator* Emulator() { return emulator_.get(); }  // nullptr for the real mouse

  // Runs discovery (with the reader's wake event in place). False with a one-line *error that
  // says why there is no mouse to talk to (WhyNotConnected), suggesting the emulated mouse when
  // this is the real one.
  bool Connect(std::string* error);

  // Why the last discovery found no mouse to talk to: none plugged in, or found at its node but
  // not openable, with the system's reason; then, if asked, how to try without a mouse; last,
  // for a real mouse this user may not open, the command that installs the udev rule.
  std::string WhyNotConnected(bool suggest_emulator) const;

  // Called after every pause of the protocol with its length (progress of an upload).
  void OnPause(std::function<void(std::chrono::milliseconds)> observer);

 private:
  class ObservedSleeper;
  MouseTarget() = default;

  std::unique_ptr<MouseEmulator> emulator_;
  std::unique_ptr<HidPlatform> hidraw_;
  HidPlatform* platform_ = nullptr;
  std::unique_ptr<ObservedSleeper> pacing_;
  std::unique_ptr<HidLink> link_;
};

}  // namespace qm
