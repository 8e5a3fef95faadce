#include "app/startup_probe.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace qm {
namespace {

class StartupProbe final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
      qApp->removeEventFilter(this);
      // After this paint has been handled and flushed.
      QTimer::singleShot(0, this, [this] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::fprintf(stderr, "first-paint %lld\n",
                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stderr);
        deleteLater();
      });
    }
    return false;
  }
};

}  // namespace

void InstallStartupProbe(QApplication& app) {
  if (qEnvironmentVariableIsEmpty("QUELLMARK_STARTUP_PROBE")) return;
  app.installEventFilter(new StartupProbe(&app));
}

}  // namespace qm
