#pragma once
// Keeps a skinned window from acting on the keyboard: Enter, Esc, Space and F1 (pressed or
// released, with or without modifiers) never reach the window or its children, so nothing closes
// or clicks by keyboard. Text editors inside the window still get them.
// While input is blocked (an upload runs), every mouse, wheel and key event of the window is
// swallowed instead; the window keeps painting.
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace qm {

class SkinKeyFilter : public QObject {
  Q_OBJECT

 public:
  // Watches every widget whose top-level window is `window`. Installed on the application.
  explicit SkinKeyFilter(QWidget* window);
  ~SkinKeyFilter() override;

  void SetInputBlocked(bool blocked);
  bool InputBlocked() const { return m_blocked; }

  // True for the keys a skinned window swallows.
  static bool IsSwallowedKey(int key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Watches(QObject* object) const;

  QPointer<QWidget> m_window;
  bool m_blocked = false;
};

}  // namespace qm
