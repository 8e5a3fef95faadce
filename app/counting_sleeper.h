#pragma once
// The link's pacing with a tally: passes every pause on to the real pacing and adds it up, so the
// window can show how far an upload has come (the upload's pauses are fixed, so paced time is
// the honest measure of its progress).
#include <atomic>
#include <chrono>

#include "device/sleeper.h"

namespace qm {

class CountingSleeper final : public Sleeper {
 public:
  // `inner` must outlive this sleeper.
  explicit CountingSleeper(Sleeper& inner) : inner_(&inner) {}

  // Any thread.
  void Sleep(std::chrono::milliseconds duration) override {
    inner_->Sleep(duration);
    slept_ms_.fetch_add(duration.count(), std::memory_order_relaxed);
  }

  std::chrono::milliseconds Slept() const {
    return std::chrono::milliseconds(slept_ms_.load(std::memory_order_relaxed));
  }
  void ResetTally() { slept_ms_.store(0, std::memory_order_relaxed); }

 private:
  Sleeper* inner_;
  std::atomic<long long> slept_ms_{0};
};

}  // namespace qm
