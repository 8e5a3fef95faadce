// Faces of the image buttons, header bars, switch marks and the label boxes of the button rows.
// Button faces are copied opaquely by the controls, so they are written without alpha.
#include "art_style.h"

#include <QLinearGradient>

namespace art {
namespace {

// A bar-shaped header: a red accent at the left edge and a chevron at the right.
QImage HeaderBar(int width, int height, bool macro_icon) {
  QImage image = NewImage(width, height, false);
  QPainter p(&image);
  const QRect r(0, 0, width, height);
  RaisedPanel(p, r, QColor(48, 48, 55), QColor(30, 30, 35));
  p.fillRect(QRect(0, 0, 2, height), kRed);
  p.fillRect(QRect(0, 0, 1, height), kRedBright);
  p.setRenderHint(QPainter::Antialiasing);
  if (macro_icon) {
    // A key cap with a record dot: the macro manager.
    const QRectF key(width - 34.5, height / 2.0 - 9.5, 22, 19);
    p.setPen(QPen(QColor(120, 120, 132), 1));
    p.setBrush(QColor(22, 22, 26));
    p.drawRoundedRect(key, 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(kRedBright);
    p.drawEllipse(key.center(), 4, 4);
    p.setPen(QPen(QColor(160, 160, 170), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(width - 9, height / 2.0 - 4), QPointF(width - 6, height / 2.0));
    p.drawLine(QPointF(width - 6, height / 2.0), QPointF(width - 9, height / 2.0 + 4));
  } else {
    p.setPen(QPen(QColor(170, 170, 180), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal cx = width - 11, cy = height / 2.0;
    p.drawLine(QPointF(cx - 3.5, cy - 1.5), QPointF(cx, cy + 2));
    p.drawLine(QPointF(cx, cy + 2), QPointF(cx + 3.5, cy - 1.5));
  }
  return image;
}

// The label box of a button row: a field with a drop-down arrow at its right end.
QImage DropdownBox(bool over) {
  QImage image = NewImage(130, 16, false);
  QPainter p(&image);
  const QRect r(0, 0, 130, 16);
  p.fillRect(r, over ? QColor(64, 26, 26) : QColor(14, 14, 17));
  Frame(p, r, over ? kRedBright : QColor(62, 62, 70));
  HLine(p, 1, 128, 1, over ? QColor(150, 60, 54) : QColor(30, 30, 34));
  // Arrow well.
  p.fillRect(QRect(114, 1, 15, 14), over ? kRed : QColor(34, 34, 40));
  VLine(p, 113, 1, 14, over ? kRedBright : QColor(62, 62, 70));
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(over ? QColor(255, 255, 255) : QColor(190, 190, 200));
  QPainterPath arrow;
  arrow.moveTo(117.5, 6);
  arrow.lineTo(125.5, 6);
  arrow.lineTo(121.5, 10.5);
  arrow.closeSubpath();
  p.drawPath(arrow);
  return image;
}

// The profile-list button: a text button with a small stack-of-profiles icon before the caption.
QImage ConfigButton(int state) {
  QImage image = TextButtonImage(72, 30, state);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink = state == 0 ? QColor(200, 200, 210) : QColor(255, 255, 255);
  p.setPen(QPen(ink, 1.2));
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < 3; ++i) {
    p.drawRoundedRect(QRectF(7.5 + i * 1.5, 9.5 + i * 3.5, 10, 5), 1.2, 1.2);
  }
  return image;
}

}  // namespace

void DrawControlArt(Writer& out) {
  // Main window text buttons: normal, over, pressed, disabled.
  out.Save(TextButtonImage(57, 30, 0), QStringLiteral("button-cancel-normal.png"), false);
  out.Save(TextButtonImage(57, 30, 1), QStringLiteral("button-cancel-over.png"), false);
  out.Save(TextButtonImage(57, 30, 2), QStringLiteral("button-cancel-leave.png"), false);
  out.Save(TextButtonImage(57, 30, 3), QStringLiteral("button-save-leave.png"), false);
  // Title-bar buttons.
  out.Save(TitleButtonImage('x', false, 15), QStringLiteral("button-close-normal.png"), false);
  out.Save(TitleButtonImage('x', true, 15), QStringLiteral("button-close-over.png"), false);
  out.Save(TitleButtonImage('-', false, 15), QStringLiteral("button-min-normal.png"), false);
  out.Save(TitleButtonImage('-', true, 15), QStringLiteral("button-min-over.png"), false);
  out.Save(TitleButtonImage('?', false, 15), QStringLiteral("button-help-normal.png"), false);
  out.Save(TitleButtonImage('?', true, 15), QStringLiteral("button-help-over.png"), false);
  // Profile list button and the two view buttons (latched while their view is shown).
  out.Save(ConfigButton(0), QStringLiteral("button-config-normal.png"), false);
  out.Save(ConfigButton(1), QStringLiteral("button-config-over.png"), false);
  out.Save(ConfigButton(2), QStringLiteral("button-config-leave.png"), false);
  out.Save(TextButtonImage(62, 29, 0), QStringLiteral("button-mouse-normal.png"), false);
  out.Save(TextButtonImage(62, 29, 1), QStringLiteral("button-mouse-over.png"), false);
  out.Save(TextButtonImage(62, 29, 2), QStringLiteral("button-mouse-leave.png"), false);
  // Section headers and the macro manager entry.
  out.Save(HeaderBar(242, 20, false), QStringLiteral("ItemBK.png"), false);
  out.Save(HeaderBar(242, 38, true), QStringLiteral("MacroManagementBK.png"), false);
  // Row labels.
  out.Save(DropdownBox(false), QStringLiteral("ButtonAssignment/DropdownBox-normal.png"), false);
  out.Save(DropdownBox(true), QStringLiteral("ButtonAssignment/DropdownBox-over.png"), false);
  // Switch marks of the pages: lit and dark.
  out.Save(LedMarkImage(10, 10, true), QStringLiteral("Enable.png"), true);
  out.Save(LedMarkImage(10, 10, false), QStringLiteral("Disable.png"), true);
}

}  // namespace art
