/*
 * Keeps keyboard and, while blocked, all user input away from one top-level window and its
 * children. It does this through a single event filter installed on the application object.
 * Blocking is checked first and covers mouse, wheel, key, tablet, touch and context-menu events of
 * any watched widget, text editors included. Otherwise only key press, key release and
 * shortcut-override events for the listed keys are consumed, and text editors are let through.
 * SetInputBlocked only flips a flag that the next filtered event reads.
 */
#include "mainwindow/skin_key_filter.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace qm {
namespace {

bool IsTextEditor(QObject* object) {
  return qobject_cast<QLineEdit*>(object) || qobject_cast<QTextEdit*>(object) ||
         qobject_cast<QPlainTextEdit*>(object) || qobject_cast<QAbstractSpinBox*>(object);
}

// Paint, resize and hover events are not listed here, so they keep flowing during a block.
bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      return true;
    default:
      return false;
  }
}

}  // namespace

SkinKeyFilter::SkinKeyFilter(QWidget* window) : QObject(window), m_window(window) {
  // An application-level filter sees events for every object before the target does, which lets
  // one filter cover children created later.
  qApp->installEventFilter(this);
}

SkinKeyFilter::~SkinKeyFilter() {
  // The filter may outlive the QApplication during shutdown, so it is only removed while one still
  // exists.
  if (qApp) qApp->removeEventFilter(this);
}

void SkinKeyFilter::SetInputBlocked(bool blocked) { m_blocked = blocked; }

bool SkinKeyFilter::IsSwallowedKey(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape ||
         key == Qt::Key_Space || key == Qt::Key_F1;
}

bool SkinKeyFilter::Watches(QObject* object) const {
  if (!m_window || !object->isWidgetType()) return false;
  // window() stops at the nearest ancestor that is itself a window, so dialogs opened from it are
  // not watched. Once the window is destroyed the QPointer reads null and nothing is watched.
  return static_cast<QWidget*>(object)->window() == m_window;
}

bool SkinKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Checked before the key test so a block also silences text editors.
  if (m_blocked && IsUserInput(type) && Watches(watched)) return true;
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
    return false;
  // Example: Escape on a button of the window is consumed, while Escape in a QLineEdit there
  // returns false and reaches it.
  if (!Watches(watched) || IsTextEditor(watched)) return false;
  return IsSwallowedKey(static_cast<QKeyEvent*>(event)->key());
}

}  // namespace qm
