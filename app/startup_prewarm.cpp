#include "app/startup_prewarm.h"

#include <QDBusConnection>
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
    {
      std::unique_lock lock(mutex_);
      ready_changed_.wait(lock, [this] { return ready_; });
    }
    for (std::string_view skin : CMouseConfigurationDlg::FirstPaintSkins()) SkinImageSize(skin);
  });
}

StartupPrewarm::~StartupPrewarm() {
  ApplicationReady();  // a start-up that ended early still lets the thread finish
  if (thread_.joinable()) thread_.join();
  if (bus_thread_.joinable()) bus_thread_.join();
}

void StartupPrewarm::ApplicationReady() {
  std::lock_guard lock(mutex_);
  if (ready_) return;
  ready_ = true;
  ready_changed_.notify_all();
  // The toolkit keeps the one session bus connection (or the failed attempt) for the process.
  bus_thread_ = std::thread([] { QDBusConnection::sessionBus(); });
}

}  // namespace qm
