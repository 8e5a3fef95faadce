// The main window: its background, the panel backgrounds cut from it, the logos, the button
// assignment list and the axis sensitivity panel with its slider tracks.
//
// Main window layout (client pixels): title bar 0..27; left column x 20..262 (logo 32..107,
// headers from 107, panels to 507, model badge at 40,525); mouse stage x 262..735, y 32..593;
// settings column x 735..995, y 32..593; footer with the text buttons at y 604..634.
#include "art_style.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace art {
namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 640;
const QRect kLeftColumn(20, 32, 242, 561);
const QRect kStage(262, 32, 473, 561);
const QRect kRightColumn(735, 32, 260, 561);

void DrawEmblem(QPainter& p, QPointF c, qreal r, const QColor& ring, const QColor& tail) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(ring, r * 0.26));
  p.drawEllipse(c, r, r);
  p.setPen(QPen(tail, r * 0.30, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c + QPointF(r * 0.45, r * 0.45), c + QPointF(r * 1.05, r * 1.05));
  p.restore();
}

QImage MainBackground() {
  QImage image = NewImage(kWidth, kHeight, false);
  QPainter p(&image);
  FillMatte(p, QRect(0, 0, kWidth, kHeight), QColor(20, 20, 23), QColor(13, 13, 15), 11);

  // Title bar.
  FillMatte(p, QRect(0, 0, kWidth, 28), QColor(30, 30, 35), QColor(20, 20, 24), 12);
  HLine(p, 0, kWidth - 1, 27, kRedDeep);
  HLine(p, 0, kWidth - 1, 28, kEdgeDark);
  DrawEmblem(p, QPointF(14, 13), 5.5, kRedBright, kRedBright);

  // Left column.
  FillMatte(p, kLeftColumn, QColor(25, 25, 29), QColor(19, 19, 22), 13);
  Frame(p, kLeftColumn.adjusted(-1, -1, 1, 1), kEdgeDark);
  HLine(p, kLeftColumn.left(), kLeftColumn.right(), 106, QColor(44, 44, 50));
  HLine(p, kLeftColumn.left(), kLeftColumn.right(), 507, QColor(44, 44, 50));
  // Faint dot grid in the empty lower part of the column.
  for (int y = 400; y < 500; y += 6) {
    for (int x = 26; x < 258; x += 6) {
      const int a = (y - 400) / 8;
      p.fillRect(QRect(x, y, 1, 1), QColor(255, 255, 255, std::max(0, 14 - a)));
    }
  }

  // Mouse stage: a spot-lit floor.
  {
    FillMatte(p, kStage, QColor(16, 16, 19), QColor(11, 11, 13), 14);
    QRadialGradient spot(QPointF(498, 250), 300);
    spot.setColorAt(0.0, QColor(56, 50, 54, 150));
    spot.setColorAt(0.55, QColor(34, 30, 34, 60));
    spot.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.fillRect(kStage, spot);
    // Floor lines in perspective.
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 9; ++i) {
      const qreal y = 470 + i * i * 1.6 + i * 3;
      if (y > 590) break;
      p.setPen(QPen(QColor(143, 32, 32, 18 + i * 3), 1));
      p.drawLine(QPointF(kStage.left() + 8, y), QPointF(kStage.right() - 8, y));
    }
    for (int i = -8; i <= 8; ++i) {
      p.setPen(QPen(QColor(143, 32, 32, 22), 1));
      p.drawLine(QPointF(498 + i * 14, 470), QPointF(498 + i * 44, 592));
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    // Tray behind the two view buttons.
    SunkenWell(p, QRect(419, 521, 150, 41), QColor(10, 10, 12));
    Frame(p, kStage.adjusted(0, 0, -1, -1), QColor(36, 36, 42));
  }

  // Settings column (the container paints its own background over it).
  FillMatte(p, kRightColumn, QColor(24, 24, 28), QColor(18, 18, 21), 15);
  Frame(p, kRightColumn.adjusted(-1, -1, 0, 0), kEdgeDark);

  // Footer.
  FillMatte(p, QRect(0, 593, kWidth, kHeight - 593), QColor(26, 26, 30), QColor(16, 16, 19), 16);
  HLine(p, 0, kWidth - 1, 593, kEdgeDark);
  HLine(p, 0, kWidth - 1, 594, QColor(48, 48, 55));
  // A red hairline under the action buttons.
  {
    QLinearGradient g(780, 0, 995, 0);
    g.setColorAt(0, QColor(143, 32, 32, 0));
    g.setColorAt(1, QColor(143, 32, 32, 255));
    p.fillRect(QRect(780, 637, 215, 1), g);
  }

  // Window edge.
  Frame(p, QRect(0, 0, kWidth, kHeight), kEdgeDark);
  Frame(p, QRect(1, 1, kWidth - 2, kHeight - 2), QColor(48, 48, 55));
  return image;
}

