// A program that watches the termination signals as Quellmark does, for the signal tests. It
// writes one byte to descriptor 3 once it is where the test wants to signal it, then:
//   startup  keeps busy before its event loop runs (loading, compiling at start-up)
//   loop     runs its event loop; an orderly end returns from it and exits 0
//   busy     keeps the UI thread busy inside the event loop
// Each mode gives up after 20 seconds with exit status 3, so a signal that was not acted on shows
// as that status rather than as a test that never ends.
//
// Usage: termination_child <mode> <grace seconds>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "app/termination_signals.h"

namespace {

constexpr int kReadyFd = 3;
constexpr int kGaveUp = 3;
constexpr qint64 kGiveUpMs = 20'000;

void SayReady() {
  const char byte = 1;
  if (::write(kReadyFd, &byte, 1) != 1) std::_Exit(4);
}

[[noreturn]] void KeepBusy() {
  QElapsedTimer timer;
  timer.start();
  volatile unsigned long spins = 0;
  while (timer.elapsed() < kGiveUpMs) spins = spins + 1;
  std::_Exit(kGaveUp);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const char* mode = argv[1];
  QCoreApplication app(argc, argv);
  if (!qm::QuitOnTerminationSignals(app, std::chrono::seconds(std::atoi(argv[2])))) return 5;
  if (std::strcmp(mode, "startup") == 0) {
    SayReady();
    KeepBusy();
  }
  QTimer::singleShot(kGiveUpMs, &app, [] { std::_Exit(kGaveUp); });
  if (std::strcmp(mode, "loop") == 0) {
    QTimer::singleShot(0, &app, SayReady);
  } else if (std::strcmp(mode, "busy") == 0) {
    QTimer::singleShot(0, &app, [] {
      SayReady();
      KeepBusy();
    });
  } else {
    return 2;
  }
  return app.exec();
}
