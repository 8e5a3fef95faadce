// The settings pages of the right-hand column (each 242 pixels wide, placed under its header),
// their dials, marks and slider tracks, and the profile list page.
#include "art_style.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace art {
namespace {

// Width of every page that PageBackground builds. The profile list page uses its own
// 263-pixel-wide image instead.
constexpr int kPageWidth = 242;

// Builds an opaque page of the given height and passes `seed` on to FillMatte. The callers each
// pass a different seed (31, 41, 51, 61, 71, 81). Over the fill it draws a red strip down the left
// edge, a bottom edge row and a right edge column.
QImage PageBackground(int height, int seed) {
  QImage image = NewImage(kPageWidth, height, false);
  QPainter p(&image);
  FillMatte(p, QRect(0, 0, kPageWidth, height), QColor(23, 23, 27), QColor(18, 18, 21), seed);
  // The strip is 2 pixels wide, from column 0 to column 1, and runs the full height. It is drawn
  // after the fill so that it stays on top.
  p.fillRect(QRect(0, 0, 2, height), kRedDeep);
  // The bottom row is y = height - 1 and spans x 0..241. The right column is x = 241.
  HLine(p, 0, kPageWidth - 1, height - 1, kEdgeDark);
  VLine(p, kPageWidth - 1, 0, height - 1, QColor(40, 40, 46));
  return image;
}

// Returns a closed ring segment between radius r0 (inner) and r1 (outer). Angles are in Qt's
// convention: degrees counter-clockwise from the right. The path runs forward along the outer arc
// and back along the inner arc. Example: centre (71, 71), radii 48..65 and angles 18..36 give a
// 17-pixel-thick wedge in the upper right.
QPainterPath AnnularSector(QPointF c, qreal r0, qreal r1, qreal from_deg, qreal to_deg) {
  QPainterPath path;
  const QRectF outer(c.x() - r1, c.y() - r1, 2 * r1, 2 * r1);
  const QRectF inner(c.x() - r0, c.y() - r0, 2 * r0, 2 * r0);
  // arcMoveTo puts the start on the outer arc without drawing a line from the path's origin.
  path.arcMoveTo(outer, from_deg);
  path.arcTo(outer, from_deg, to_deg - from_deg);
  // arcTo first draws a straight edge from the outer arc's end to the inner arc at to_deg. The
  // negative sweep then goes back clockwise, and closeSubpath draws the second radial edge.
  path.arcTo(inner, to_deg, from_deg - to_deg);
  path.closeSubpath();
  return path;
}

// ---- DPI page ----------------------------------------------------------------------------------
// Stage k: slider (25+30k, 3)..(32+30k, 173), value box (20+30k, 182) 25 x 11, switch mark
// (25+30k, 202), colour swatch (25+30k, 215)..(35+30k, 225).

QImage DpiPage() {
  QImage image = PageBackground(240, 31);
  QPainter p(&image);
  // Level lines behind the seven columns.
  for (int i = 0; i <= 4; ++i) {
    // The multiply comes before the integer divide. For i = 0..4 this gives rows 3, 45, 88, 130
    // and 173, which span the slider height from top to bottom.
    const int y = 3 + 170 * i / 4;
    // Dots every 3 pixels from x = 14 to 230. The top and bottom lines use alpha 22 and the three
    // middle lines use alpha 12.
    for (int x = 14; x < 232; x += 3) p.fillRect(QRect(x, y, 1, 1), QColor(255, 255, 255, i == 0 || i == 4 ? 22 : 12));
  }
  for (int k = 0; k < 7; ++k) {
    // k = 0..6 gives x = 25, 55, ... 205, matching the stage formula above.
    const int x = 25 + 30 * k;
    // The rectangle spans x-1..x+7 and rows 2..173. That is one pixel beyond each side of the 7 x
    // 170 track images from VerticalTrack placed at (x, 3).
    Frame(p, QRect(x - 1, 2, 9, 172), QColor(46, 46, 52));
    // Swatch frame and stage number.
    Frame(p, QRect(x - 1, 214, 12, 12), QColor(58, 58, 66));
    p.setFont(ArtFont(9));
    p.setPen(QColor(120, 120, 130));
    // A 16-pixel-wide box from x-3 centres the number on x+5, the swatch's middle column. It sits
    // just below the swatch frame.
    p.drawText(QRect(x - 3, 227, 16, 12), Qt::AlignCenter, QString::number(k + 1));
  }
  return image;
}

QImage DpiValueBox() {
  // Opaque and the same 25 x 11 size as the value box in the layout above.
  QImage image = NewImage(25, 11, false);
  QPainter p(&image);
  p.fillRect(QRect(0, 0, 25, 11), QColor(8, 8, 10));
  Frame(p, QRect(0, 0, 25, 11), QColor(70, 34, 32));
  // A second line one row inside the top edge, spanning columns 1..23.
  HLine(p, 1, 23, 1, QColor(30, 14, 14));
  return image;
}

// Builds one 7 x 170 slider track, either fully lit or empty. DrawPageArt saves the empty one as
// 0.png and the lit one as 82.png.
QImage VerticalTrack(bool filled) {
  QImage image = NewImage(7, 170, false);
  QPainter p(&image);
  if (filled) {
    // The gradient runs across the 7-pixel width, not down the track. It is darkest at both sides
    // and brightest between stops 0.4 and 0.6.
    QLinearGradient g(0, 0, 7, 0);
    g.setColorAt(0.0, QColor(110, 22, 22));
    g.setColorAt(0.4, kRedBright);
    g.setColorAt(0.6, QColor(240, 96, 80));
    g.setColorAt(1.0, QColor(100, 20, 20));
    p.fillRect(QRect(0, 0, 7, 170), g);
    // The first rows land at the top of the lit part: a bright cap.
    p.fillRect(QRect(0, 0, 7, 2), QColor(255, 190, 176));
    p.fillRect(QRect(0, 2, 7, 1), QColor(255, 110, 92));
  } else {
    p.fillRect(QRect(0, 0, 7, 170), QColor(9, 9, 11));
    VLine(p, 0, 0, 169, kEdgeDark);
    VLine(p, 6, 0, 169, QColor(52, 52, 60));
    // Seven tick rows at 170 * i / 8: rows 21, 42, 63, 85, 106, 127 and 148. They span columns
    // 1..5, inside the two edge columns.
    for (int i = 1; i < 8; ++i) HLine(p, 1, 5, 170 * i / 8, QColor(34, 34, 40));
  }
  return image;
}

// ---- Lighting page -------------------------------------------------------------------------------
// Effect m: mark (10, 20+29(m-1)) 10 x 9, name from x 25, slider (100, 20+29(m-1)) 127 x 8,
// labels 5 pixels under the slider.

QImage LightingPage() {
  // Seed 41; the page is 112 rows high.
  QImage image = PageBackground(112, 41);
  QPainter p(&image);
  for (int m = 0; m < 3; ++m) {
    // m = 0..2 gives tops 20, 49 and 78, the layout formula above for effects 1..3.
    const int top = 20 + 29 * m;
    // Spans columns 99..227 and rows top-1..top+8, one pixel around the 127 x 8 slider at (100,
    // top).
    Frame(p, QRect(99, top - 1, 129, 10), QColor(46, 46, 52));
    for (int v = 0; v < 5; ++v) {
      // For v = 0..4 the ticks fall at 100, 131, 163 and 195. The last one would be 227, so it is
      // moved to 226, the slider's last column.
      const int x = 100 + 127 * v / 4 - (v == 4 ? 1 : 0);
      // The ticks run from row top+10 to top+12, just below the frame's bottom row at top+8.
      VLine(p, x, top + 10, top + 12, QColor(110, 110, 120));
    }
  }
  return image;
}

// ---- Pointer speed / double-click pages -----------------------------------------------------------
// Dial at (50, 20), 142 x 142, centre (71, 71); clickable ring 43..71 above the centre line.
// Step s occupies the angles (measured from the right, upwards) of 18 (11 - s) .. 18 (12 - s),
// step 2 ends at 175 degrees and step 1 takes the last five.

QImage SpeedPage() {
  // Seed 51; the page is 116 rows high. The dial itself is a separate image per step.
  QImage image = PageBackground(116, 51);
  QPainter p(&image);
  // Base line through the dial's centre, continuing under "Slow" and "Fast".
  HLine(p, 8, 233, 104, QColor(40, 40, 46));
  return image;
}

// Builds a transparent 142 x 142 dial for `step`. It has 11 sectors on the upper half-ring, and
// every sector up to `step` is lit. The needle points at the chosen step, and the hub shows its
// number. DrawPageArt calls it for steps 1..11.
QImage SpeedDial(int step) {
  QImage image = NewImage(142, 142, true);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(71, 71);
  // Bezel.
  p.setPen(QPen(QColor(70, 70, 78), 1.2));
  p.setBrush(Qt::NoBrush);
  // drawArc takes sixteenths of a degree, so 0 to 180 * 16 is the upper half-circle, here at
  // radius 69.
  p.drawArc(QRectF(c.x() - 69, c.y() - 69, 138, 138), 0, 180 * 16);
  p.setPen(QPen(QColor(40, 40, 46), 1));
  // Inner arc at radius 44, the same length the needle is given below.
  p.drawArc(QRectF(c.x() - 44, c.y() - 44, 88, 88), 0, 180 * 16);
  // From step 3 on, each sector spans 18 degrees: step 3 covers 144..162 and step 11 covers 0..18.
  // Step 2 is cut to 162..175 and step 1 takes 175..180, so together the sectors cover 0..180
  // without overlap.
  auto sector_of = [](int s, qreal* from, qreal* to) {
    if (s == 1) {
      *from = 175;
      *to = 180;
    } else if (s == 2) {
      *from = 162;
      *to = 175;
    } else {
      *from = 18.0 * (11 - s);
      *to = 18.0 * (12 - s);
    }
  };
  for (int s = 1; s <= 11; ++s) {
    qreal from = 0, to = 0;
    sector_of(s, &from, &to);
    // Trimming 0.9 degrees at each end leaves a 1.8-degree gap between neighbours. Step 1's 5
    // degrees shrink to 3.2. The ring at radii 48..65 sits between the arcs at 44 and 69.
    const QPainterPath seg = AnnularSector(c, 48, 65, from + 0.9, to - 0.9);
    if (s <= step) {
      // t runs from 0 at step 1 to 1 at step 11, so lit sectors get redder and brighter toward the
      // fast end. At s = 6, t = 0.5, and the inner colour is (0.625, 0.14, 0.12).
      const qreal t = (s - 1) / 10.0;
      // Radius 66 puts stop 0.7 at about 46 pixels and stop 1.0 at 66 pixels, so the whole colour
      // change falls across the 48..65 ring.
      QRadialGradient g(c, 66);
      g.setColorAt(0.7, QColor::fromRgbF(0.45 + 0.35 * t, 0.10 + 0.08 * t, 0.09 + 0.06 * t));
      g.setColorAt(1.0, QColor::fromRgbF(0.75 + 0.2 * t, 0.22 + 0.15 * t, 0.18 + 0.1 * t));
      p.fillPath(seg, g);
    } else {
      p.fillPath(seg, QColor(34, 34, 40));
    }
    // Every sector gets the same dark outline, lit or not.
    p.setPen(QPen(QColor(0, 0, 0, 200), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(seg);
  }
  // Needle to the middle of the chosen step's sector.
  qreal from = 0, to = 0;
  sector_of(step, &from, &to);
  // The middle of the sector: 177.5 degrees for step 1, 168.5 for step 2, and 9 for step 11.
  const qreal angle = (from + to) / 2 * M_PI / 180.0;
  // Sine is negated because image y grows downward while the angles grow counter-clockwise. The
  // tip lies on the inner arc, at radius 44.
  const QPointF tip = c + QPointF(std::cos(angle) * 44, -std::sin(angle) * 44);
  // The glow is painted first so that the solid needle drawn next lies over it.
  Glow(p, [&] { QPainterPath n; n.moveTo(c); n.lineTo(tip); return n; }(), kRedGlow, 3, 90);
  p.setPen(QPen(QColor(255, 210, 200), 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c, tip);
  // Hub with the step number.
  QRadialGradient hub(c - QPointF(4, 4), 20);
  hub.setColorAt(0, QColor(72, 72, 80));
  hub.setColorAt(1, QColor(20, 20, 24));
  p.setBrush(hub);
  p.setPen(QPen(QColor(90, 90, 100), 1));
  p.drawEllipse(c, 15, 15);
  p.setFont(ArtFont(14, QFont::Bold));
  p.setPen(Qt::white);
  // The 30 x 30 box equals the hub's diameter, so the number is centred on it.
  p.drawText(QRectF(c.x() - 15, c.y() - 15, 30, 30), Qt::AlignCenter, QString::number(step));
  return image;
}

// ---- Wheel page ---------------------------------------------------------------------------------
// Marks at (5, 17) and (5, 50), 11 x 12 (radio buttons); line-count field at (150, 15) 36 x 14 with
// the up (190..200, 15..21) and down (190..200, 23..29) spots beside it.

QImage WheelPage() {
  QImage image = PageBackground(72, 61);
  QPainter p(&image);
  // A divider at row 41, between the marks at rows 17 and 50.
  HLine(p, 8, 232, 41, QColor(32, 32, 37));
  return image;
}

// A transparent 11 x 12 mark centred at (5.5, 6). Unlit, it is a grey ring. Lit, it is a red ring
// with a gradient dot of radius 2.6 inside.
QImage RadioMark(bool lit) {
  QImage image = NewImage(11, 12, true);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(5.5, 6);
  p.setPen(QPen(lit ? kRedBright : QColor(100, 100, 110), 1));
  p.setBrush(QColor(10, 10, 12));
  p.drawEllipse(c, 4.8, 4.8);
  if (lit) {
    QRadialGradient g(c, 3);
    g.setColorAt(0, QColor(255, 190, 170));
    g.setColorAt(1, kRedBright);
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, 2.6, 2.6);
  }
  return image;
}

// A 51 x 15 image: a 37-wide well on the left and two 11 x 7 spots at x = 40, on rows 0..6 and
// 8..14. Placed at (150, 15), the spots fall on 190..200 x 15..21 and 190..200 x 23..29, as in the
// layout above.
QImage LineCountFrame() {
  QImage image = NewImage(51, 15, true);
  QPainter p(&image);
  SunkenWell(p, QRect(0, 0, 37, 15), QColor(8, 8, 10));
  for (int half = 0; half < 2; ++half) {
    const QRect spot(40, half * 8, 11, 7);
    RaisedPanel(p, spot, QColor(52, 52, 59), QColor(34, 34, 40));
    // Antialiasing is on only for the arrow. It is turned off again at the end of the pass, so the
    // next RaisedPanel is drawn without it.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 210, 220));
    QPainterPath arrow;
    if (half == 0) {
      // Both arrows span x 42.5..48.5 around 45.5. The up arrow has its base at row 5 and its tip
      // at 1.8. The down arrow has its base at 10 and its tip at 13.2.
      arrow.moveTo(42.5, 5);
      arrow.lineTo(48.5, 5);
      arrow.lineTo(45.5, 1.8);
    } else {
      arrow.moveTo(42.5, 10);
      arrow.lineTo(48.5, 10);
      arrow.lineTo(45.5, 13.2);
    }
    arrow.closeSubpath();
    p.drawPath(arrow);
    p.setRenderHint(QPainter::Antialiasing, false);
  }
  return image;
}

// ---- Polling-rate page ---------------------------------------------------------------------------
// Dial at (57, 5), 128 x 123, centre (64, 61); ring 35..64; the quadrants are 1000 (upper right),
// 500 (lower right), 250 (lower left) and 125 (upper left) reports per second.

QImage RatePage() {
  // Seed 71; the page is 134 rows high. It has nothing drawn on it beyond the background.
  QImage image = PageBackground(134, 71);
  return image;
}

// Builds a transparent 128 x 123 dial for `rate`. The quadrant whose rate equals `rate` is lit. If
// `rate` matches none of them, every quadrant stays dark, but the hub still prints the number.
QImage RateDial(int rate) {
  QImage image = NewImage(128, 123, true);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(64, 61);
  struct Quadrant {
    int rate;
    qreal from;  // degrees, counter-clockwise from the right
  };
  // Starting angles counter-clockwise from the right: 1000 upper right, 125 upper left, 250 lower
  // left, 500 lower right.
  const Quadrant quadrants[] = {{1000, 0}, {125, 90}, {250, 180}, {500, 270}};
  p.setPen(QPen(QColor(64, 64, 72), 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, 59.5, 59.5);
  for (const Quadrant& q : quadrants) {
    // A 3-degree trim at each end leaves 6-degree gaps between quadrants. The ring spans radii
    // 37..58.
    const QPainterPath seg = AnnularSector(c, 37, 58, q.from + 3, q.from + 87);
    const bool lit = q.rate == rate;
    if (lit) {
      // The glow goes down before the fill, so the fill covers it inside the segment.
      Glow(p, seg, kRedGlow, 3, 80);
      QRadialGradient g(c, 60);
      g.setColorAt(0.6, QColor(120, 26, 24));
      g.setColorAt(1.0, QColor(226, 70, 56));
      p.fillPath(seg, g);
    } else {
      p.fillPath(seg, QColor(34, 34, 40));
    }
    p.setPen(QPen(QColor(0, 0, 0, 200), 0.8));
    p.drawPath(seg);
    // The label sits at the quadrant's middle angle (from + 45) and at radius 47.5, the middle of
    // the 37..58 ring.
    const qreal mid = (q.from + 45) * M_PI / 180.0;
    const QPointF at = c + QPointF(std::cos(mid) * 47.5, -std::sin(mid) * 47.5);
    // The four-digit 1000 gets a smaller font than the three-digit rates, both here and in the
    // hub.
    p.setFont(ArtFont(q.rate == 1000 ? 9 : 10, QFont::Bold));
    p.setPen(lit ? QColor(255, 255, 255) : QColor(140, 140, 150));
    p.drawText(QRectF(at.x() - 16, at.y() - 8, 32, 16), Qt::AlignCenter, QString::number(q.rate));
  }
  // Hub: the chosen rate.
  QRadialGradient hub(c - QPointF(6, 6), 34);
  hub.setColorAt(0, QColor(54, 54, 62));
  hub.setColorAt(1, QColor(14, 14, 17));
  p.setBrush(hub);
  p.setPen(QPen(QColor(84, 84, 94), 1));
  p.drawEllipse(c, 30, 30);
  p.setFont(ArtFont(rate == 1000 ? 15 : 17, QFont::Black));
  p.setPen(Qt::white);
  // The number's box spans c.y-15..c.y+9. "Hz" goes in the box at c.y+7..c.y+19, just under it.
  p.drawText(QRectF(c.x() - 30, c.y() - 15, 60, 24), Qt::AlignCenter, QString::number(rate));
  p.setFont(ArtFont(9, QFont::Bold));
  p.setPen(kRedBright);
  p.drawText(QRectF(c.x() - 30, c.y() + 7, 60, 12), Qt::AlignCenter, QStringLiteral("Hz"));
  return image;
}

// ---- Angle-snapping page ---------------------------------------------------------------------------
// Marks at (25, 30) and (140, 30); "ON" and "OFF" are written from (40, 30) and (155, 30).

QImage AngleSnapPage() {
  // Seed 81; the page is 56 rows high.
  QImage image = PageBackground(56, 81);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // A wavering stroke straightened: what angle snapping does.
  QPainterPath wave;
  wave.moveTo(200, 18);
  // Eight 2.5-pixel steps alternate between rows 16 and 20 around row 18 and end at x = 220. The
  // straight red line below spans x 200..221 on row 36.
  for (int i = 1; i <= 8; ++i) wave.lineTo(200 + i * 2.5, 18 + ((i % 2) ? -2.0 : 2.0));
  p.setPen(QPen(QColor(120, 120, 130), 1.2));
  p.drawPath(wave);
  p.setPen(QPen(kRedBright, 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(200, 36), QPointF(221, 36));
  return image;
}

// ---- Profile list page ---------------------------------------------------------------------------
// 263 x 604 at the window's top-left: title strip 0..31 with the close button at (240, 8), list
// 0..575, "new" and "delete" spots 575..598 with their icons at (14, 582) and (124, 582).

QImage ProfilePage() {
  // The page is not built by PageBackground: it has its own 263 x 604 size and no red strip on the
  // left.
  QImage image = NewImage(263, 604, false);
  QPainter p(&image);
  FillMatte(p, QRect(0, 0, 263, 604), QColor(22, 22, 26), QColor(16, 16, 19), 91);
  // The title strip covers rows 0..30, and a red line closes it on row 30.
  FillMatte(p, QRect(0, 0, 263, 31), QColor(36, 36, 42), QColor(24, 24, 28), 92);
  HLine(p, 0, 262, 30, kRedDeep);
  // The list fill covers rows 31..574, which is 544 rows.
  p.fillRect(QRect(0, 31, 263, 544), kListBack);
  // The footer covers rows 575..603. Two separator rows at 575 and 576 are drawn over its top.
  FillMatte(p, QRect(0, 575, 263, 29), QColor(30, 30, 35), QColor(20, 20, 24), 93);
  HLine(p, 0, 262, 575, kEdgeDark);
  HLine(p, 0, 262, 576, QColor(50, 50, 57));
  // A divider at column 105, between the "new" icon at x 14 and the "delete" icon at x 124.
  VLine(p, 105, 580, 594, QColor(44, 44, 50));
  // Drawn last, so it lies over every band.
  Frame(p, QRect(0, 0, 263, 604), kEdgeDark);
  return image;
}

// A transparent 12 x 12 icon. For `add` it is a red disc with a plus; otherwise it is a grey disc
// with a minus.
QImage ProfileIcon(bool add) {
  QImage image = NewImage(12, 12, true);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(add ? kRedBright : QColor(90, 90, 100));
  p.drawEllipse(QRectF(0.5, 0.5, 11, 11));
  p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(3.5, 6), QPointF(8.5, 6));
  if (add) p.drawLine(QPointF(6, 3.5), QPointF(6, 8.5));
  return image;
}

}  // namespace

// The last argument is true exactly for the images created transparent (NewImage's third argument
// true). It is false for the opaque pages, the value box and the tracks.
void DrawPageArt(Writer& out) {
  out.Save(DpiPage(), QStringLiteral("DPISetting/BK_DPISetting.png"), false);
  out.Save(DpiValueBox(), QStringLiteral("DPISetting/BK-DPIValue.png"), false);
  out.Save(VerticalTrack(false), QStringLiteral("DPISetting/DPIStage/0.png"), false);
  out.Save(VerticalTrack(true), QStringLiteral("DPISetting/DPIStage/82.png"), false);
  out.Save(LightingPage(), QStringLiteral("Lighting/BK_Lighting.png"), false);
  out.Save(SpeedPage(), QStringLiteral("MouseAttribute/BK_MouseAttribute.png"), false);
  // Saves one file per step, named 1.png to 11.png.
  for (int step = 1; step <= 11; ++step) {
    out.Save(SpeedDial(step), QStringLiteral("MouseAttribute/Speed/%1.png").arg(step), true);
  }
  out.Save(WheelPage(), QStringLiteral("MouseAttribute/BK_ScrollSpeed.png"), false);
  out.Save(RadioMark(true), QStringLiteral("MouseAttribute/ScrollSpeed/Enable.png"), true);
  out.Save(RadioMark(false), QStringLiteral("MouseAttribute/ScrollSpeed/Disable.png"), true);
  out.Save(LineCountFrame(), QStringLiteral("MouseAttribute/ScrollSpeed/ScrollLines.png"), true);
  out.Save(RatePage(), QStringLiteral("USBReportRate/BK_USBReportRate.png"), false);
  // Saves one file per rate: 125HZ.png, 250HZ.png, 500HZ.png and 1000HZ.png.
  for (int rate : {125, 250, 500, 1000}) {
    out.Save(RateDial(rate), QStringLiteral("USBReportRate/%1HZ.png").arg(rate), true);
  }
  out.Save(AngleSnapPage(), QStringLiteral("AngleSnap/BK_AngleSnap.png"), false);
  out.Save(ProfilePage(), QStringLiteral("Config/Config.png"), false);
  out.Save(ProfileIcon(true), QStringLiteral("Config/New-Config.png"), true);
  out.Save(ProfileIcon(false), QStringLiteral("Config/Del-Config.png"), true);
}

}  // namespace art
