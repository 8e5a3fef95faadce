// The macro manager window's painting, its painted buttons and boxes under the pointer, its keys
// and its ways out.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "macrowindows/macro_manager_layout.h"
#include "macrowindows/macro_manager_skins.h"
#include "macrowindows/macro_manager_window.h"
#include "skin/lb_editor_wnd.h"
#include "skin/list_box_ex.h"
#include "skin/skin_image.h"

namespace qm {
namespace {

using namespace macrolayout;
using namespace macroskins;

// The keys a skinned window never acts on.
bool IsSwallowedKey(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape ||
         key == Qt::Key_Space || key == Qt::Key_F1 || key == Qt::Key_Super_L ||
         key == Qt::Key_Super_R;
}

bool IsKeyEvent(QEvent::Type type) {
  return type == QEvent::KeyPress || type == QEvent::KeyRelease ||
         type == QEvent::ShortcutOverride;
}

}  // namespace

QRect MacroManagerWindow::AreaRect(Area area) {
  switch (area) {
    case Area::kClose:
      return kCloseButton.ToQRect();
    case Area::kOk:
      return kOkButton.ToQRect();
    case Area::kCancel:
      return kCancelButton.ToQRect();
    case Area::kNew:
      return kNewButton.ToQRect();
    case Area::kDelete:
      return kDeleteButton.ToQRect();
    case Area::kDelayBox:
      return kDelayBox.ToQRect();
    case Area::kLoopBox:
      return kLoopBox.ToQRect();
    case Area::kNone:
      break;
  }
  return {};
}

MacroManagerWindow::Area MacroManagerWindow::AreaAt(const QPoint& pos) const {
  for (Area area : {Area::kClose, Area::kOk, Area::kCancel, Area::kNew, Area::kDelete,
                    Area::kDelayBox, Area::kLoopBox}) {
    if (AreaRect(area).contains(pos)) return area;
  }
  return Area::kNone;
}

// --- painting and the pointer ------------------------------------------------------------------

void MacroManagerWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!DrawSkinImage(painter, kBackground, 0, 0)) {
    painter.fillRect(rect(), QColor::fromRgb(kMissingBackground));
  }
  painter.setFont(m_font);
  painter.setPen(kPaintedText);
  painter.setBackgroundMode(Qt::TransparentMode);
  auto image = [&](const Box& box, const char* path) {
    DrawSkinImage(painter, path, box.left, box.top);
  };
  auto text = [&](const Box& box, int flags, std::string_view words) {
    painter.drawText(box.ToQRect(), flags, Text(words));
  };
  const int caption = Qt::AlignCenter | Qt::TextSingleLine;

  image(kCloseButton, m_hover == Area::kClose ? kCloseOver : kCloseNormal);
  image(kOkButton, m_hover == Area::kOk ? kWideOver : kWideNormal);
  text(kOkButton, caption, m_texts.ok);
  image(kCancelButton, m_hover == Area::kCancel ? kWideOver : kWideNormal);
  text(kCancelButton, caption, m_texts.cancel);
  image(kNewButton, m_hover == Area::kNew ? kNarrowOver : kNarrowNormal);
  text(kNewButton, caption, m_texts.new_macro);
  image(kDeleteButton, m_hover == Area::kDelete ? kNarrowOver : kNarrowNormal);
  text(kDeleteButton, caption, m_texts.delete_macro);
  image(kLoopBox, m_loopsTicked ? kTicked : kUnticked);
  image(kDelayBox, m_recordDelays ? kTicked : kUnticked);

  text(kTitle, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_texts.title);
  text(kNameHeader, caption, m_texts.name_header);
  text(kEventHeader, caption, m_texts.event_header);
  text(kOptionsHeader, caption, m_texts.options_header);
  text(kLoopLabel, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, m_texts.loops);
  text(kDelayLabel, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_texts.record_delays);
  if (m_recordedEvents >= 0) {
    painter.drawText(kRecordedEvents.ToQRect(), caption, RecordedEventsText());
  }
}

