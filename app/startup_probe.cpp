#include "app/startup_probe.h"

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace qm {
namespace {

// The window's own pixels as its first paint left them (the backing store the paint drew into),
// written to `file` whole or not at all.
void SaveFrame(QWidget* window, const QString& file) {
  QBackingStore* store = window ? window->backingStore() : nullptr;
  QPaintDevice* device = store ? store->paintDevice() : nullptr;
  if (device == nullptr || device->devType() != QInternal::Image) return;
  const QString part = file + QStringLiteral(".part");
  if (static_cast<QImage*>(device)->copy(window->rect()).save(part, "PNG")) {
    QFile::remove(file);
    QFile::rename(part, file);
  }
}

class StartupProbe final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
      qApp->removeEventFilter(this);
      // After this paint has been handled and flushed; posted before anything the paint itself
      // posts, so no later paint has reached the window yet.
      QTimer::singleShot(0, this, [this, window = QPointer<QWidget>(static_cast<QWidget*>(watched))] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::fprintf(stderr, "first-paint %lld\n",
                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stderr);
        const QString frame = qEnvironmentVariable("QUELLMARK_FIRST_FRAME");
        if (!frame.isEmpty()) SaveFrame(window, frame);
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
