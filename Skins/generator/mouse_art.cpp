// The mouse seen from the top and from the left side, and the twelve button hot spots.
//
// Everything is drawn in main-window coordinates: the top view picture is placed at (382, 36) and
// the side view at (285, 144), and each hot-spot image is placed with its top-left corner at the
// point the window draws it. Each button is drawn once as a shape in window coordinates; the
// pictures are cut out of those layers, so a hot spot always lies exactly over its button.
#include "art_style.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace art {
namespace {

// Both view layers are full-window images, so button shapes written in window coordinates draw
// without any offset, and each picture is then cut out with copy().
constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 640;

// Where the window draws the pictures.
const QRect kTopPicture(382, 36, 240, 410);
// Covers x 285..714 and y 144..363, which holds the side body (x 316..712), its blurred floor
// shadow and the cable fading out at x 286.
const QRect kSidePicture(285, 144, 430, 220);

// One clickable button. Its image starts at origin and runs to the shape's bounding box plus the
// glow margin, so only the part of the shape right of and below origin ends up in the image.
struct HotSpot {
  const char* name;   // file stem, e.g. "Front/F-1"
  QPoint origin;      // where the window draws the image
  QPainterPath shape; // the button, window coordinates
};

// Takes two corners instead of a size: Pill(390, 192, 404, 229, 6) becomes a 14 x 37 rectangle at
// (390, 192) with radius 6.
QPainterPath Pill(qreal x0, qreal y0, qreal x1, qreal y1, qreal radius) {
  return RoundedRect(QRectF(x0, y0, x1 - x0, y1 - y0), radius);
}

// ---- Top view ---------------------------------------------------------------------------------

QPainterPath TopBody() {
  // Outline of the top view in window coordinates, mirrored about x = 501 from y 84 to 438. The
  // three top buttons are cut from it, so they follow its edge exactly.
  QPainterPath body;
  body.moveTo(501, 84);
  body.cubicTo(462, 84, 420, 90, 406, 110);
  body.cubicTo(392, 132, 387, 172, 385, 222);
  body.cubicTo(383, 292, 393, 348, 420, 394);
  body.cubicTo(442, 428, 470, 438, 501, 438);
  body.cubicTo(533, 438, 562, 428, 582, 396);
  body.cubicTo(603, 356, 609, 292, 607, 224);
  body.cubicTo(605, 170, 602, 130, 594, 110);
  body.cubicTo(582, 90, 540, 84, 501, 84);
  body.closeSubpath();
  return body;
}

// The first point starts the path, every later point adds a straight edge, and the path is closed
// back to the start.
QPainterPath Polygon(std::initializer_list<QPointF> points) {
  QPainterPath path;
  bool first = true;
  for (const QPointF& pt : points) {
    if (first) {
      path.moveTo(pt);
      first = false;
    } else {
      path.lineTo(pt);
    }
  }
  path.closeSubpath();
  return path;
}

// The cut's right edge at x 461 stops one pixel short of the ridge, which starts at 462. The curve
// from (461, 244) to (406, 182) shapes the button's rear edge; outside the cut, the body clips the
// shape.
QPainterPath TopLeftButton(const QPainterPath& body) {
  QPainterPath cut;
  cut.moveTo(340, 60);
  cut.lineTo(461, 60);
  cut.lineTo(461, 244);
  cut.cubicTo(438, 236, 414, 210, 406, 182);
  cut.lineTo(340, 182);
  cut.closeSubpath();
  return body.intersected(cut);
}

// Mirrors the left button: the cut starts at x 541, one pixel past the ridge's right edge at 540.
QPainterPath TopRightButton(const QPainterPath& body) {
  QPainterPath cut;
  cut.moveTo(541, 60);
  cut.lineTo(660, 60);
  cut.lineTo(660, 230);
  cut.lineTo(612, 230);
  cut.cubicTo(590, 238, 565, 245, 541, 246);
  cut.closeSubpath();
  return body.intersected(cut);
}

// Centre strip between the two main buttons, from x 462 to 540. It ends in a rounded tail near y
// 308, and its top is clipped to the body.
QPainterPath TopRidge(const QPainterPath& body) {
  QPainterPath cut;
  cut.moveTo(462, 60);
  cut.lineTo(540, 60);
  cut.lineTo(540, 246);
  cut.cubicTo(540, 280, 525, 305, 501, 308);
  cut.cubicTo(477, 305, 462, 280, 462, 246);
  cut.closeSubpath();
  return body.intersected(cut);
}

// The wheel rectangle serves both to draw the wheel and as the F-3 hot spot, so the two always
// match. The slot is 4 px wider on each side and about 7 px longer at each end, which leaves a
// dark recess around the wheel.
const QRectF kWheel(493, 160, 16, 46);
const QRectF kWheelSlot(489, 153, 24, 60);

// Built anew on each call from TopBody(). F-1 and F-2 are body cut-outs, and F-3 to F-7 are pills.
// TopViewLayer picks F-4 to F-7 by name to draw them as keys.
std::vector<HotSpot> TopHotSpots() {
  const QPainterPath body = TopBody();
  return {
      {"Front/F-1", {362, 82}, TopLeftButton(body)},
      {"Front/F-2", {540, 82}, TopRightButton(body)},
      {"Front/F-3", {492, 159}, Pill(kWheel.left(), kWheel.top(), kWheel.right(), kWheel.bottom(), 7)},
      {"Front/F-4", {358, 165}, Pill(390, 192, 404, 229, 6)},
      {"Front/F-5", {503, 176}, Pill(517, 179, 533, 213, 6)},
      {"Front/F-6", {356, 226}, Pill(388, 235, 402, 272, 6)},
      {"Front/F-7", {492, 250}, Pill(493, 252, 509, 278, 7)},
  };
}

// Radial fill from light_from. Beyond radius the gradient pads with the dark colour, so far parts
// of a large shape stay uniformly dark.
void ShadeShell(QPainter& p, const QPainterPath& shape, const QColor& light, const QColor& dark,
                QPointF light_from, qreal radius) {
  QRadialGradient g(light_from, radius);
  g.setColorAt(0.0, light);
  g.setColorAt(1.0, dark);
  p.fillPath(shape, g);
}

// A dark 2.2 px line on the outline plus a faint light copy shifted (0.6, 0.9) down-right gives an
// engraved seam. save/restore undoes the translation and pen for the caller.
void Groove(QPainter& p, const QPainterPath& shape) {
  p.save();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0, 0, 0, 235), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(shape);
  p.setPen(QPen(QColor(120, 120, 132, 70), 0.8));
  p.translate(0.6, 0.9);
  p.drawPath(shape);
  p.restore();
}

