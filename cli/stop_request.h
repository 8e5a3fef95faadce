#pragma once
// A request to end a command that runs until interrupted. The command arms it while it can be
// interrupted; Request() may come from any thread (the signal watcher, a test).
#include <condition_variable>
#include <functional>
#include <mutex>

namespace qm {

class StopRequest {
 public:
  // From here on, Request() is taken (and stays set until Disarm).
  void Arm();
  void Disarm();

  // Sets the request and wakes WaitUntil. False, and nothing set, while not armed: the caller
  // then handles the interruption itself (the signal watcher ends the process).
  bool Request();
  bool Requested() const;

  // Blocks until Request() or until `done` holds. `done` is checked under the request's lock
  // whenever Notify() is called, so a change followed by Notify() is never missed.
  void WaitUntil(const std::function<bool()>& done);
  void Notify();

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool armed_ = false;
  bool requested_ = false;
};

}  // namespace qm
