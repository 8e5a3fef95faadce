// Pictures built into the executable: the scroll-bar strip and the program icon.
#include "art_style.h"

#include <QFile>
#include <QSvgRenderer>

#include <cstdio>

namespace art {
namespace {

// A cell is kCell wide and kRow tall, so the strip is 117 × 48: 9 columns and 3 rows.
constexpr int kCell = 13;
constexpr int kRow = 16;

// The order matches the columns array in ScrollStrip, left to right.
enum class Part { kArrowUp, kArrowDown, kThumbV, kTrackV, kArrowLeft, kArrowRight, kThumbH, kTrackH, kCorner };

struct Look {
  QColor face, face_dark, edge, ink;
};

// Rows 1 and 2 get red faces with white ink; row 0 and any other row fall back to the grey look.
Look LookOf(int row) {
  switch (row) {
    case 1:
      return {QColor(124, 38, 36), QColor(86, 28, 28), QColor(190, 70, 60), Qt::white};
    case 2:
      return {QColor(206, 52, 46), QColor(143, 32, 32), QColor(255, 120, 100), Qt::white};
    default:
      return {QColor(58, 58, 66), QColor(40, 40, 46), QColor(76, 76, 86), QColor(190, 190, 200)};
  }
}

// Draws a filled triangle 6.4 pixels across, with its base 0.55 × 3.2 on one side of c and its tip
// 0.65 × 3.2 on the other. Any direction above 2 points right.
void ArrowGlyph(QPainter& p, QPointF c, int direction, const QColor& ink) {
  // direction: 0 up, 1 down, 2 left, 3 right
  QPainterPath a;
  const qreal s = 3.2;
  switch (direction) {
    case 0:
      a.moveTo(c.x() - s, c.y() + s * 0.55);
      a.lineTo(c.x() + s, c.y() + s * 0.55);
      a.lineTo(c.x(), c.y() - s * 0.65);
      break;
    case 1:
      a.moveTo(c.x() - s, c.y() - s * 0.55);
      a.lineTo(c.x() + s, c.y() - s * 0.55);
      a.lineTo(c.x(), c.y() + s * 0.65);
      break;
    case 2:
      a.moveTo(c.x() + s * 0.55, c.y() - s);
      a.lineTo(c.x() + s * 0.55, c.y() + s);
      a.lineTo(c.x() - s * 0.65, c.y());
      break;
    default:
      a.moveTo(c.x() - s * 0.55, c.y() - s);
      a.lineTo(c.x() - s * 0.55, c.y() + s);
      a.lineTo(c.x() + s * 0.65, c.y());
      break;
  }
  a.closeSubpath();
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // With no pen, no outline widens the triangle.
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawPath(a);
  p.restore();
}

void DrawCell(QPainter& p, QRect cell, Part part, int row) {
  const Look look = LookOf(row);
  const QColor track(12, 12, 14);
  // Every cell is first painted in the track colour, so the narrower thumbs and grooves sit on it.
  p.fillRect(cell, track);
  switch (part) {
    case Part::kArrowUp:
    case Part::kArrowDown:
    case Part::kArrowLeft:
    case Part::kArrowRight: {
      // The bar shows the top 13 x 13 of the cell in its idle look and the whole cell squeezed
      // into the arrow in the hover and pressed looks; the glyph sits where both read well.
      const QRect face = cell.adjusted(0, 0, 0, -1);
      RaisedPanel(p, face, look.face, look.face_dark);
      const int dir = part == Part::kArrowUp ? 0 : part == Part::kArrowDown ? 1 : part == Part::kArrowLeft ? 2 : 3;
      ArrowGlyph(p, QPointF(cell.left() + 6.5, cell.top() + 7.0), dir, look.ink);
      break;
    }
    case Part::kThumbV: {
      // Caps in the first and last 6 rows, the 4 rows between are tiled.
      const QRectF body(cell.left() + 2.5, cell.top() + 0.5, 8, kRow - 1);
      p.save();
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QPen(look.edge, 1));
      p.setBrush(look.face);
      p.drawRoundedRect(body, 3.5, 3.5);
      p.restore();
      // The highlight is column 4, rows 3 to 12 of the cell.
      VLine(p, cell.left() + 4, cell.top() + 3, cell.top() + kRow - 4, look.face.lighter(125));
      break;
    }
    case Part::kThumbH: {
      // This is the horizontal counterpart: 12 wide and 11 tall from y 2.5, with its highlight on
      // row 4.
      const QRectF body(cell.left() + 0.5, cell.top() + 2.5, kCell - 1, 11);
      p.save();
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QPen(look.edge, 1));
      p.setBrush(look.face);
      p.drawRoundedRect(body, 3.5, 3.5);
      p.restore();
      HLine(p, cell.left() + 3, cell.left() + kCell - 4, cell.top() + 4, look.face.lighter(125));
      break;
    }
    case Part::kTrackV:
      VLine(p, cell.left(), cell.top(), cell.bottom(), kEdgeDark);
      // Column 6 is the middle of a 13-pixel cell, so the groove is centred.
      VLine(p, cell.left() + 6, cell.top(), cell.bottom(), QColor(30, 30, 35));
      break;
    case Part::kTrackH:
      HLine(p, cell.left(), cell.right(), cell.top(), kEdgeDark);
      // Row 8 halves the 16-pixel row.
      HLine(p, cell.left(), cell.right(), cell.top() + 8, QColor(30, 30, 35));
      break;
    case Part::kCorner:
      p.fillRect(cell, QColor(20, 20, 23));
      for (int i = 0; i < 3; ++i) {
        // Three dots run along the bottom and three up the right side. At i 0 both land on the
        // same pixel, so five dots form an L with its corner 3 pixels in from the bottom-right.
        p.fillRect(QRect(cell.right() - 3 - i * 3, cell.bottom() - 3, 1, 1), QColor(90, 90, 100));
        p.fillRect(QRect(cell.right() - 3, cell.bottom() - 3 - i * 3, 1, 1), QColor(90, 90, 100));
      }
      break;
  }
}

