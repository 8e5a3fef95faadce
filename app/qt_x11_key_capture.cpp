#include "app/qt_x11_key_capture.h"

#include <QGuiApplication>

namespace qm {

QtX11KeyCapture::QtX11KeyCapture() {
  m_capture.SetConnectionWatcher([this](int fd) { Watch(fd); });
}

QtX11KeyCapture::~QtX11KeyCapture() {
  m_capture.Uninstall();
  delete m_notifier;
}

int QtX11KeyCapture::Install(KeyCaptureHandler handler) {
  return m_capture.Install(std::move(handler));
}

void QtX11KeyCapture::Uninstall() { m_capture.Uninstall(); }

void QtX11KeyCapture::Watch(int fd) {
  if (m_notifier) {
    // The capture may end from inside the notifier's own delivery: let go of it later.
    m_notifier->setEnabled(false);
    m_notifier->deleteLater();
    m_notifier = nullptr;
  }
  if (fd < 0) return;
  m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
  QObject::connect(m_notifier, &QSocketNotifier::activated,
                   [this] { m_capture.ProcessPendingEvents(); });
}

bool DesktopAllowsGlobalKeyCapture() {
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return false;
  // On XWayland a grab sees only the keys typed into X windows, which is no global capture.
  return qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace qm
