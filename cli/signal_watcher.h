#pragma once
// Ctrl-C (SIGINT) and SIGTERM for the binary: while a command has armed the stop request they
// end it cleanly; otherwise they end the process as they normally would. The signals are taken
// by a thread of their own (sigwait), so nothing runs in a signal handler.
#include <atomic>
#include <csignal>
#include <thread>

namespace qm {

class StopRequest;

class SignalWatcher {
 public:
  // Blocks the signals in the calling thread, so create it before any other thread starts
  // (they inherit the mask). `stop` must outlive the watcher.
  explicit SignalWatcher(StopRequest& stop);
  ~SignalWatcher();  // stops the thread and restores the signal mask
  SignalWatcher(const SignalWatcher&) = delete;
  SignalWatcher& operator=(const SignalWatcher&) = delete;

 private:
  void Run();

  StopRequest& stop_;
  sigset_t signals_{};
  sigset_t previous_mask_{};
  std::atomic<bool> closing_{false};
  std::thread thread_;
};

}  // namespace qm
