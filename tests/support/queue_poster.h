#pragma once
// Stand-in for the UI thread's event loop: tasks posted from any thread wait in a queue until
// the test, playing the UI thread, runs them.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/ui_poster.h"

namespace qm::test {

class QueuePoster final : public UiPoster {
 public:
  void Post(std::function<void()> task) override {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    ++posted_;
    changed_.notify_all();
  }

  // Runs the tasks posted so far (and any they post); returns how many ran.
  int RunPending() {
    int ran = 0;
    while (RunOne()) ++ran;
    return ran;
  }

  // Waits until `count` tasks were posted in total, then runs every task not run yet.
  // False (nothing run) if they never come; the limit only keeps a broken build from hanging
  // the test run, passing tests never come near it.
  bool RunUntil(size_t count) {
    if (!WaitPosted(count)) return false;
    RunPending();
    return true;
  }

  // Waits until `count` tasks were posted in total (same limit as RunUntil).
  bool WaitPosted(size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kHangGuard, [&] { return posted_ >= count; });
  }

  // Waits until at least one task is queued (same limit as RunUntil).
  bool WaitForTask() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kHangGuard, [this] { return !tasks_.empty(); });
  }

  size_t Queued() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
  }

 private:
  static constexpr std::chrono::seconds kHangGuard{60};

  bool RunOne() {
    std::function<void()> task;
    {
      std::lock_guard lock(mutex_);
      if (tasks_.empty()) return false;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
    return true;
  }

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> tasks_;
  size_t posted_ = 0;
};

}  // namespace qm::test
