#include "app/termination_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace qm {
namespace {

int g_signal_fds[2] = {-1, -1};
unsigned g_grace_seconds = 0;
// Only lock-free atomics are touched in the handlers.
std::atomic<bool> g_loop_running{false};
std::atomic<int> g_pending_signal{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

[[noreturn]] void EndNow(int signal) { ::_exit(128 + signal); }

void OnSignal(int signal) {
  // Nothing would read the pipe before the loop runs, and a second signal means "now".
  if (!g_loop_running.load() || g_pending_signal.exchange(signal) != 0) EndNow(signal);
  ::alarm(g_grace_seconds);
  const char byte = 1;
  // Only async-signal-safe calls here; the event loop does the rest.
  [[maybe_unused]] ssize_t written = ::write(g_signal_fds[0], &byte, 1);
}

// The grace time of an orderly end ran out.
void OnGraceOver(int) { EndNow(g_pending_signal.load()); }

// Marks the loop as running once it is: a zero timer fires on the loop's first pass, and would
// fire earlier only inside a processEvents call, which cannot end the loop and is waited out.
void MarkLoopRunningWhenItIs(QCoreApplication& app) {
  QTimer::singleShot(0, &app, [&app] {
    if (QThread::currentThread()->loopLevel() > 0) {
      g_loop_running.store(true);
    } else {
      QTimer::singleShot(10, &app, [&app] { MarkLoopRunningWhenItIs(app); });
    }
  });
}

}  // namespace

bool QuitOnTerminationSignals(QCoreApplication& app, std::chrono::seconds grace) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signal_fds) != 0) return false;
  g_grace_seconds = static_cast<unsigned>(std::max<long long>(1, grace.count()));
  auto* notifier = new QSocketNotifier(g_signal_fds[1], QSocketNotifier::Read, &app);
  QObject::connect(notifier, &QSocketNotifier::activated, &app, [notifier] {
    char byte = 0;
    [[maybe_unused]] ssize_t got = ::read(g_signal_fds[1], &byte, 1);
    notifier->setEnabled(false);
    QCoreApplication::quit();  // every running loop returns, modal ones included
  });
  MarkLoopRunningWhenItIs(app);

  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // One handler at a time: a second signal waits until the first has been recorded.
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&action.sa_mask, signal);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
  struct sigaction grace_over {};
  grace_over.sa_handler = OnGraceOver;
  sigemptyset(&grace_over.sa_mask);
  ::sigaction(SIGALRM, &grace_over, nullptr);
  return true;
}

}  // namespace qm
