#pragma once
// A decoded skin file as the decoded-image cache holds it, and what identifies the version of a
// file it was decoded from. Shared by the cache and the file that keeps its pictures between starts.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <cstdint>
#include <cstring>
#include <sys/types.h>
#include <vector>

namespace qm {

// What identifies one version of a file without reading it.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  std::int64_t mtime_ns = 0;
  std::int64_t ctime_ns = 0;
  bool operator==(const FileIdentity&) const = default;
  // When the file last changed, as far as its times tell.
  std::int64_t LastChange() const { return mtime_ns > ctime_ns ? mtime_ns : ctime_ns; }
};

// A decoded skin file as DrawSkinImage uses it: premultiplied when the file has alpha,
// opaque RGB32 otherwise. A partial decode keeps only the rectangles of `kept` (image
// coordinates), each as an image of its own, and no whole image. `clear` is where the picture is
// known to be wholly transparent (image coordinates): drawing those pixels changes nothing, so no
// decode keeps them.
struct Decoded {
  struct Part {
    QPoint at;
    QImage image;
  };
  QImage image;
  bool has_alpha = false;
  QSize size;
  bool partial = false;
  QRegion kept;
  std::vector<Part> parts;
  QRegion clear;

  // What of `want` (image coordinates; null: the whole image) a decode has to keep.
  QRegion Needed(const QRegion* want) const {
    const QRect all(QPoint(), size);
    return (want != nullptr ? want->intersected(all) : QRegion(all)).subtracted(clear);
  }
  // The rectangle around every pixel drawing can change (all of a whole decode's picture).
  QRect VisibleRect() const { return partial ? kept.boundingRect() : QRect(QPoint(), size); }
  // Whether this decode holds every pixel of `want` that drawing needs.
  bool Holds(const QRegion* want) const { return !partial || Needed(want).subtracted(kept).isEmpty(); }
  // The same pixels kept only in `region` (which it must hold), cut into new parts.
  Decoded CutTo(const QRegion& region) const {
    Decoded cut{QImage(), has_alpha, size, true, Needed(&region), {}, clear};
    for (const QRect& rect : cut.kept) {
      if (!partial) {
        cut.parts.push_back({rect.topLeft(), image.copy(rect)});
        continue;
      }
      QImage piece(rect.size(), has_alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
      for (const Part& part : parts) {
        const QRect common = rect.intersected(QRect(part.at, part.image.size()));
        for (int y = common.top(); y <= common.bottom(); ++y) {
          std::memcpy(piece.scanLine(y - rect.top()) + 4 * (common.left() - rect.left()),
                      part.image.constScanLine(y - part.at.y()) + 4 * (common.left() - part.at.x()),
                      4 * size_t(common.width()));
        }
      }
      cut.parts.push_back({rect.topLeft(), std::move(piece)});
    }
    return cut;
  }
};

}  // namespace qm
