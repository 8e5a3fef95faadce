/*
 * A pair of flags guarded by a mutex, with a condition variable. Request sets requested_ only
 * while armed_ is set, WaitUntil sleeps on the condition, and Disarm clears both flags.
 */
#include "cli/stop_request.h"

namespace qm {

void StopRequest::Arm() {
  std::lock_guard lock(mutex_);
  armed_ = true;
}

void StopRequest::Disarm() {
  std::lock_guard lock(mutex_);
  armed_ = false;
  requested_ = false;
}

bool StopRequest::Request() {
  {
    std::lock_guard lock(mutex_);
    if (!armed_) return false;
    requested_ = true;
  }
  changed_.notify_all();
  return true;
}

bool StopRequest::Requested() const {
  std::lock_guard lock(mutex_);
  return requested_;
}

void StopRequest::WaitUntil(const std::function<bool()>& done) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return requested_ || done(); });
}

void StopRequest::Notify() {
  { std::lock_guard lock(mutex_); }
  changed_.notify_all();
}

}  // namespace qm
