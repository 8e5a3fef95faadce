// The three dialogs: macro choice (398 x 290), key capture (384 x 290) and the macro manager
// (492 x 440), with their buttons and tick boxes.
#include "art_style.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace art {
namespace {

// Common dialog body: matte surface, a title strip of `strip` pixels, a red line under it and a
// 1-pixel bevelled frame.
QImage DialogBody(int width, int height, int strip, int seed) {
  QImage image = NewImage(width, height, false);
  QPainter p(&image);
  FillMatte(p, QRect(0, 0, width, height), QColor(24, 24, 28), QColor(16, 16, 19), seed);
  FillMatte(p, QRect(0, 0, width, strip), QColor(38, 38, 44), QColor(26, 26, 30), seed + 1);
  HLine(p, 0, width - 1, strip - 1, kRedDeep);
  HLine(p, 0, width - 1, strip, kEdgeDark);
  Frame(p, QRect(0, 0, width, height), kEdgeDark);
  HLine(p, 1, width - 2, 1, QColor(70, 70, 78));
  VLine(p, 1, 1, height - 2, QColor(52, 52, 58));
  return image;
}

// A key cap, for the key capture dialog.
void DrawKeyCap(QPainter& p, const QRectF& r, const QString& legend, bool lit) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient side(r.topLeft(), r.bottomLeft());
  side.setColorAt(0, QColor(30, 30, 35));
  side.setColorAt(1, QColor(10, 10, 12));
  p.setPen(QPen(kEdgeDark, 1));
  p.setBrush(side);
  p.drawRoundedRect(r, 6, 6);
  const QRectF top = r.adjusted(5, 3, -5, -9);
  QLinearGradient face(top.topLeft(), top.bottomLeft());
  face.setColorAt(0, lit ? QColor(150, 44, 40) : QColor(62, 62, 70));
  face.setColorAt(1, lit ? QColor(96, 26, 24) : QColor(38, 38, 44));
  p.setPen(QPen(lit ? kRedBright : QColor(84, 84, 94), 1));
  p.setBrush(face);
  p.drawRoundedRect(top, 4, 4);
  p.setFont(ArtFont(int(top.height() * 0.45), QFont::Bold));
  p.setPen(lit ? Qt::white : QColor(200, 200, 210));
  p.drawText(top, Qt::AlignCenter, legend);
  p.restore();
}

// Macro choice dialog: prompt 12..181 x 96..128, name field 42..151 x 128..144 (the chosen name
// covers 42..136, the arrow shows in 136..151), drop-down list 42..151 x 146..286, tick boxes
// 16 x 16 at x 220 and y 78 / 128 / 178 with their texts in 237..390.
QImage MacroChoiceDialog() {
  QImage image = DialogBody(398, 290, 31, 101);
  QPainter p(&image);
  // Macro glyph in the title strip.
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(200, 200, 210), 1.2));
  p.setBrush(QColor(20, 20, 24));
  p.drawRoundedRect(QRectF(12.5, 8.5, 20, 14), 3, 3);
  p.setPen(Qt::NoPen);
  p.setBrush(kRedBright);
  p.drawEllipse(QPointF(22.5, 15.5), 3.5, 3.5);
  p.setRenderHint(QPainter::Antialiasing, false);
  // Left panel: the macro name.
  SunkenWell(p, QRect(8, 44, 196, 244), QColor(19, 19, 22));
  SunkenWell(p, QRect(41, 127, 111, 18), QColor(40, 40, 40));
  p.fillRect(QRect(136, 128, 15, 16), QColor(54, 54, 62));
  VLine(p, 135, 128, 143, QColor(70, 70, 78));
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(220, 220, 228));
  QPainterPath arrow;
  arrow.moveTo(139.5, 134);
  arrow.lineTo(147.5, 134);
  arrow.lineTo(143.5, 139);
  arrow.closeSubpath();
  p.drawPath(arrow);
  p.setRenderHint(QPainter::Antialiasing, false);
  // Right panel: the run modes.
  SunkenWell(p, QRect(212, 44, 180, 196), QColor(19, 19, 22));
  for (int i = 1; i < 3; ++i) HLine(p, 220, 384, 60 + 50 * i + 2, QColor(36, 36, 42));
  return image;
}

