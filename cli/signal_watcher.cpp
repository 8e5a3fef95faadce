/*
 * Blocks SIGINT and SIGTERM and takes them on a thread of its own with sigwait, passing each to
 * the StopRequest. When no command has armed it, the signal is reset to its default action,
 * unblocked and raised again, so the process ends as usual.
 */
#include "cli/signal_watcher.h"

#include <pthread.h>

#include "cli/stop_request.h"

namespace qm {

SignalWatcher::SignalWatcher(StopRequest& stop) : stop_(stop) {
  sigemptyset(&signals_);
  sigaddset(&signals_, SIGINT);
  sigaddset(&signals_, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals_, &previous_mask_);
  thread_ = std::thread([this] { Run(); });
}

SignalWatcher::~SignalWatcher() {
  closing_ = true;
  // The thread is woken with SIGTERM. closing_ is set first so Run returns instead of passing the
  // signal on.
  pthread_kill(thread_.native_handle(), SIGTERM);
  thread_.join();
  pthread_sigmask(SIG_SETMASK, &previous_mask_, nullptr);
}

void SignalWatcher::Run() {
  for (;;) {
    int signal_number = 0;
    if (sigwait(&signals_, &signal_number) != 0) continue;
    if (closing_) return;
    if (stop_.Request()) continue;
    // Nobody listens: the signal's usual effect, ending the process.
    std::signal(signal_number, SIG_DFL);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal_number);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    raise(signal_number);
  }
}

}  // namespace qm
