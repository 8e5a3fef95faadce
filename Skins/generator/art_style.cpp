/*
 * Supplies the drawing helpers and shared button pictures that the skin generators build on, plus
 * the Writer that stores them as PNG files. Canvases come from NewImage and are filled by
 * FillMatte or gradients. RaisedPanel and SunkenWell add bevels from 1-pixel HLine and VLine
 * strokes, drawn in a fixed order so the later edges win at the corners. Glow softens a shape with
 * stacked strokes and Blur with repeated box averages. Writer::Save carries on after a failed
 * write and only clears ok_, so the caller checks the whole run once at the end.
 */
#include "art_style.h"

#include "png_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace art {

// Opaque canvases start as kBase, so any pixel left undrawn already matches the palette.
QImage NewImage(int width, int height, bool transparent) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(transparent ? Qt::transparent : kBase);
  return image;
}

namespace {

// Small integer hash for the grain: the same picture every build.
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  // Pure unsigned integer arithmetic with wraparound, so the same coordinates and seed give the
  // same value on every run.
  std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Per-channel linear interpolation in floating point, alpha included: t 0 gives a and t 1 gives b.
QColor Mix(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                          a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

}  // namespace

void FillMatte(QPainter& p, const QRect& r, const QColor& top, const QColor& bottom, int seed) {
  if (r.isEmpty()) return;
  QImage tile(r.size(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < r.height(); ++y) {
    // Row 0 gets top and the last row gets bottom; with height 5, row 2 has t 0.5. A one-row rect
    // takes top alone and avoids dividing by zero.
    const double t = r.height() > 1 ? double(y) / (r.height() - 1) : 0.0;
    const QColor c = Mix(top, bottom, t);
    auto* line = reinterpret_cast<QRgb*>(tile.scanLine(y));
    for (int x = 0; x < r.width(); ++x) {
      // Hash modulo 5, minus 2, gives a shift of -2 to +2 for all three channels. The hash is
      // keyed on canvas coordinates rather than tile ones, so two fills with the same seed
      // continue one grain pattern across a shared edge.
      const int grain = int(Hash(x + r.x(), y + r.y(), seed) % 5) - 2;
      // Clamping stops very dark or bright colours from wrapping; qRgb writes alpha 255, so the
      // tile is opaque whatever alpha top and bottom carry.
      line[x] = qRgb(std::clamp(c.red() + grain, 0, 255), std::clamp(c.green() + grain, 0, 255),
                     std::clamp(c.blue() + grain, 0, 255));
    }
  }
  p.drawImage(r.topLeft(), tile);
}

void RaisedPanel(QPainter& p, const QRect& r, const QColor& top, const QColor& bottom) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.fillRect(r, g);
  HLine(p, r.left(), r.right(), r.top(), kEdgeLight);
  VLine(p, r.left(), r.top(), r.bottom(), QColor(kEdgeLight.red(), kEdgeLight.green(), kEdgeLight.blue(), 150));
  // The dark edges are drawn last, so the top-right and bottom-left corner pixels end up dark.
  HLine(p, r.left(), r.right(), r.bottom(), kEdgeDark);
  VLine(p, r.right(), r.top(), r.bottom(), kEdgeDark);
}

void SunkenWell(QPainter& p, const QRect& r, const QColor& fill) {
  p.fillRect(r, fill);
  HLine(p, r.left(), r.right(), r.top(), kEdgeDark);
  VLine(p, r.left(), r.top(), r.bottom(), kEdgeDark);
  // These light edges are translucent and come after the dark ones, so they blend over the dark
  // corners instead of replacing them.
  HLine(p, r.left(), r.right(), r.bottom(), QColor(kEdgeLight.red(), kEdgeLight.green(), kEdgeLight.blue(), 120));
  VLine(p, r.right(), r.top(), r.bottom(), QColor(kEdgeLight.red(), kEdgeLight.green(), kEdgeLight.blue(), 90));
}

void Frame(QPainter& p, const QRect& r, const QColor& c) {
  // Draws on the outermost pixels of r itself, because QRect's right() and bottom() are the last
  // pixels inside.
  HLine(p, r.left(), r.right(), r.top(), c);
  HLine(p, r.left(), r.right(), r.bottom(), c);
  VLine(p, r.left(), r.top(), r.bottom(), c);
  VLine(p, r.right(), r.top(), r.bottom(), c);
}

void HLine(QPainter& p, int x0, int x1, int y, const QColor& c) {
  // Both ends are inclusive: x0 3 and x1 7 fill five pixels, equal ends fill one, and a reversed
  // pair fills nothing.
  if (x1 < x0) return;
  p.fillRect(QRect(x0, y, x1 - x0 + 1, 1), c);
}

void VLine(QPainter& p, int x, int y0, int y1, const QColor& c) {
  if (y1 < y0) return;
  p.fillRect(QRect(x, y0, 1, y1 - y0 + 1), c);
}

void Glow(QPainter& p, const QPainterPath& shape, const QColor& c, int radius, int strength) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::NoBrush);
  // Strokes run from 2 × radius down to 2 in steps of 2, fainter the wider they are. With radius 4
  // and strength 100 the alphas are 20, 25, 33 and 50, and they pile up densest at the outline. A
  // radius below 1 draws nothing.
  for (int w = radius * 2; w >= 2; w -= 2) {
    QColor layer = c;
    layer.setAlpha(std::clamp(strength * 2 / (w + 2), 1, 255));
    p.setPen(QPen(layer, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(shape);
  }
  p.restore();
}

namespace {

void BoxPass(QImage& image, int radius, bool horizontal) {
  const int w = image.width(), h = image.height();
  const int lines = horizontal ? h : w, length = horizontal ? w : h;
  std::vector<int> acc(static_cast<size_t>(length) * 4);
  std::vector<QRgb> src(static_cast<size_t>(length));
  // Each row or column is copied out first, so every average reads original neighbours even though
  // results go back into the same image.
  for (int line = 0; line < lines; ++line) {
    for (int i = 0; i < length; ++i) {
      src[i] = horizontal ? reinterpret_cast<const QRgb*>(image.constScanLine(line))[i]
                          : reinterpret_cast<const QRgb*>(image.constScanLine(i))[line];
    }
    const int window = 2 * radius + 1;
    for (int i = 0; i < length; ++i) {
      int a = 0, r = 0, g = 0, b = 0;
      // Samples outside the image are skipped, but the sum is still divided by the full window, so
      // edges fade toward transparent. With radius 1, the first pixel gets two samples divided by
      // 3.
      for (int k = i - radius; k <= i + radius; ++k) {
        if (k < 0 || k >= length) continue;
        const QRgb v = src[k];
        a += qAlpha(v);
        r += qRed(v);
        g += qGreen(v);
        b += qBlue(v);
      }
      // Colour and alpha share one divisor, so no colour exceeds its alpha and the result stays
      // valid premultiplied data; integer division rounds down.
      const QRgb out = qRgba(r / window, g / window, b / window, a / window);
      if (horizontal) {
        reinterpret_cast<QRgb*>(image.scanLine(line))[i] = out;
      } else {
        reinterpret_cast<QRgb*>(image.scanLine(i))[line] = out;
      }
    }
  }
}

}  // namespace

void Blur(QImage& image, int radius) {
  if (radius <= 0) return;
  // BoxPass averages raw QRgb words, and that only blurs correctly on premultiplied data, so the
  // image is converted first.
  image.convertTo(QImage::Format_ARGB32_Premultiplied);
  // Each box uses half the radius, but at least 1: radius 6 gives boxes 7 pixels wide. Three
  // horizontal-then-vertical rounds approximate a Gaussian.
  const int box = std::max(1, radius / 2);
  for (int pass = 0; pass < 3; ++pass) {
    BoxPass(image, box, true);
    BoxPass(image, box, false);
  }
}

QFont ArtFont(int pixel_size, int weight) {
  QFont font(QStringLiteral("Liberation Sans"));
  // If the named family is missing, the style hint lets Qt pick a similar sans-serif face.
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixel_size);
  font.setWeight(static_cast<QFont::Weight>(weight));
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

QPainterPath RoundedRect(const QRectF& r, qreal radius) {
  QPainterPath path;
  path.addRoundedRect(r, radius, radius);
  return path;
}

void Writer::Save(const QImage& image, const QString& relative, bool keep_alpha) {
  const QString path = root_ + QLatin1Char('/') + relative;
  QDir().mkpath(QFileInfo(path).absolutePath());
  const QByteArray png = EncodePng(image, keep_alpha);
  QFile file(path);
  // The checks short-circuit in order: an empty encoding stops before the file is opened, so an
  // existing file is not truncated. A failed open, a short write or a failed flush also count as
  // failures.
  if (png.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(png) != png.size() || !file.flush()) {
    std::fprintf(stderr, "skin generator: cannot write %s\n", qPrintable(path));
    ok_ = false;
  }
  // The path is recorded even after a failure, so written() lists every requested file.
  written_.push_back(relative);
}

QImage TitleButtonImage(char glyph, bool over, int size) {
  QImage image = NewImage(size, size, false);
  QPainter p(&image);
  const QRect r(0, 0, size, size);
  if (over) {
    RaisedPanel(p, r, kRedBright, kRed);
  } else {
    RaisedPanel(p, r, kRaised, kPanelHigh);
  }
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink = over ? Qt::white : QColor(190, 190, 198);
  p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
  // c is the centre and d the half-length of a stroke. Size 15 gives c 7.5 and d 3.6, so the cross
  // spans 3.9 to 11.1, and the dash sits 0.6 d below the centre, at y 9.66.
  const qreal c = size / 2.0, d = size * 0.24;
  switch (glyph) {
    case 'x':
      p.drawLine(QPointF(c - d, c - d), QPointF(c + d, c + d));
      p.drawLine(QPointF(c - d, c + d), QPointF(c + d, c - d));
      break;
    case '-':
      p.drawLine(QPointF(c - d, c + d * 0.6), QPointF(c + d, c + d * 0.6));
      break;
    case '?': {
      p.setPen(ink);
      // Any glyph other than x, - or ? leaves the bare panel.
      p.setFont(ArtFont(size - 3));
      p.drawText(r.adjusted(0, 0, 0, 1), Qt::AlignCenter, QStringLiteral("?"));
      break;
    }
  }
  return image;
}

QImage CheckBoxImage(int size, bool ticked) {
  QImage image = NewImage(size, size, false);
  QPainter p(&image);
  const QRect r(0, 0, size, size);
  SunkenWell(p, r, QColor(12, 12, 14));
  Frame(p, r.adjusted(1, 1, -1, -1), ticked ? kRed : QColor(58, 58, 66));
  if (ticked) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kRedGlow, size >= 16 ? 2.2 : 1.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal s = size;
    QPainterPath tick;
    // The tick scales with size; at 16 its points are (3.84, 8.32), (6.88, 11.36) and (12.32,
    // 4.8).
    tick.moveTo(s * 0.24, s * 0.52);
    tick.lineTo(s * 0.43, s * 0.71);
    tick.lineTo(s * 0.77, s * 0.30);
    p.drawPath(tick);
  }
  return image;
}