// Must be drawn before the body shell, which covers the cable's start and the lower part of the
// strain relief (y 84..88).
void DrawCableTop(QPainter& p) {
  QPainterPath cable;
  cable.moveTo(501, 80);
  cable.cubicTo(501, 62, 514, 56, 518, 44);
  cable.cubicTo(520, 40, 520, 36, 520, 30);
  // Fade the cable out towards the picture's upper edge.
  QLinearGradient fade(0, 80, 0, 36);
  // The fade runs from y 80 to 36, so the cable is fully transparent from the picture's top edge
  // (y 36) upward, though the path goes on to y 30.
  fade.setColorAt(0.0, QColor(34, 34, 38));
  fade.setColorAt(0.75, QColor(34, 34, 38, 220));
  fade.setColorAt(1.0, QColor(34, 34, 38, 0));
  p.setPen(QPen(QBrush(fade), 6.5, Qt::SolidLine, Qt::FlatCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(cable);
  QLinearGradient braid(0, 80, 0, 36);
  braid.setColorAt(0.0, QColor(120, 40, 38, 200));
  braid.setColorAt(1.0, QColor(120, 40, 38, 0));
  p.setPen(QPen(QBrush(braid), 1.2, Qt::DashLine, Qt::FlatCap));
  p.drawPath(cable);
  // Strain relief.
  QLinearGradient relief(494, 0, 508, 0);
  relief.setColorAt(0, QColor(20, 20, 23));
  relief.setColorAt(0.5, QColor(64, 64, 72));
  relief.setColorAt(1, QColor(18, 18, 21));
  p.setPen(QPen(kEdgeDark, 1));
  p.setBrush(relief);
  p.drawPath(Pill(495, 70, 507, 88, 3));
}

// Later steps overdraw earlier ones, in this order: shadow, cable, shell, palm, button shells,
// streaks, light bars, wheel, lamps, small keys, seams, emblem, rim. Reordering changes what hides
// what.
QImage TopViewLayer() {
  QImage layer = NewImage(kWindowWidth, kWindowHeight, true);
  const QPainterPath body = TopBody();

  // Soft shadow under the body.
  {
    // The shadow goes on its own image so Blur can work on it alone. s.end() finishes painting
    // before the blur, and the block's painter on layer is destroyed before the next one opens on
    // the same image.
    QImage shadow = NewImage(kWindowWidth, kWindowHeight, true);
    QPainter s(&shadow);
    s.setRenderHint(QPainter::Antialiasing);
    s.translate(4, 7);
    s.fillPath(body, QColor(0, 0, 0, 200));
    s.end();
    Blur(shadow, 10);
    QPainter p(&layer);
    p.drawImage(0, 0, shadow);
  }

  QPainter p(&layer);
  p.setRenderHint(QPainter::Antialiasing);
  DrawCableTop(p);

  // Body shell.
  ShadeShell(p, body, QColor(58, 58, 66), QColor(16, 16, 19), QPointF(470, 170), 300);
  // Palm grip: a slightly different, grainier zone at the rear.
  {
    // The palm is the body below y 290. It darkens toward y 437 and gets a faint hatch of parallel
    // lines, each dropping 150 px while shifting 64 px left, clipped to the palm.
    QPainterPath palm = body.intersected(Polygon({{300, 290}, {700, 290}, {700, 460}, {300, 460}}));
    QLinearGradient g(0, 290, 0, 437);
    g.setColorAt(0, QColor(0, 0, 0, 0));
    g.setColorAt(1, QColor(0, 0, 0, 90));
    p.fillPath(palm, g);
    p.save();
    p.setClipPath(palm);
    QLinearGradient hatch(0, 290, 0, 440);
    hatch.setColorAt(0, QColor(255, 255, 255, 0));
    hatch.setColorAt(1, QColor(255, 255, 255, 13));
    p.setPen(QPen(QBrush(hatch), 1));
    for (int x = 360; x < 700; x += 4) p.drawLine(QPointF(x, 290), QPointF(x - 64, 440));
    p.restore();
  }

  const QPainterPath left = TopLeftButton(body);
  const QPainterPath right = TopRightButton(body);
  const QPainterPath ridge = TopRidge(body);
  ShadeShell(p, left, QColor(70, 70, 79), QColor(26, 26, 30), QPointF(430, 120), 170);
  ShadeShell(p, right, QColor(66, 66, 75), QColor(24, 24, 28), QPointF(565, 120), 160);
  ShadeShell(p, ridge, QColor(38, 38, 44), QColor(14, 14, 17), QPointF(501, 150), 170);

  // Specular streaks along the main buttons.
  p.save();
  // Clipping to the two main buttons keeps the wide streaks off the ridge and the body.
  p.setClipPath(left.united(right));
  QLinearGradient streak(0, 90, 0, 240);
  streak.setColorAt(0, QColor(255, 255, 255, 46));
  streak.setColorAt(1, QColor(255, 255, 255, 0));
  p.setPen(QPen(QBrush(streak), 10, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(425, 98), QPointF(428, 235));
  p.drawLine(QPointF(577, 98), QPointF(574, 228));
  p.restore();

  // Red light bars along the ridge.
  {
    // Two separate subpaths at x 466 and 536, just inside the ridge's edges at 462 and 540, so one
    // Glow call lights both bars.
    QPainterPath bars;
    bars.moveTo(466, 96);
    bars.lineTo(466, 240);
    bars.moveTo(536, 96);
    bars.lineTo(536, 240);
    Glow(p, bars, kRedGlow, 4, 120);
    p.setPen(QPen(QColor(255, 120, 100), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(bars);
  }

  // Wheel slot and wheel.
  p.setPen(Qt::NoPen);
  // The slot is filled in near-black before the wheel goes over it, so only the margin around the
  // wheel shows.
  p.setBrush(QColor(4, 4, 5));
  p.drawPath(Pill(kWheelSlot.left(), kWheelSlot.top(), kWheelSlot.right(), kWheelSlot.bottom(), 9));
  {
    QLinearGradient g(kWheel.left(), 0, kWheel.right(), 0);
    g.setColorAt(0.0, QColor(18, 18, 20));
    g.setColorAt(0.45, QColor(92, 92, 100));
    g.setColorAt(1.0, QColor(16, 16, 18));
    p.setBrush(g);
    p.drawPath(Pill(kWheel.left(), kWheel.top(), kWheel.right(), kWheel.bottom(), 7));
    p.setPen(QPen(QColor(0, 0, 0, 160), 1));
    // Dark grip lines every 3 px from y 164 to 202, kept 2 px inside the wheel's sides.
    for (int y = 164; y < 204; y += 3) {
      p.drawLine(QPointF(kWheel.left() + 2, y), QPointF(kWheel.right() - 2, y));
    }
    // A red ring in the wheel's middle.
    p.setPen(QPen(kRedBright, 1.5));
    p.drawLine(QPointF(kWheel.left() + 1.5, 183), QPointF(kWheel.right() - 1.5, 183));
  }

  // DPI stage lamps left of the wheel (part of the shell, not a button).
  for (int i = 0; i < 4; ++i) {
    // Lamps sit at y 183, 191, 199 and 207. Only the first two (i < 2) get the lit red gradient;
    // the rest are grey.
    const QPointF c(477, 183 + i * 8);
    QRadialGradient lamp(c, 3.2);
    lamp.setColorAt(0, i < 2 ? QColor(255, 170, 150) : QColor(90, 90, 98));
    lamp.setColorAt(1, i < 2 ? kRed : QColor(28, 28, 32));
    p.setBrush(lamp);
    p.setPen(QPen(QColor(0, 0, 0, 200), 0.8));
    p.drawEllipse(c, 2.6, 2.6);
  }

  // Small buttons: drawn as raised keys.
  const auto hot = TopHotSpots();
  // Only F-4 to F-7 are drawn as keys here. F-1 and F-2 were already shaded as shell parts, and
  // F-3 is the wheel drawn above.
  for (const HotSpot& h : hot) {
    const QString name = QString::fromLatin1(h.name);
    if (name.endsWith("F-4") || name.endsWith("F-5") || name.endsWith("F-6") || name.endsWith("F-7")) {
      const QRectF b = h.shape.boundingRect();
      p.setPen(QPen(QColor(2, 2, 3), 1.2));
      QLinearGradient g(b.topLeft(), b.bottomRight());
      g.setColorAt(0, QColor(92, 92, 104));
      g.setColorAt(1, QColor(34, 34, 40));
      p.setBrush(g);
      p.drawPath(h.shape);
      p.setPen(QPen(QColor(255, 255, 255, 40), 1));
      p.drawLine(QPointF(b.left() + 3, b.top() + 2.5), QPointF(b.right() - 3, b.top() + 2.5));
    }
  }

  // Seams between the shell parts.
  Groove(p, left);
  Groove(p, right);

  // Emblem on the palm.
  {
    const QPointF c(501, 372);
    p.setPen(QPen(QColor(150, 40, 36, 200), 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 13, 13);
    p.setPen(QPen(QColor(150, 40, 36, 200), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(6, 6), c + QPointF(14, 14));
  }

  // Rim light on the outline.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(150, 150, 165, 70), 1.2));
  p.drawPath(body);
  p.setPen(QPen(QColor(0, 0, 0, 220), 1.0));
  // The dark outline is offset 0.7 px down-right beneath the light one. No restore is needed,
  // because the painter is destroyed on return.
  p.translate(0.7, 0.7);
  p.drawPath(body);
  return layer;
}

// ---- Side view --------------------------------------------------------------------------------

QPainterPath SideBody() {
  // Side outline, nose left at about x 316 and rear right at about 712, top near y 188 and base at
  // y 334.
  QPainterPath body;
  body.moveTo(336, 334);
  body.cubicTo(318, 334, 316, 300, 330, 288);
  body.cubicTo(380, 258, 470, 214, 560, 198);
  body.cubicTo(620, 188, 672, 200, 694, 236);
  body.cubicTo(712, 268, 708, 318, 684, 334);
  body.closeSubpath();
  return body;
}

// Origins sit above or left of their pills, e.g. S-8's image starts at y 146 while its pill begins
// at y 241, so most of that image is transparent.
std::vector<HotSpot> SideHotSpots() {
  return {
      {"Side/S-8", {465, 146}, Pill(470, 241, 525, 259, 8)},
      {"Side/S-9", {500, 272}, Pill(506, 280, 548, 296, 7)},
      {"Side/S-10", {530, 145}, Pill(531, 232, 560, 250, 8)},
      {"Side/S-11", {565, 145}, Pill(566, 227, 600, 245, 8)},
      {"Side/S-12", {585, 300}, Pill(592, 303, 640, 317, 7)},
  };
}

QImage SideViewLayer() {
  QImage layer = NewImage(kWindowWidth, kWindowHeight, true);
  const QPainterPath body = SideBody();
  {
    QImage shadow = NewImage(kWindowWidth, kWindowHeight, true);
    QPainter s(&shadow);
    s.setRenderHint(QPainter::Antialiasing);
    s.setBrush(QColor(0, 0, 0, 210));
    s.setPen(Qt::NoPen);
    // A flat ellipse along the base, blurred, makes the contact shadow instead of an offset copy
    // of the body.
    s.drawEllipse(QRectF(330, 326, 370, 18));
    s.end();
    Blur(shadow, 8);
    QPainter p(&layer);
    p.drawImage(0, 0, shadow);
  }
  QPainter p(&layer);
  p.setRenderHint(QPainter::Antialiasing);

  // Cable leaving the nose to the left, fading out at the picture's edge.
  {
    QPainterPath cable;
    cable.moveTo(322, 306);
    cable.cubicTo(306, 308, 298, 300, 286, 288);
    // The fade runs right to left from the nose (x 322) to x 286, so the cable disappears at the
    // picture's left edge (285).
    QLinearGradient fade(322, 0, 286, 0);
    fade.setColorAt(0, QColor(34, 34, 38));
    fade.setColorAt(1, QColor(34, 34, 38, 0));
    p.setPen(QPen(QBrush(fade), 6.5, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(cable);
    p.setPen(QPen(kEdgeDark, 1));
    QLinearGradient relief(0, 299, 0, 313);
    relief.setColorAt(0, QColor(64, 64, 72));
    relief.setColorAt(1, QColor(18, 18, 21));
    p.setBrush(relief);
    p.drawPath(Pill(314, 300, 330, 312, 3));
  }

  // Shell with the light from above.
  {
    QLinearGradient g(0, 190, 0, 334);
    g.setColorAt(0.0, QColor(66, 66, 75));
    g.setColorAt(0.35, QColor(38, 38, 44));
    g.setColorAt(1.0, QColor(14, 14, 17));
    p.fillPath(body, g);
  }
  // Top shell (the main buttons seen edge-on) separated from the flank by a seam.
  QPainterPath seam;
  seam.moveTo(328, 300);
  seam.cubicTo(380, 272, 470, 230, 560, 214);
  seam.cubicTo(615, 205, 662, 214, 690, 244);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0, 0, 0, 220), 2.0));
  p.drawPath(seam);
  p.setPen(QPen(QColor(120, 120, 132, 60), 0.8));
  p.drawPath(seam.translated(0, 1.2));
  // Button split on the top shell.
  p.setPen(QPen(QColor(0, 0, 0, 200), 1.6));
  p.drawLine(QPointF(556, 199), QPointF(552, 215));

  // The wheel peeking over the top.
  {
    p.save();
    QPainterPath outside;
    outside.addRect(QRectF(380, 180, 100, 120));
    // Clipping to a box minus the body shows only the part of the wheel that rises above the
    // shell's outline.
    p.setClipPath(outside.subtracted(body));
    QRadialGradient g(QPointF(420, 252), 15);
    g.setColorAt(0.0, QColor(96, 96, 104));
    g.setColorAt(1.0, QColor(24, 24, 27));
    p.setBrush(g);
    p.setPen(QPen(kEdgeDark, 1));
    p.drawEllipse(QPointF(420, 254), 15, 15);
    p.setPen(QPen(QColor(0, 0, 0, 150), 1));
    // Eleven ticks from 200° to 340° in 14° steps. With y pointing down these angles give negative
    // sines, so the ticks sit on the wheel's upper arc, the visible part.
    for (int a = 200; a <= 340; a += 14) {
      const double r = a * M_PI / 180.0;
      p.drawLine(QPointF(420 + 11 * std::cos(r), 254 + 11 * std::sin(r)),
                 QPointF(420 + 15 * std::cos(r), 254 + 15 * std::sin(r)));
    }
    p.restore();
  }

  // Rubber thumb grip: fine diagonal hatch on the lower flank.
  {
    // The grip is the lower flank under a sloped top edge from (400, 262) to (660, 236), clipped
    // to the body.
    QPainterPath grip = body.intersected(Polygon({{400, 262}, {660, 236}, {672, 326}, {400, 326}}));
    p.save();
    p.setClipPath(grip);
    QLinearGradient shade(400, 0, 470, 0);
    shade.setColorAt(0, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 60));
    p.fillPath(grip, shade);
    QLinearGradient hatch(400, 0, 480, 0);
    hatch.setColorAt(0, QColor(255, 255, 255, 0));
    hatch.setColorAt(1, QColor(255, 255, 255, 14));
    p.setPen(QPen(QBrush(hatch), 1));
    // Each hatch line climbs 90 px while moving 40 px right. The clip limits it to the grip, and x
    // starts left of 400 so the slanted lines still cover the grip's left end.
    for (int x = 380; x < 720; x += 4) p.drawLine(QPointF(x, 326), QPointF(x + 40, 236));
    p.restore();
  }

  // Red light strip along the base.
  {
    QPainterPath strip;
    strip.moveTo(352, 328);
    strip.lineTo(676, 328);
    Glow(p, strip, kRedGlow, 4, 110);
    p.setPen(QPen(QColor(255, 120, 100), 1.3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(strip);
  }

  // Side buttons as raised keys.
  for (const HotSpot& h : SideHotSpots()) {
    // Unlike the top view, every side hot spot is drawn as a raised key, with a vertical gradient
    // and a highlight 2.5 px below its top.
    const QRectF b = h.shape.boundingRect();
    QLinearGradient g(b.topLeft(), b.bottomLeft());
    g.setColorAt(0, QColor(84, 84, 94));
    g.setColorAt(1, QColor(26, 26, 30));
    p.setBrush(g);
    p.setPen(QPen(QColor(2, 2, 3), 1.2));
    p.drawPath(h.shape);
    p.setPen(QPen(QColor(255, 255, 255, 44), 1));
    p.drawLine(QPointF(b.left() + 4, b.top() + 2.5), QPointF(b.right() - 4, b.top() + 2.5));
  }

  // Glide feet.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(8, 8, 9));
  p.drawRect(QRectF(352, 333, 60, 3));
  p.drawRect(QRectF(600, 333, 70, 3));

  // Rim light.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(160, 160, 175, 80), 1.2));
  p.drawPath(body);
  return layer;
}

// ---- Hot spots ---------------------------------------------------------------------------------

constexpr int kGlow = 6;

// The part of the window a hot-spot image covers: from its origin to just past the button's glow.
QRect HotSpotRect(const HotSpot& h) {
  // Example for F-4: the pill (390, 192, 14 x 37) aligns to right 403 and bottom 228, so the area
  // runs from (358, 165) to (410, 235), 53 x 71 pixels.
  const QRect b = h.shape.boundingRect().toAlignedRect();
  return QRect(h.origin, QPoint(b.right() + kGlow + 1, b.bottom() + kGlow + 1));
}

// Translating by the area's top-left maps window-coordinate shapes into the small image, so its
// pixels line up with the view picture when the window draws it at origin.
QImage HotSpotImage(const HotSpot& h, const QPainterPath& body, bool over) {
  const QRect area = HotSpotRect(h);
  QImage image = NewImage(area.width(), area.height(), true);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(-area.topLeft());
  if (over) {
    // Lit: the button glows red; the glow stays on the mouse's shell.
    p.save();
    // Clipping to the view's body keeps the red glow off the background around the mouse.
    p.setClipPath(body);
    Glow(p, h.shape, kRedGlow, kGlow, 150);
    p.restore();
    const QRectF b = h.shape.boundingRect();
    QLinearGradient g(b.topLeft(), b.bottomLeft());
    g.setColorAt(0, QColor(235, 70, 56, 170));
    g.setColorAt(1, QColor(150, 28, 26, 150));
    p.fillPath(h.shape, g);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 150, 130), 1.4));
    p.drawPath(h.shape);
  } else {
    // Idle: a thin cool rim marks the button as something to click.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(190, 190, 210, 80), 1.0));
    p.drawPath(h.shape);
    // The rim is drawn before the clip is set, so it stays whole. The copy shifted 1 px down is
    // clipped to the shape, leaving only an inner highlight.
    QPainterPath inner = h.shape.translated(0, 1);
    p.setClipPath(h.shape);
    p.setPen(QPen(QColor(255, 255, 255, 26), 1.0));
    p.drawPath(inner);
  }
  return image;
}

}  // namespace

// Both views are rendered at window size and cut to their picture rectangles. Each hot spot gets
// an idle "-normal" and a lit "-over" image under its name stem.
void DrawMouseArt(Writer& out) {
  out.Save(TopViewLayer().copy(kTopPicture), QStringLiteral("Mouse/Front/MouseFront.png"), true);
  out.Save(SideViewLayer().copy(kSidePicture), QStringLiteral("Mouse/Side/MouseSide.png"), true);
  auto save_spots = [&](const std::vector<HotSpot>& spots, const QPainterPath& body) {
    for (const HotSpot& h : spots) {
      const QString stem = QStringLiteral("Mouse/") + QString::fromLatin1(h.name);
      out.Save(HotSpotImage(h, body, false), stem + QStringLiteral("-normal.png"), true);
      out.Save(HotSpotImage(h, body, true), stem + QStringLiteral("-over.png"), true);
    }
  };
  // Each view's spots get their own view's body for the glow clip, and the side spots must not use
  // the top body.
  save_spots(TopHotSpots(), TopBody());
  save_spots(SideHotSpots(), SideBody());
}

}  // namespace art
