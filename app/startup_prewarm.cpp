#include "app/startup_prewarm.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFontDatabase>
#include <QThread>

#include <fontconfig/fontconfig.h>

#include "mainwindow/mouse_configuration_dlg.h"
#include "skin/skin_image.h"

namespace qm {

StartupPrewarm::StartupPrewarm() {
  // The toolkit takes the first thread that uses it for its main thread: make sure it is this one.
  QThread::currentThread();
  thread_ = std::thread([this] {
    // The toolkit reads the same process-wide configuration when it first needs a font.
    FcInit();
    // The program's own readers need nothing of the toolkit: the skin files decode while the
    // application object is made. A file only the toolkit's reader takes waits for that object.
    bool refused = false;
    {
      OwnSkinReadersOnly own_readers;
      CMouseConfigurationDlg::DecodeFirstPaintSkins();
      refused = own_readers.Refused();
    }
    {
      std::unique_lock lock(mutex_);
      ready_changed_.wait(lock, [this] { return ready_; });
    }
    if (refused) CMouseConfigurationDlg::DecodeFirstPaintSkins();
    // The toolkit's font list (every installed face, read through the font configuration), which
    // the window's first font needs: shared by all threads, so made here.
    QFontDatabase::families();
    CMouseConfigurationDlg::FindFirstPaintFontSizes();
  });
}

StartupPrewarm::~StartupPrewarm() { Finish(); }

void StartupPrewarm::Finish() {
  ApplicationReady();  // a start-up that ended early still lets the thread finish
  if (thread_.joinable()) thread_.join();
  JoinBusThread();
}

void StartupPrewarm::ApplicationReady() {
  std::lock_guard lock(mutex_);
  ready_ = true;
  ready_changed_.notify_all();
}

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
