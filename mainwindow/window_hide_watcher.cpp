/*
 * Calls a callback when the program hides one window, by filtering only that window's events and
 * passing every event on unchanged.
 */
#include "mainwindow/window_hide_watcher.h"

#include <QEvent>

namespace qm {

WindowHideWatcher::WindowHideWatcher(QWidget* window, std::function<void()> hidden,
                                     QObject* parent)
    : QObject(parent), m_window(window), m_hidden(std::move(hidden)) {
  if (m_window) m_window->installEventFilter(this);
}

WindowHideWatcher::~WindowHideWatcher() {
  if (m_window) m_window->removeEventFilter(this);
}

bool WindowHideWatcher::eventFilter(QObject* watched, QEvent* event) {
  // Spontaneous hides come from the window system, such as minimising, and are skipped.
  if (watched == m_window && event->type() == QEvent::Hide && !event->spontaneous() && m_hidden) {
    m_hidden();
  }
  return false;
}

}  // namespace qm
