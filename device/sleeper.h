#pragma once
// Pauses of the command protocol go through a Sleeper, so the real program keeps the mouse's
// pacing while tests (and the emulator's virtual clock) take them instantly and can log them.
#include <chrono>

namespace qm {

class Sleeper {
 public:
  virtual ~Sleeper() = default;
  // Returns after `duration` has passed for whoever observes this sleeper's time.
  virtual void Sleep(std::chrono::milliseconds duration) = 0;
};

// Sleeps the calling thread for real. Process-wide, thread-safe.
Sleeper& RealSleeper();

}  // namespace qm
