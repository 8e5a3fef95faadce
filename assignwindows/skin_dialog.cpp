/*
 * Implements the shared frameless dialog. The constructor loads the background and fixes the
 * window size, and paintEvent draws the background, then the subclass layers around the three
 * spots. The mouse handlers track the hovered spot, end the dialog on a spot press and otherwise
 * move the window. Subclasses hook in through the four virtuals at fixed points of painting and
 * pressing, and place and dress the spots with SetSpot.
 */
#include "assignwindows/skin_dialog.h"

#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "mainwindow/window_hide_watcher.h"
#include "skin/skin_image.h"
#include "skin/skin_message_box.h"

namespace qm {
namespace {

// Fill colour painted over the whole window instead of the background image when the image could
// not be loaded.
constexpr QRgb kMissingBackground = 0xFF202020;

}  // namespace

SkinDialog::SkinDialog(QWidget* parent, const char* background, QSize fallback_size,
                         const char* missing_text)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_background(background) {
  setModal(true);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  m_canvas = LoadSkinBitmap(background);
  // The error box runs its own event loop before this dialog is ever shown; the dialog then takes
  // the fallback size instead of the image's.
  if (m_canvas.isNull()) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kMissingBackgroundCaption),
                    QString::fromLatin1(missing_text), QMessageBox::Ok, parent);
    ApplySkinLook(box);
    box.exec();
    setFixedSize(fallback_size);
  } else {
    setFixedSize(m_canvas.size());
  }
  // The mouse went away and the window this dialog belongs to went to the tray with it.
  if (parent) new WindowHideWatcher(parent->window(), [this] { reject(); }, this);
}

SkinDialog::~SkinDialog() = default;

void SkinDialog::SetSpot(Spot spot, const SpotLook& look) {
  // Indexed by the Spot value, so only the three real spots are valid here, never kNoSpot. Only
  // the new rectangle is scheduled for repaint.
  m_spots[size_t(spot)] = look;
  update(look.rect);
}

int SkinDialog::SpotAt(QPoint pos) const {
  // Spots never set keep an empty rectangle, which contains no point, so they are never hit. Where
  // rectangles overlap, the first in the order close, OK, Cancel wins.
  for (size_t i = 0; i < m_spots.size(); ++i) {
    if (m_spots[i].rect.contains(pos)) return int(i);
  }
  return kNoSpot;
}

void SkinDialog::SetHover(int spot) {
  // Repaints only when the hovered spot changes, so motion inside one spot causes no redraw;
  // repaint() draws at once rather than queueing.
  if (spot == m_hover) return;
  m_hover = spot;
  repaint();
}

void SkinDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (m_canvas.isNull()) {
    painter.fillRect(rect(), QColor::fromRgb(kMissingBackground));
  } else {
    painter.drawImage(0, 0, m_canvas);
    DrawSkinImage(painter, m_background, 0, 0);
  }
  painter.setFont(m_font);
  painter.setPen(Qt::white);
  painter.setBackgroundMode(Qt::TransparentMode);
  PaintUnderSpots(painter);
  for (size_t i = 0; i < m_spots.size(); ++i) {
    const SpotLook& spot = m_spots[i];
    if (spot.rect.isEmpty()) continue;
    // The over image is used only for the hovered spot and only when that spot has one; otherwise
    // the normal image is drawn.
    const char* image = int(i) == m_hover && spot.over ? spot.over : spot.normal;
    if (image) DrawSkinImage(painter, image, spot.rect.left(), spot.rect.top());
    if (!spot.caption.isEmpty()) {
      painter.drawText(spot.rect, Qt::AlignCenter | Qt::TextSingleLine, spot.caption);
    }
  }
  PaintOverSpots(painter);
}

void SkinDialog::mouseMoveEvent(QMouseEvent* event) {
  // During a manual move, motion only moves the window and the hovered spot is left as it was.
  if (m_manualMove && (event->buttons() & Qt::LeftButton)) {
    move(event->globalPosition().toPoint() - m_moveOffset);
    return;
  }
  SetHover(SpotAt(event->position().toPoint()));
}

void SkinDialog::leaveEvent(QEvent*) { SetHover(kNoSpot); }

void SkinDialog::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint pos = event->position().toPoint();
  // Runs for every left press, including one that then closes the dialog below.
  BeforeLeftPress(pos);
  // A press that ends the dialog ends it there: the closed window is not moved afterwards.
  switch (SpotAt(pos)) {
    case kOkSpot:
      accept();
      return;
    case kCancelSpot:
    case kCloseSpot:
      reject();
      return;
    default:
      break;
  }
  // A subclass that handles the press also stops the window move below.
  if (OnLeftPress(pos)) return;
  QWindow* handle = windowHandle();
  // The window system's own move is preferred. Only when it is refused or there is no native
  // window does the dialog follow the pointer itself.
  if (handle && handle->startSystemMove()) return;
  m_manualMove = true;
  // With the pointer at (500, 300) and the frame at (400, 250), the offset is (100, 50), and
  // mouseMoveEvent keeps the frame that far from the pointer.
  m_moveOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void SkinDialog::mouseReleaseEvent(QMouseEvent* event) {
  // Only the left release ends a manual move; other buttons leave it going.
  if (event->button() == Qt::LeftButton) m_manualMove = false;
}

}  // namespace qm
