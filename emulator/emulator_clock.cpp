/*
 * Implements the two emulator clocks: a virtual one whose time is an atomic microsecond counter
 * that moves only when Sleep adds to it or AdvanceTo raises it, and a real one that reads
 * steady-clock time since construction and sleeps the thread.
 */
#include "emulator/emulator_clock.h"

#include <thread>

namespace qm {

void VirtualClock::Sleep(std::chrono::milliseconds duration) {
  // Milliseconds convert exactly to microseconds, e.g. a 50 ms pause adds 50000.
  if (duration.count() > 0) now_us_ += std::chrono::microseconds(duration).count();
}

std::chrono::microseconds VirtualClock::Now() const { return std::chrono::microseconds(now_us_.load()); }

void VirtualClock::AdvanceTo(std::chrono::microseconds when) {
  int64_t now = now_us_.load();
  // The loop only ever moves time forward: once another thread has passed `when` it stops, and
  // after a failed exchange `now` holds the fresh value and the check repeats.
  while (now < when.count() && !now_us_.compare_exchange_weak(now, when.count())) {
  }
}

RealClock::RealClock() : start_(std::chrono::steady_clock::now()) {}

void RealClock::Sleep(std::chrono::milliseconds duration) {
  if (duration.count() > 0) std::this_thread::sleep_for(duration);
}

std::chrono::microseconds RealClock::Now() const {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               start_);
}

}  // namespace qm
