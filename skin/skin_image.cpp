/*
 * Draws and loads skin PNG files through the decoded-image cache. Each function resolves its path
 * with SkinPath and asks CachedSkinPicture for a Decoded, whose parts are positioned pieces of the
 * file. For a top picture already flattened onto an opaque one, it asks CachedSkinPictureOver
 * instead. Each part then goes to DrawDecoded for a QImage target or to DrawPicture for a painter.
 * The Keep and Ahead functions call the cache only for what it does with their SkinUse mode and
 * wanted region.
 */
#include "skin/skin_image.h"

#include "base/program_folder.h"
#include "skin/skin_cache.h"
#include "skin/skin_pixels.h"

#include <QPainter>

namespace qm {
namespace {

// A picture with alpha is blended source-over from premultiplied pixels; an opaque one overwrites
// the target's pixels with alpha forced to 255.
void DrawDecoded(QImage& target, const QImage& image, bool has_alpha, int x, int y) {
  if (has_alpha) {
    BlendPremultiplied(target, image, x, y);
  } else {
    CopyOpaque(target, image, x, y);
  }
}

// Draws a decoded picture (or its `source` rectangle) at (x, y) of the painter. When the painter
// draws into a QImage with at most a translation and no clip, the pixels are exactly
// DrawDecoded's; otherwise (a widget's paint) the toolkit draws it.
void DrawPicture(QPainter& painter, const QImage& picture, bool has_alpha, int x, int y, QRect source = {}) {
  // A null source rectangle stands for the whole picture.
  if (source.isNull()) source = picture.rect();
  QPaintDevice* device = painter.device();
  const QTransform& transform = painter.deviceTransform();
  if (device != nullptr && device->devType() == QInternal::Image && !painter.hasClipping() &&
      transform.type() <= QTransform::TxTranslate) {
    // The static_cast holds because devType is QInternal::Image. Only the two formats
    // BlendPremultiplied and CopyOpaque write without converting the target are drawn directly;
    // any other format goes to QPainter.
    auto* image = static_cast<QImage*>(device);
    if (image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32_Premultiplied) {
      // The painter's translation is added because DrawDecoded writes in device coordinates. The
      // picture is copied only when a sub-rectangle is wanted.
      DrawDecoded(*image, source == picture.rect() ? picture : picture.copy(source), has_alpha,
                  x + static_cast<int>(transform.dx()), y + static_cast<int>(transform.dy()));
      return;
    }
  }
  painter.drawImage(QPoint(x, y), picture, source);
}

}  // namespace

bool DrawSkinImage(QImage& target, std::string_view path, int x, int y) {
  if (target.isNull()) return false;
  Decoded decoded;
  if (!CachedSkinPicture(SkinPath(path), &decoded)) return false;
  for (const Decoded::Part& part : decoded.Parts()) {
    DrawDecoded(target, part.image, decoded.has_alpha, x + part.at.x(), y + part.at.y());
  }
  return true;
}

bool DrawSkinImage(QPainter& painter, std::string_view path, int x, int y) {
  Decoded decoded;
  if (!CachedSkinPicture(SkinPath(path), &decoded)) return false;
  for (const Decoded::Part& part : decoded.Parts()) {
    DrawPicture(painter, part.image, decoded.has_alpha, x + part.at.x(), y + part.at.y());
  }
  return true;
}

bool DrawSkinImageShown(QPainter& painter, std::string_view path, int x, int y, const QRegion& shown) {
  // The wanted region moves into file coordinates: a shown rectangle at (100, 50) for a file drawn
  // at (100, 50) starts at (0, 0).
  const QRegion want = shown.translated(-x, -y);
  Decoded decoded;
  if (!CachedSkinPicture(SkinPath(path), &decoded, &want)) return false;
  for (const Decoded::Part& part : decoded.Parts()) {
    // Each part is drawn only where it overlaps the wanted region. For a part at (0, 40) and a
    // rectangle (5, 45, 10, 10), the source is (5, 5, 10, 10) of the part, drawn at (x + 5, y +
    // 45).
    for (const QRect& rect : want.intersected(QRect(part.at, part.image.size()))) {
      DrawPicture(painter, part.image, decoded.has_alpha, x + rect.x(), y + rect.y(), rect.translated(-part.at));
    }
  }
  return true;
}

void KeepSkinImageShown(std::string_view path, int x, int y, const QRegion& shown) {
  const QRegion want = shown.translated(-x, -y);
  Decoded decoded;
  // The result is ignored; the call is made only so the cache keeps exactly these parts.
  CachedSkinPicture(SkinPath(path), &decoded, &want, SkinUse::kKeepExactly);
}

void DecodeSkinImageAhead(std::string_view path) {
  Decoded decoded;
  CachedSkinPicture(SkinPath(path), &decoded, nullptr, SkinUse::kAhead);
}

void DecodeSkinImageAhead(std::string_view path, int x, int y, const QRegion& shown) {
  const QRegion want = shown.translated(-x, -y);
  Decoded decoded;
  CachedSkinPicture(SkinPath(path), &decoded, &want, SkinUse::kAhead);
}

QRect SkinImageOverRect(std::string_view top, QPoint top_at, std::string_view under, QPoint under_at) {
  Decoded flat;
  // The cache takes top's offset relative to under. The returned rectangle comes from the first
  // part only, and it is empty when there are no parts.
  if (!CachedSkinPictureOver(SkinPath(top), SkinPath(under), top_at - under_at, &flat) || flat.parts.empty()) {
    return {};
  }
  return QRect(top_at + flat.parts.front().at, flat.parts.front().image.size());
}

bool DrawSkinImageOver(QPainter& painter, std::string_view top, QPoint top_at, std::string_view under,
                       QPoint under_at) {
  Decoded flat;
  if (!CachedSkinPictureOver(SkinPath(top), SkinPath(under), top_at - under_at, &flat)) return false;
  for (const Decoded::Part& part : flat.parts) {
    // The flattened picture is opaque, so it is copied rather than blended.
    DrawPicture(painter, part.image, false, top_at.x() + part.at.x(), top_at.y() + part.at.y());
  }
  return true;
}

QRect SkinImageOpaqueRect(std::string_view path, int x, int y) {
  Decoded decoded;
  // kAhead lets this query decode the file into the cache when it is not there yet.
  if (!CachedSkinPicture(SkinPath(path), &decoded, nullptr, SkinUse::kAhead) || decoded.has_alpha) return {};
  return QRect(QPoint(x, y), decoded.size);
}

QSize SkinImageSize(std::string_view path) {
  Decoded decoded;
  if (!CachedSkinPicture(SkinPath(path), &decoded, nullptr, SkinUse::kAhead)) return QSize(0, 0);
  return decoded.size;
}

QImage LoadSkinBitmap(std::string_view path) {
  // A file without alpha is the same picture drawn or used as a bitmap: it comes from the cache
  // (decoded ahead at start-up, and shared, not copied).
  Decoded decoded;
  if (!CachedSkinPicture(SkinPath(path), &decoded, nullptr, SkinUse::kBitmap)) return {};
  // A file without alpha is returned straight from the cache. A file with alpha is read and
  // decoded again with straight alpha, then copied with alpha forced to 255, so that the stored
  // colours are kept unmultiplied.
  if (!decoded.has_alpha) return decoded.image;
  QByteArray bytes;
  FileIdentity identity;
  if (!ReadSkinFile(SkinPath(path), &bytes, &identity)) return {};
  bool has_alpha = false;
  QImage image = DecodeStraight(bytes, &has_alpha);
  if (image.isNull() || !has_alpha) return image;
  QImage opaque(image.size(), QImage::Format_RGB32);
  CopyOpaque(opaque, image, 0, 0);
  return opaque;
}

QImage CropBitmap(const QImage& source, int left, int top, int right, int bottom) {
  // A reversed or zero-size rectangle gives a null image.
  if (source.isNull() || right <= left || bottom <= top) return {};
  // The whole of an opaque bitmap is the bitmap itself: shared, not copied (controls that show
  // one file in several states or several controls with one file hold it once).
  if (source.format() == QImage::Format_RGB32 && left == 0 && top == 0 && right == source.width() &&
      bottom == source.height()) {
    return source;
  }
  QImage out(right - left, bottom - top, QImage::Format_RGB32);
  // The black fill is what shows where the rectangle reaches past the source. Drawing at (-left,
  // -top) puts the source's (left, top) at the output's origin.
  out.fill(0xFF000000u);
  CopyOpaque(out, source, -left, -top);
  return out;
}

}  // namespace qm