QImage Logo() {
  QImage image = NewImage(242, 75, true);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Emblem in a soft red halo.
  QRadialGradient halo(QPointF(34, 37), 30);
  halo.setColorAt(0, QColor(143, 32, 32, 120));
  halo.setColorAt(1, QColor(143, 32, 32, 0));
  p.fillRect(QRect(0, 0, 70, 75), halo);
  DrawEmblem(p, QPointF(32, 35), 15, QColor(235, 235, 240), kRedBright);
  // Wordmark.
  QFont word = ArtFont(23, QFont::Black);
  word.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
  p.setFont(word);
  p.setPen(QColor(245, 245, 248));
  p.drawText(QRectF(60, 14, 182, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("QUELLMARK"));
  QFont tag = ArtFont(9, QFont::Bold);
  tag.setLetterSpacing(QFont::AbsoluteSpacing, 3.2);
  p.setFont(tag);
  p.setPen(QColor(206, 62, 54));
  p.drawText(QRectF(62, 44, 180, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("GAMING MOUSE"));
  p.fillRect(QRectF(62, 60, 150, 1), QColor(143, 32, 32, 160));
  return image;
}

QImage ModelBadge() {
  QImage image = NewImage(202, 64, true);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Angled plate.
  QPainterPath plate;
  plate.moveTo(10, 8);
  plate.lineTo(196, 8);
  plate.lineTo(186, 56);
  plate.lineTo(0, 56);
  plate.closeSubpath();
  QLinearGradient g(0, 8, 0, 56);
  g.setColorAt(0, QColor(40, 40, 46, 230));
  g.setColorAt(1, QColor(22, 22, 26, 230));
  p.fillPath(plate, g);
  p.setPen(QPen(QColor(70, 70, 78), 1));
  p.drawPath(plate);
  p.fillRect(QRectF(14, 50, 60, 2), kRedBright);
  QFont model = ArtFont(22, QFont::Black);
  model.setItalic(true);
  p.setFont(model);
  p.setPen(Qt::white);
  p.drawText(QRectF(16, 10, 90, 38), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("QM-12"));
  QFont features = ArtFont(9, QFont::Bold);
  features.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
  p.setFont(features);
  p.setPen(QColor(200, 200, 210));
  p.drawText(QRectF(100, 14, 90, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("10800 DPI"));
  p.setPen(QColor(206, 62, 54));
  p.drawText(QRectF(98, 30, 90, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("12 BUTTONS"));
  return image;
}

// Assignment list background, drawn at (20, 127): one caption slot per row at (11..95, 29+20p),
// the row's label box sits at (100..230, 27+20p).
QImage AssignmentList(int rows, bool side) {
  QImage image = NewImage(242, 170, false);
  QPainter p(&image);
  FillMatte(p, QRect(0, 0, 242, 170), QColor(21, 21, 25), QColor(17, 17, 20), side ? 21 : 22);
  HLine(p, 0, 241, 0, kEdgeDark);
  // Column heads: a small mouse glyph for the view the list belongs to.
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(120, 120, 132), 1.2));
  p.setBrush(Qt::NoBrush);
  if (side) {
    QPainterPath m;
    m.moveTo(14, 19);
    m.cubicTo(16, 12, 24, 8, 32, 9);
    m.cubicTo(38, 10, 40, 15, 40, 19);
    m.closeSubpath();
    p.drawPath(m);
  } else {
    p.drawRoundedRect(QRectF(14.5, 6.5, 11, 15), 5, 5);
    p.drawLine(QPointF(20, 7), QPointF(20, 12));
  }
  p.fillRect(QRectF(46, 13, 184, 1), QColor(143, 32, 32, 150));
  p.setRenderHint(QPainter::Antialiasing, false);
  for (int row = 0; row < rows; ++row) {
    const int y = 27 + 20 * row;
    SunkenWell(p, QRect(11, y + 1, 84, 16), QColor(12, 12, 14));
    // A connector from caption to label.
    HLine(p, 95, 99, y + 9, QColor(143, 32, 32));
  }
  if (rows < 7) {
    // The unused rows fade into a quiet pattern.
    for (int y = 27 + 20 * rows + 6; y < 166; y += 5) {
      for (int x = 12; x < 232; x += 5) p.fillRect(QRect(x, y, 1, 1), QColor(255, 255, 255, 10));
    }
  }
  return image;
}

// A horizontal slider track whose top `bar` rows are the bar (the slider window shows only
// those); the rows below are panel colour.
QImage HorizontalTrack(int width, int height, int bar, bool filled) {
  QImage image = NewImage(width, height, false);
  QPainter p(&image);
  p.fillRect(QRect(0, 0, width, height), QColor(19, 19, 22));
  const QRect r(0, 0, width, bar);
  if (filled) {
    QLinearGradient g(0, 0, 0, bar);
    g.setColorAt(0.0, QColor(255, 128, 104));
    g.setColorAt(0.3, kRedBright);
    g.setColorAt(1.0, QColor(110, 22, 22));
    p.fillRect(r, g);
    HLine(p, 0, width - 1, 0, QColor(60, 10, 10));
    HLine(p, 0, width - 1, bar - 1, QColor(60, 10, 10));
  } else {
    p.fillRect(r, QColor(9, 9, 11));
    HLine(p, 0, width - 1, 0, kEdgeDark);
    HLine(p, 0, width - 1, bar - 1, QColor(58, 58, 66));
    HLine(p, 0, width - 1, 1, QColor(4, 4, 5));
    // Step notches every tenth of the track.
    for (int i = 1; i < 10; ++i) {
      const int x = width * i / 10;
      VLine(p, x, 2, bar - 3, QColor(38, 38, 44));
    }
  }
  return image;
}

// Axis panel, drawn at (20, base): labels at y 20..40 and 80..100, sliders at 40..49 and 100..109,
// scale numbers from x 24 + 21k at 57..77 and 117..137.
QImage AxisPanel() {
  QImage image = NewImage(242, 142, false);
  QPainter p(&image);
  FillMatte(p, QRect(0, 0, 242, 142), QColor(21, 21, 25), QColor(17, 17, 20), 23);
  HLine(p, 0, 241, 0, kEdgeDark);
  for (int top : {40, 100}) {
    // Frame around the slider window (17..225 x top..top+9).
    Frame(p, QRect(16, top - 1, 210, 11), QColor(44, 44, 50));
    // Ticks above the scale numbers.
    for (int k = 0; k < 10; ++k) {
      const int x = 24 + 21 * k + (k == 9 ? 6 : 3);
      VLine(p, x, top + 11, top + 14, QColor(110, 110, 120));
    }
  }
  return image;
}

}  // namespace

void DrawMainWindowArt(Writer& out) {
  const QImage main = MainBackground();
  out.Save(main, QStringLiteral("main.png"), false);
  out.Save(main.copy(20, 107, 242, 400), QStringLiteral("BK_MainLeft.png"), false);
  out.Save(main.copy(262, 32, 472, 561), QStringLiteral("BK_MainMid.png"), false);
  out.Save(main.copy(kRightColumn), QStringLiteral("BK_MainRight.png"), false);
  out.Save(Logo(), QStringLiteral("Logo.png"), true);
  out.Save(ModelBadge(), QStringLiteral("MLogo.png"), true);
  out.Save(AssignmentList(7, false), QStringLiteral("ButtonAssignment/BK_ButtonAssignment.png"), false);
  out.Save(AssignmentList(5, true), QStringLiteral("ButtonAssignment/BK_ButtonAssignment-Side.png"), false);
  out.Save(AxisPanel(), QStringLiteral("XYSensitivity/BK_XYSensSetting.png"), false);
  out.Save(HorizontalTrack(207, 14, 9, false), QStringLiteral("XYSensitivity/1.png"), false);
  out.Save(HorizontalTrack(207, 14, 9, true), QStringLiteral("XYSensitivity/2.png"), false);
  out.Save(HorizontalTrack(128, 11, 8, false), QStringLiteral("StageSlider/1.png"), false);
  out.Save(HorizontalTrack(128, 11, 8, true), QStringLiteral("StageSlider/10.png"), false);
}

}  // namespace art