QImage TextButtonImage(int width, int height, int state) {
  QImage image = NewImage(width, height, false);
  QPainter p(&image);
  const QRect r(0, 0, width, height);
  p.fillRect(r, kVoid);
  // The outer ring stays kVoid; every look is drawn one pixel inside it.
  const QRect face = r.adjusted(1, 1, -1, -1);
  switch (state) {
    case 0:
      RaisedPanel(p, face, QColor(50, 50, 57), QColor(32, 32, 37));
      HLine(p, face.left() + 1, face.right() - 1, face.bottom() - 1, kRedDeep);
      break;
    case 1:
      RaisedPanel(p, face, QColor(122, 40, 38), QColor(84, 30, 30));
      HLine(p, face.left() + 1, face.right() - 1, face.top() + 1, QColor(230, 110, 100, 150));
      HLine(p, face.left() + 1, face.right() - 1, face.bottom() - 1, kRedGlow);
      break;
    // Pressed inverts the bevel: darker at the top, with dark top and left edges and a bright red
    // bottom line.
    case 2: {
      QLinearGradient g(face.topLeft(), face.bottomLeft());
      g.setColorAt(0, QColor(70, 22, 22));
      g.setColorAt(1, QColor(120, 34, 32));
      p.fillRect(face, g);
      HLine(p, face.left(), face.right(), face.top(), kEdgeDark);
      VLine(p, face.left(), face.top(), face.bottom(), kEdgeDark);
      HLine(p, face.left(), face.right(), face.bottom(), kRedBright);
      break;
    }
    // Any state other than 0, 1 or 2 gets the flat disabled look.
    default:
      p.fillRect(face, QColor(30, 30, 33));
      Frame(p, face, QColor(44, 44, 48));
      break;
  }
  return image;
}

