#include "app/startup_prewarm.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QThread>

#include <fontconfig/fontconfig.h>

#include "mainwindow/main_window.h"
#include "skin/skin_image.h"

namespace qm {

StartupPrewarm::StartupPrewarm() {
  // The toolkit takes the first thread that uses it for its main thread: make sure it is this one.
  QThread::currentThread();
  skins_thread_ = std::thread([this] {
    // The process-wide font configuration, which the toolkit reads when it first needs a font.
    FcInit();
    // The program's own readers need nothing of the toolkit: the skin files decode while the
    // application object is made. A file only the toolkit's reader takes waits for that object.
    bool refused = false;
    {
      OwnSkinReadersOnly own_readers;
      MainWindow::DecodeFirstPaintSkins();
      refused = own_readers.Refused();
    }
    if (refused) {
      WaitFor(ready_);
      MainWindow::DecodeFirstPaintSkins();
    }
  });
}

StartupPrewarm::~StartupPrewarm() { Finish(); }

void StartupPrewarm::Finish() {
  ApplicationReady();  // a start-up that ended early still lets the threads finish
  if (skins_thread_.joinable()) skins_thread_.join();
  JoinBusThread();
}

void StartupPrewarm::WaitFor(const bool& flag) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&flag] { return flag; });
}

void StartupPrewarm::Set(bool& flag) {
  std::lock_guard lock(mutex_);
  flag = true;
  changed_.notify_all();
}

void StartupPrewarm::ApplicationReady() { Set(ready_); }

void StartupPrewarm::ConnectSessionBus() {
  if (bus_thread_.joinable()) return;
  // The toolkit keeps the one session bus connection (or the failed attempt) for the process.
  bus_thread_ = std::thread([] { QDBusConnection::sessionBus(); });
  // Done before the application object goes, whenever the program ends.
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, [this] { JoinBusThread(); });
}

void StartupPrewarm::JoinBusThread() {
  if (bus_thread_.joinable()) bus_thread_.join();
}

}  // namespace qm
