/*
 * Gives the program one process-wide Sleeper that blocks the calling thread and returns at once
 * for zero or negative pauses.
 */
#include "device/sleeper.h"

#include <thread>

namespace qm {
namespace {

class ThreadSleeper final : public Sleeper {
 public:
  void Sleep(std::chrono::milliseconds duration) override {
    if (duration.count() > 0) std::this_thread::sleep_for(duration);
  }
};

}  // namespace

Sleeper& RealSleeper() {
  static ThreadSleeper sleeper;
  return sleeper;
}

}  // namespace qm