QImage LedMarkImage(int width, int height, bool lit) {
  QImage image = NewImage(width, height, true);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset puts the 1-pixel pen on pixel centres; a 10 × 10 mark gets centre (5, 5)
  // and radius 4.5.
  const QRectF r(0.5, 0.5, width - 1.0, height - 1.0);
  const qreal radius = std::min(width, height) / 2.0 - 0.5;
  const QPointF c = r.center();
  if (lit) {
    QRadialGradient g(c, radius);
    g.setColorAt(0.0, QColor(255, 200, 190));
    g.setColorAt(0.35, kRedGlow);
    g.setColorAt(0.85, kRed);
    g.setColorAt(1.0, QColor(90, 20, 20));
    p.setBrush(g);
    p.setPen(QPen(QColor(40, 8, 8), 1));
  } else {
    // The centre is shifted up and left by 0.3 radius and the reach is 1.3 radius, so the lightest
    // spot sits at the top left.
    QRadialGradient g(c - QPointF(radius * 0.3, radius * 0.3), radius * 1.3);
    g.setColorAt(0.0, QColor(70, 70, 78));
    g.setColorAt(1.0, QColor(22, 22, 26));
    p.setBrush(g);
    p.setPen(QPen(QColor(96, 96, 104), 1));
  }
  p.drawEllipse(c, radius, radius);
  return image;
}

}  // namespace art