void MacroManagerWindow::SetHover(Area area) {
  if (area == m_hover) return;
  const Area old = m_hover;
  m_hover = area;
  update(AreaRect(old));
  update(AreaRect(area));
}

void MacroManagerWindow::mouseMoveEvent(QMouseEvent* event) {
  if (m_manualMove && (event->buttons() & Qt::LeftButton)) {
    move(event->globalPosition().toPoint() - m_moveOffset);
    return;
  }
  const Area area = AreaAt(event->position().toPoint());
  const bool button = area == Area::kClose || area == Area::kOk || area == Area::kCancel ||
                      area == Area::kNew || area == Area::kDelete;
  SetHover(button ? area : Area::kNone);
}

void MacroManagerWindow::leaveEvent(QEvent* event) {
  SetHover(Area::kNone);
  QDialog::leaveEvent(event);
}

void MacroManagerWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  switch (AreaAt(event->position().toPoint())) {
    case Area::kOk:
      OnOk();
      return;
    case Area::kCancel:
    case Area::kClose:
      StopRecordingQuietly();
      reject();
      return;
    case Area::kDelayBox:
      // Read at every recorded event, so it may change during a recording; the recording's end
      // saves the macro then.
      m_recordDelays = !m_recordDelays;
      if (!m_recorder.Recording()) SaveSelectedIntoLibrary();
      update(kDelayBox.ToQRect());
      return;
    case Area::kLoopBox:
      m_recorder.StopRecording();
      SetLoopsTicked(!m_loopsTicked);
      return;
    case Area::kNew:
      m_recorder.StopRecording();
      SaveSelectedIntoLibrary();
      OnNewMacro();
      return;
    case Area::kDelete:
      m_recorder.StopRecording();
      OnDeleteMacro();
      return;
    case Area::kNone:
      break;
  }
  // Anywhere else the window moves with the pointer, as if its caption had been grabbed.
  QWindow* handle = windowHandle();
  if (handle && handle->startSystemMove()) return;
  m_manualMove = true;
  m_moveOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void MacroManagerWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_manualMove = false;
}

// --- keys and ways out -------------------------------------------------------------------------

void MacroManagerWindow::keyPressEvent(QKeyEvent* event) {
  // Enter and Esc never close the window; the painted buttons do.
  if (IsSwallowedKey(event->key())) return;
  QDialog::keyPressEvent(event);
}

bool MacroManagerWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (IsKeyEvent(type) && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this) {
    // An open in-place editor takes Enter and Esc itself (they end the edit); everything else
    // in the window never sees the keys a skinned window swallows.
    if (qobject_cast<CLBEditorWnd*>(watched)) return false;
    return IsSwallowedKey(static_cast<QKeyEvent*>(event)->key());
  }
  if (m_eventList && watched == m_eventList->viewport() &&
      (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
       type == QEvent::MouseButtonDblClick)) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::RightButton) return false;
    // The menu acts on the selected line; a right click never selects another one.
    const QListWidgetItem* current = m_eventList->currentItem();
    if (type == QEvent::MouseButtonPress && current && current->isSelected()) {
      ShowEventMenu(mouse->globalPosition().toPoint());
    }
    return true;
  }
  if (watched == parentWidget() && type == QEvent::Hide && !event->spontaneous() && isVisible()) {
    // The program hid the main window (the mouse was unplugged): the manager closes with it.
    reject();
  }
  return QDialog::eventFilter(watched, event);
}

void MacroManagerWindow::hideEvent(QHideEvent* event) {
  StopRecordingQuietly();
  QDialog::hideEvent(event);
}

void MacroManagerWindow::closeEvent(QCloseEvent* event) {
  StopRecordingQuietly();
  QDialog::closeEvent(event);
}

void MacroManagerWindow::done(int result) {
  // Every way out ends a recording (and so releases the keyboard) while the lists still show it.
  StopRecordingQuietly();
  m_recorder.SetTarget(nullptr);
  qApp->removeEventFilter(this);
  // OK has committed the copy by now; any other way out drops it unwritten.
  m_library = MacroLibrary(std::filesystem::path());
  QDialog::done(result);
}

}  // namespace qm