// Key capture dialog: prompt 34..220 x 103..123, key name (white box) 74..150 x 129..143,
// close at (352, 6), OK and Cancel spots 244..308 and 314..378 x 250..275.
QImage KeyCaptureDialog() {
  QImage image = DialogBody(384, 290, 31, 111);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Keyboard glyph in the title strip.
  p.setPen(QPen(QColor(200, 200, 210), 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(12.5, 9.5, 22, 13), 2, 2);
  for (int i = 0; i < 4; ++i) p.drawPoint(QPointF(16.5 + i * 4.5, 13.5));
  p.drawLine(QPointF(18.5, 18.5), QPointF(28.5, 18.5));
  p.setRenderHint(QPainter::Antialiasing, false);
  SunkenWell(p, QRect(16, 60, 222, 110), QColor(19, 19, 22));
  // Frame around the key name box.
  Frame(p, QRect(72, 127, 80, 18), kRed);
  Frame(p, QRect(71, 126, 82, 20), QColor(60, 20, 20));
  // Key caps on the right: the key being pressed is lit.
  DrawKeyCap(p, QRectF(258, 70, 48, 46), QStringLiteral("F5"), false);
  DrawKeyCap(p, QRectF(312, 70, 48, 46), QStringLiteral("A"), true);
  DrawKeyCap(p, QRectF(258, 122, 102, 46), QStringLiteral("CTRL"), false);
  return image;
}

// Macro manager: title 15..414 x 0..31 (strip 0..48 with the close button at 427..478 x 17..41),
// headers at y 60..78, lists 21..130 and 153..262 x 82..353, options 279..397, record button
// 295..384 x 87..111, record-delays box 370..384 x 144..158, loops box 296..310 x 314..328, loop
// count field 298..379 x 333..345, New/Delete 17..135 x 367..392, OK/Cancel 298..408 x 394..422.
QImage MacroManagerDialog() {
  QImage image = DialogBody(492, 440, 48, 121);
  QPainter p(&image);
  // Column panels.
  for (const QRect& r : {QRect(10, 56, 130, 304), QRect(142, 56, 130, 304), QRect(275, 56, 130, 300)}) {
    SunkenWell(p, r, QColor(19, 19, 22));
    FillMatte(p, QRect(r.left() + 1, r.top() + 1, r.width() - 2, 22), QColor(40, 40, 46), QColor(30, 30, 35), r.left());
    HLine(p, r.left() + 1, r.right() - 1, r.top() + 23, kRedDeep);
  }
  // Frames around the two lists.
  Frame(p, QRect(20, 81, 111, 273), QColor(70, 70, 78));
  Frame(p, QRect(152, 81, 111, 273), QColor(70, 70, 78));
  p.fillRect(QRect(21, 82, 109, 271), kMacroListBack);
  p.fillRect(QRect(153, 82, 109, 271), kMacroListBack);
  // Options: separators and the loop count field.
  HLine(p, 283, 397, 124, QColor(40, 40, 46));
  HLine(p, 283, 397, 290, QColor(40, 40, 46));
  p.fillRect(QRect(298, 333, 81, 12), kLoopFieldBack);
  Frame(p, QRect(297, 332, 83, 14), QColor(90, 40, 36));
  // Beside the options: the keys a macro plays, as a quiet illustration.
  SunkenWell(p, QRect(411, 56, 71, 300), QColor(19, 19, 22));
  DrawKeyCap(p, QRectF(420, 70, 52, 48), QStringLiteral("M1"), false);
  DrawKeyCap(p, QRectF(420, 124, 52, 48), QStringLiteral("M2"), true);
  DrawKeyCap(p, QRectF(420, 178, 52, 48), QStringLiteral("M3"), false);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(143, 32, 32, 150), 1.2, Qt::DashLine));
  p.drawLine(QPointF(446, 236), QPointF(446, 330));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(206, 52, 46));
  p.drawEllipse(QPointF(446, 340), 5, 5);
  p.setRenderHint(QPainter::Antialiasing, false);
  // Footer line above the buttons.
  HLine(p, 10, 481, 362, QColor(36, 36, 42));
  return image;
}

// The record button face, 122 x 24 as cut by the manager; the button itself is 89 pixels wide,
// so the face is complete in the left 89 columns.
QImage RecordButton(bool over) {
  QImage image = NewImage(122, 24, false);
  QPainter p(&image);
  p.fillRect(QRect(0, 0, 122, 24), QColor(19, 19, 22));
  const QRect face(0, 0, 89, 24);
  if (over) {
    RaisedPanel(p, face, QColor(130, 40, 38), QColor(86, 28, 28));
  } else {
    RaisedPanel(p, face, QColor(52, 52, 59), QColor(32, 32, 37));
  }
  // A red lamp strip along the bottom: the button starts and stops recording.
  HLine(p, 3, 85, 21, over ? QColor(255, 110, 90) : kRed);
  return image;
}

QImage CloseTab(bool over) {
  QImage image = NewImage(51, 24, false);
  QPainter p(&image);
  const QRect r(0, 0, 51, 24);
  if (over) {
    RaisedPanel(p, r, kRedBright, kRed);
  } else {
    RaisedPanel(p, r, QColor(48, 48, 55), QColor(30, 30, 35));
  }
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(over ? Qt::white : QColor(200, 200, 210), 1.8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(21, 8), QPointF(30, 16));
  p.drawLine(QPointF(21, 16), QPointF(30, 8));
  return image;
}

}  // namespace

void DrawDialogArt(Writer& out) {
  out.Save(MacroChoiceDialog(), QStringLiteral("macro-key.png"), false);
  out.Save(CheckBoxImage(16, false), QStringLiteral("Pane.png"), false);
  out.Save(CheckBoxImage(16, true), QStringLiteral("PaneMakingTick.png"), false);
  out.Save(KeyCaptureDialog(), QStringLiteral("single-key.png"), false);
  out.Save(MacroManagerDialog(), QStringLiteral("MacroManagement/MacroManagement.png"), false);
  out.Save(TextButtonImage(58, 25, 0), QStringLiteral("MacroManagement/button-new-normal.png"), false);
  out.Save(TextButtonImage(58, 25, 1), QStringLiteral("MacroManagement/button-new-over.png"), false);
  out.Save(TextButtonImage(54, 25, 0), QStringLiteral("MacroManagement/button-cancel-normal.png"), false);
  out.Save(TextButtonImage(54, 25, 1), QStringLiteral("MacroManagement/button-cancel-over.png"), false);
  out.Save(RecordButton(false), QStringLiteral("MacroManagement/Record-normal.png"), false);
  out.Save(RecordButton(true), QStringLiteral("MacroManagement/Record-over.png"), false);
  out.Save(CheckBoxImage(14, false), QStringLiteral("MacroManagement/Pane.png"), false);
  out.Save(CheckBoxImage(14, true), QStringLiteral("MacroManagement/PaneMakingTick.png"), false);
  out.Save(CloseTab(false), QStringLiteral("macro-button-close-normal.png"), false);
  out.Save(CloseTab(true), QStringLiteral("macro-button-close-over.png"), false);
}

}  // namespace art
