#pragma once
// The X11 key capture driven by the Qt event loop: while installed, a socket notifier on the
// capture's own X connection delivers its key events on the UI thread.
#include <QPointer>
#include <QSocketNotifier>

#include "platform/linux/x11_key_capture.h"

namespace qm {

class QtX11KeyCapture final : public KeyCapture {
 public:
  QtX11KeyCapture();
  ~QtX11KeyCapture() override;
  QtX11KeyCapture(const QtX11KeyCapture&) = delete;
  QtX11KeyCapture& operator=(const QtX11KeyCapture&) = delete;

  int Install(KeyCaptureHandler handler) override;
  void Uninstall() override;
  bool Installed() const override { return m_capture.Installed(); }

 private:
  void Watch(int fd);

  X11KeyCapture m_capture;
  QPointer<QSocketNotifier> m_notifier;
};

// False where the desktop lets no program capture the keys of other windows: a Wayland session,
// whether the program runs on it natively or through XWayland.
bool DesktopAllowsGlobalKeyCapture();

}  // namespace qm
