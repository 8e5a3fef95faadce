#include "skin/lb_editor_wnd.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>

#include "base/leading_number.h"
#include "skin/list_box_ex.h"

namespace qm {
namespace {


// A press outside the editor ends the edit and goes no further, and neither does the release
// that belongs to it (a list would select the row under the pointer). When the press has already
// moved the focus (Qt does that before any filter sees the press), the press itself is still to
// come and is eaten too. Removes itself after that release, or at a later press should the
// release be lost.
class ClickSwallower : public QObject {
 public:
  explicit ClickSwallower(bool press_pending) : QObject(qApp), m_pressPending(press_pending) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        if (m_pressPending) {
          m_pressPending = false;
          return true;
        }
        Done();
        return false;
      case QEvent::MouseButtonRelease:
        Done();
        return true;
      default:
        return false;
    }
  }

 private:
  void Done() {
    qApp->removeEventFilter(this);
    deleteLater();
  }

  bool m_pressPending;
};

bool IsPress(QEvent::Type type) {
  return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
}

}  // namespace

CLBEditorWnd::CLBEditorWnd(CListBoxEx* list, LBEditorMode mode)
    : QLineEdit(list->viewport()), m_list(list), m_mode(mode) {
  hide();
  setFrame(false);
  setTextMargins(1, 1, 1, 1);
  setContextMenuPolicy(Qt::NoContextMenu);
  setAcceptDrops(false);
  QPalette p = palette();
  p.setColor(QPalette::Base, Qt::white);
  p.setColor(QPalette::Text, Qt::black);
  setPalette(p);
}

CLBEditorWnd::~CLBEditorWnd() {
  if (m_filtering) qApp->removeEventFilter(this);
}

bool CLBEditorWnd::BeginEdit(int row, bool digits_only) {
  if (!m_list || row < 0 || row >= m_list->count()) {
    m_ended = true;
    deleteLater();
    return false;
  }
  m_row = row;
  m_digitsOnly = digits_only;
  setGeometry(m_list->RowRect(row).adjusted(-1, -1, 1, 1));
  setFont(m_list->font());
  setText(m_list->item(row)->text());
  // Presses anywhere else end the edit, as if the editor held the mouse capture.
  qApp->installEventFilter(this);
  m_filtering = true;
  show();
  raise();
  setFocus(Qt::OtherFocusReason);
  selectAll();
  return true;
}

QString CLBEditorWnd::DelayLine(const QString& typed) {
  const long n = std::clamp<long>(LeadingInteger(typed.toStdString()), 0, kMaxDelayMs);
  return QStringLiteral("%1 ms").arg(n);
}

void CLBEditorWnd::EndEdit(bool accept) {
  if (m_ended) return;
  m_ended = true;
  if (m_filtering) {
    qApp->removeEventFilter(this);
    m_filtering = false;
  }
  const int row = m_row;
  CListBoxEx* list = m_list;
  if (list && accept && row < list->count()) {
    const LBEditorMode mode = m_mode;
    QString result;
    if (mode == kLBEditDelay)
      result = DelayLine(text());
    else if (mode == kLBEditProfileName || mode == kLBEditMacroName)
      result = text();
    if (mode == kLBEditDelay || mode == kLBEditProfileName || mode == kLBEditMacroName) {
      list->item(row)->setText(result);
      // Selecting by program reports nothing to the owner, as with any programmatic selection.
      const QSignalBlocker quiet(list);
      list->setCurrentRow(row);
    }
  }
  QCoreApplication::removePostedEvents(this);
  if (list) {
    QMetaObject::invokeMethod(
        list, [list, row] { emit list->editEnded(kControlId, row); }, Qt::QueuedConnection);
    if (hasFocus()) list->setFocus(Qt::OtherFocusReason);
  }
  hide();
  deleteLater();
}

bool CLBEditorWnd::event(QEvent* event) {
  // Enter, Tab and Esc belong to the editor, not to shortcuts or focus moves of the window.
  if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool ours = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab ||
                      key == Qt::Key_Backtab || key == Qt::Key_Escape;
    if (ours && event->type() == QEvent::ShortcutOverride) {
      event->accept();
      return true;
    }
    if (ours) {
      keyPressEvent(static_cast<QKeyEvent*>(event));
      return true;
    }
  }
  return QLineEdit::event(event);
}

void CLBEditorWnd::InsertDigits(const QString& text) {
  QString digits;
  for (QChar c : text)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits.append(c);
  if (!digits.isEmpty()) insert(digits);
}

void CLBEditorWnd::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      event->accept();
      EndEdit(true);
      return;
    case Qt::Key_Escape:
      event->accept();
      EndEdit(false);
      return;
    default:
      break;
  }
  if (m_digitsOnly) {
    if (event->matches(QKeySequence::Paste)) {
      InsertDigits(QApplication::clipboard()->text());
      event->accept();
      return;
    }
    const QString typed = event->text();
    if (!typed.isEmpty() && typed[0].isPrint()) {
      InsertDigits(typed);
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void CLBEditorWnd::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (event->reason() == Qt::PopupFocusReason || m_ended) return;
  // A press elsewhere that takes the focus arrives here before the press itself.
  if (event->reason() == Qt::MouseFocusReason) new ClickSwallower(true);
  EndEdit(true);
}

void CLBEditorWnd::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  QPainter painter(this);
  painter.setPen(Qt::black);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool CLBEditorWnd::eventFilter(QObject* watched, QEvent* event) {
  if (m_ended || !IsPress(event->type()) || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget == this || isAncestorOf(widget)) return false;
  EndEdit(true);
  if (event->type() == QEvent::MouseButtonPress) new ClickSwallower(false);
  return true;
}

}  // namespace qm
