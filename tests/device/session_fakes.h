#pragma once
// Stand-ins for the session's owner and the UI thread's event loop.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "session/device_session.h"
#include "platform/ui_poster.h"

namespace qm::test {

// Tasks posted from any thread wait here until the test runs them (the test is the UI thread).
class QueuePoster final : public UiPoster {
 public:
  void Post(std::function<void()> task) override {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    posted_.notify_all();
  }

  // Runs the tasks posted so far (and any they post); returns how many ran.
  int RunPending() {
    int ran = 0;
    for (;;) {
      std::function<void()> task;
      {
        std::lock_guard lock(mutex_);
        if (tasks_.empty()) return ran;
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      task();
      ++ran;
    }
  }

  // Blocks until at least one task is queued. The limit only keeps a broken build from hanging
  // the test run; passing tests never come near it.
  bool WaitForTask() {
    std::unique_lock lock(mutex_);
    return posted_.wait_for(lock, std::chrono::seconds(30), [this] { return !tasks_.empty(); });
  }

  size_t Queued() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> tasks_;
};

struct Balloon {
  std::string title;
  std::string text;
  int timeout_ms = 0;
  bool operator==(const Balloon&) const = default;
};

class RecordingOwner final : public SessionOwner {
 public:
  void ShowBalloon(std::string_view title, std::string_view text, int timeout_ms) override {
    balloons.push_back({std::string(title), std::string(text), timeout_ms});
  }
  void HideMainWindow() override { ++hides; }
  void ReloadCurrentProfile() override { ++reloads; }
  void ConnectionChecked(bool connected) override { checks.push_back(connected); }

  std::vector<Balloon> balloons;
  std::vector<bool> checks;  // ConnectionChecked calls, in order
  int hides = 0;
  int reloads = 0;
};

}  // namespace qm::test
