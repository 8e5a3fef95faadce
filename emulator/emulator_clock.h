#pragma once
// The emulator's sense of time. Its transfer log is stamped with it, and its answers become
// available on it. A virtual clock only moves when someone sleeps on it, so tests that hand it to
// the device link as the pacing sleeper run instantly and still see every pause in the log.
#include <atomic>
#include <chrono>
#include <cstdint>

#include "device/sleeper.h"

namespace qm {

class EmulatorClock : public Sleeper {
 public:
  // Time since the clock was made.
  virtual std::chrono::microseconds Now() const = 0;
  // True when time moves only through Sleep/AdvanceTo (nothing ever waits for real).
  virtual bool IsVirtual() const = 0;
  // Moves a virtual clock forward to `when` (no effect when it is already there or later, and on a
  // real clock).
  virtual void AdvanceTo(std::chrono::microseconds when) = 0;
};

class VirtualClock final : public EmulatorClock {
 public:
  void Sleep(std::chrono::milliseconds duration) override;
  std::chrono::microseconds Now() const override;
  bool IsVirtual() const override { return true; }
  void AdvanceTo(std::chrono::microseconds when) override;

 private:
  std::atomic<int64_t> now_us_{0};
};

class RealClock final : public EmulatorClock {
 public:
  RealClock();
  void Sleep(std::chrono::milliseconds duration) override;
  std::chrono::microseconds Now() const override;
  bool IsVirtual() const override { return false; }
  void AdvanceTo(std::chrono::microseconds) override {}
  // The steady-clock time point of an emulator time, for waits with a deadline.
  std::chrono::steady_clock::time_point ToSteady(std::chrono::microseconds when) const {
    return start_ + when;
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

}  // namespace qm