QImage ScrollStrip() {
  QImage image = NewImage(9 * kCell, 3 * kRow, false);
  QPainter p(&image);
  const Part columns[9] = {Part::kArrowUp,   Part::kArrowDown,  Part::kThumbV, Part::kTrackV, Part::kArrowLeft,
                           Part::kArrowRight, Part::kThumbH, Part::kTrackH, Part::kCorner};
  for (int row = 0; row < 3; ++row) {
    // row picks the look and col the part.
    for (int col = 0; col < 9; ++col) DrawCell(p, QRect(col * kCell, row * kRow, kCell, kRow), columns[col], row);
  }
  return image;
}

QImage RenderSvg(const QString& file, int size) {
  QSvgRenderer svg(file);
  QImage image = NewImage(size, size, true);
  // An unreadable file is reported and gives a null image, which the caller checks with isNull.
  if (!svg.isValid()) {
    std::fprintf(stderr, "skin generator: cannot read %s\n", qPrintable(file));
    return {};
  }
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The drawing is scaled to fill the whole square.
  svg.render(&p, QRectF(0, 0, size, size));
  return image;
}

}  // namespace

void DrawBuiltinArt(Writer& resources, const QString& svg_folder) {
  resources.Save(ScrollStrip(), QStringLiteral("scrollbar_strip.png"), false);
  const QString big = svg_folder + QStringLiteral("/quellmark.svg");
  const QString small = svg_folder + QStringLiteral("/quellmark-small.svg");
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    // Sizes up to 24 use the small drawing; larger ones use the big one.
    const QImage icon = RenderSvg(size <= 24 ? small : big, size);
    if (icon.isNull()) {
      // A failed size marks the writer failed, but the remaining sizes are still rendered.
      resources.Fail();
      continue;
    }
    resources.Save(icon, QStringLiteral("icons/quellmark-%1.png").arg(size), true);
  }
  // The scalable icon for desktops that take SVG.
  const QString svg_copy = resources.root() + QStringLiteral("/icons/quellmark.svg");
  // QFile::copy will not overwrite an existing file, so any old copy is removed first. This copy
  // bypasses Save, so it is not listed in written().
  QFile::remove(svg_copy);
  if (!QFile::copy(big, svg_copy)) resources.Fail();
}

}  // namespace art
