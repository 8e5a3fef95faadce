#pragma once
// Tells when the program hides a window (the main window goes to the tray when the mouse is
// unplugged), so the menus and dialogs open over it can end. Hiding by the desktop (minimising)
// does not count.
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace qm {

class WindowHideWatcher final : public QObject {
  Q_OBJECT

 public:
  // Calls `hidden` each time `window` is hidden while the watcher lives.
  WindowHideWatcher(QWidget* window, std::function<void()> hidden, QObject* parent = nullptr);
  ~WindowHideWatcher() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Q_DISABLE_COPY_MOVE(WindowHideWatcher)
  QPointer<QWidget> m_window;
  std::function<void()> m_hidden;
};

}  // namespace qm
