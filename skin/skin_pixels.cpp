/*
 * Pixel loops behind skin drawing: they premultiply straight-alpha pixels with floor rounding,
 * find a premultiplied picture's visible bounds, and put one 32-bit image onto another. That last
 * step either blends source-over with one of two rounding rules or copies opaquely. Every writer
 * first clips the placed source to the target, and optionally to a `within` rectangle, through
 * Clip, which gives matching source and target offsets and a span. The loops then walk only that
 * span, row by row. BlendPremultiplied and CopyOpaque convert targets in other formats through
 * PrepareTarget; BlendAsToolkit does not.
 */
#include "skin/skin_pixels.h"

#include "skin/skin_image.h"

#include <algorithm>
#include <cstdint>

namespace qm {
namespace {

// Round(x / 255) for 0 <= x <= 255 * 255, without a division.
inline std::uint32_t Div255Round(std::uint32_t x) {
  // Worked example: x = 32640 (255 * 128) becomes 32768, then (32768 + 128) >> 8 = 128. x = 127
  // gives 0, since 127/255 rounds down.
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// The rectangle of `source` placed at (x, y) that falls inside `target`, as source offsets.
struct Span {
  int sx = 0, sy = 0, dx = 0, dy = 0, w = 0, h = 0;
};

bool Clip(const QImage& target, const QImage& source, int x, int y, Span* span,
          const QRect& within = QRect()) {
  // A null `within` means the whole target. The bottom and right edges get + 1 because QRect's
  // right and bottom are inclusive. For a 100-wide target and a 30-wide source at x = -10: left 0,
  // right 20, sx 10, w 20.
  const QRect bounds = within.isNull() ? target.rect() : within.intersected(target.rect());
  const int left = std::max(x, bounds.left()), top = std::max(y, bounds.top());
  const int right = std::min(x + source.width(), bounds.right() + 1);
  const int bottom = std::min(y + source.height(), bounds.bottom() + 1);
  if (right <= left || bottom <= top) return false;
  *span = Span{left - x, top - y, left, top, right - left, bottom - top};
  return true;
}

// The toolkit's x * a / 255 for one channel.
inline std::uint32_t ToolkitByteMul(std::uint32_t x, std::uint32_t a) {
  // Example: x = 255 and a = 128 give t = 32640, and (32640 + 127 + 128) >> 8 = 128.
  const std::uint32_t t = x * a;
  return (t + (t >> 8) + 0x80) >> 8;
}

void PrepareTarget(QImage& target) {
  if (target.format() != QImage::Format_RGB32 &&
      target.format() != QImage::Format_ARGB32_Premultiplied) {
    target.convertTo(QImage::Format_ARGB32_Premultiplied);
  }
}

}  // namespace

void PremultiplyFloorInPlace(QImage& image) {
  for (int row = 0; row < image.height(); ++row) {
    auto* p = reinterpret_cast<std::uint32_t*>(image.scanLine(row));
    for (int col = 0; col < image.width(); ++col) {
      const std::uint32_t v = p[col];
      const std::uint32_t a = v >> 24;
      // Opaque pixels need no change. Otherwise each channel is floored: a channel of 200 at alpha
      // 128 gives 25600 / 255 = 100.
      if (a == 255) continue;
      const std::uint32_t r = ((v >> 16) & 0xFF) * a / 255;
      const std::uint32_t g = ((v >> 8) & 0xFF) * a / 255;
      const std::uint32_t b = (v & 0xFF) * a / 255;
      p[col] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  // The pixels now are premultiplied; relabel them without letting Qt convert them again.
  image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
}

QRect VisibleBounds(const QImage& image) {
  // The bounds start inverted; right staying -1 means no row held a visible pixel.
  int left = image.width(), right = -1, top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    int first = 0;
    while (first < image.width() && row[first] == 0) ++first;
    if (first == image.width()) continue;
    int last = image.width() - 1;
    while (row[last] == 0) --last;
    left = std::min(left, first);
    right = std::max(right, last);
    top = std::min(top, y);
    bottom = y;
  }
  // The two-point QRect constructor is inclusive, so a single visible pixel gives a 1x1 rectangle.
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

void BlendAsToolkit(QImage& target, const QImage& premultiplied, int x, int y) {
  BlendAsToolkit(target, premultiplied, x, y, target.rect());
}

void BlendAsToolkit(QImage& target, const QImage& premultiplied, int x, int y,
                    const QRect& within) {
  Span s;
  // An empty `within` draws nothing. There is no PrepareTarget here, so the target must already be
  // Format_RGB32 or premultiplied.
  if (within.isEmpty() || !Clip(target, premultiplied, x, y, &s, within)) return;
  for (int row = 0; row < s.h; ++row) {
    const auto* in = reinterpret_cast<const std::uint32_t*>(premultiplied.constScanLine(s.sy + row)) + s.sx;
    auto* dst = reinterpret_cast<std::uint32_t*>(target.scanLine(s.dy + row)) + s.dx;
    for (int col = 0; col < s.w; ++col) {
      const std::uint32_t v = in[col];
      // `inv` is how much of the destination shows through: 255 minus the source alpha.
      const std::uint32_t inv = 255 - (v >> 24);
      const std::uint32_t d = dst[col];
      const std::uint32_t r = ((v >> 16) & 0xFF) + ToolkitByteMul((d >> 16) & 0xFF, inv);
      const std::uint32_t g = ((v >> 8) & 0xFF) + ToolkitByteMul((d >> 8) & 0xFF, inv);
      const std::uint32_t b = (v & 0xFF) + ToolkitByteMul(d & 0xFF, inv);
      // 255 on an opaque target, whose alpha is 255 throughout.
      const std::uint32_t a = (v >> 24) + ToolkitByteMul(d >> 24, inv);
      dst[col] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
}

QImage PremultiplyFloor(const QImage& straight) {
  QImage out = straight.convertToFormat(QImage::Format_ARGB32);
  PremultiplyFloorInPlace(out);
  return out;
}

void BlendPremultiplied(QImage& target, const QImage& source, int x, int y) {
  PrepareTarget(target);
  const QImage src = source.format() == QImage::Format_ARGB32_Premultiplied
                         ? source
                         : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  Span s;
  if (!Clip(target, src, x, y, &s)) return;
  const bool opaque_target = target.format() == QImage::Format_RGB32;
  for (int row = 0; row < s.h; ++row) {
    const auto* in = reinterpret_cast<const std::uint32_t*>(src.constScanLine(s.sy + row)) + s.sx;
    auto* dst = reinterpret_cast<std::uint32_t*>(target.scanLine(s.dy + row)) + s.dx;
    for (int col = 0; col < s.w; ++col) {
      const std::uint32_t v = in[col];
      const std::uint32_t a = v >> 24;
      // Only a pixel that is entirely zero is skipped. A pixel with alpha 0 but nonzero colour
      // still adds its colour.
      if (a == 0 && v == 0) continue;
      if (a == 255) {
        dst[col] = v;
        continue;
      }
      const std::uint32_t d = dst[col];
      const std::uint32_t inv = 255 - a;
      // An opaque target counts as alpha 255, and its output alpha is forced to 255. Example: a
      // source red of 100 at alpha 128 over a red of 200 gives inv 127, Div255Round(25400) = 100,
      // so red becomes 200.
      const std::uint32_t da = opaque_target ? 255 : d >> 24;
      const std::uint32_t oa = a + Div255Round(da * inv);
      const std::uint32_t r = ((v >> 16) & 0xFF) + Div255Round(((d >> 16) & 0xFF) * inv);
      const std::uint32_t g = ((v >> 8) & 0xFF) + Div255Round(((d >> 8) & 0xFF) * inv);
      const std::uint32_t b = (v & 0xFF) + Div255Round((d & 0xFF) * inv);
      dst[col] = ((opaque_target ? 255u : oa) << 24) | (r << 16) | (g << 8) | b;
    }
  }
}

void CopyOpaque(QImage& target, const QImage& source, int x, int y) {
  CopyOpaque(target, source, x, y, target.rect());
}

void CopyOpaque(QImage& target, const QImage& source, int x, int y, const QRect& within) {
  if (within.isEmpty()) return;
  PrepareTarget(target);
  // Format_ARGB32 is used as it is, so straight colours are copied without alpha applied; any
  // other format except RGB32 is converted first.
  const QImage src = source.format() == QImage::Format_RGB32 ||
                             source.format() == QImage::Format_ARGB32
                         ? source
                         : source.convertToFormat(QImage::Format_RGB32);
  Span s;
  if (!Clip(target, src, x, y, &s, within)) return;
  for (int row = 0; row < s.h; ++row) {
    const auto* in = reinterpret_cast<const std::uint32_t*>(src.constScanLine(s.sy + row)) + s.sx;
    auto* dst = reinterpret_cast<std::uint32_t*>(target.scanLine(s.dy + row)) + s.dx;
    // ORing in 0xFF000000 sets the alpha byte to 255 and leaves the colour bytes as stored.
    for (int col = 0; col < s.w; ++col) dst[col] = in[col] | 0xFF000000u;
  }
}

}  // namespace qm
