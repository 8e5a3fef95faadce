#pragma once
// Reading skin files and decoding them into the pictures drawing uses: the file's bytes with the
// identity of exactly the version read, PNG decoding (the plain reader for the generator's files,
// the toolkit's reader for any other), premultiplication, keeping only the parts of a picture
// that can show, and a picture composed over the opaque one under it. No caching here
// (skin/skin_cache.h).
#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <cstdint>
#include <filesystem>
#include <sys/stat.h>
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

FileIdentity IdentityOf(const struct stat& st);

// Reads the file and reports the identity of exactly the version that was read; false when it
// is missing or not a regular file.
bool ReadSkinFile(const std::filesystem::path& path, QByteArray* bytes, FileIdentity* identity);

// A decoded skin file as drawing uses it: premultiplied when the file has alpha, opaque RGB32
// otherwise. A partial decode keeps only the rectangles of `kept` (image coordinates), each as an
// image of its own, and no whole image. `clear` is where the picture is known to be wholly
// transparent (image coordinates): drawing those pixels changes nothing, so no decode keeps them.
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
  QRegion Needed(const QRegion* want) const;
  // The rectangle around every pixel drawing can change (all of a whole decode's picture).
  QRect VisibleRect() const { return partial ? kept.boundingRect() : QRect(QPoint(), size); }
  // Whether this decode holds every pixel of `want` that drawing needs.
  bool Holds(const QRegion* want) const { return !partial || Needed(want).subtracted(kept).isEmpty(); }
  // The same pixels kept only in `region` (which it must hold), cut into new parts.
  Decoded CutTo(const QRegion& region) const;
  // The parts to draw: a whole decode as one part at the origin.
  std::vector<Part> Parts() const { return partial ? parts : std::vector<Part>{{QPoint(), image}}; }
  std::size_t Bytes() const;
};

// PNG bytes in the straight-alpha (Format_ARGB32) or opaque (Format_RGB32) layout: the plain
// reader when it takes the file, else the toolkit's reader (not while OwnSkinReadersOnly lives on
// this thread). A null image when neither can read it.
QImage DecodeStraight(const QByteArray& bytes, bool* has_alpha);

// The picture drawing uses. With `keep`, only those pixels are kept (and, for a plain file, only
// they are widened to 32 bits); otherwise the whole picture, less wide transparent margins.
bool DecodeForDrawing(const QByteArray& bytes, Decoded* out, const QRegion* keep = nullptr);

// `picture` composed over the opaque `ground` (the picture placed at `offset` in ground's
// coordinates), for the rectangle around the picture's visible pixels: one opaque part, at that
// rectangle's place in the picture's coordinates, blended with the toolkit's arithmetic, as the
// two drawn on a window would be. False when `ground` has alpha or does not hold every pixel
// under that rectangle.
bool ComposeOver(Decoded picture, const Decoded& ground, QPoint offset, Decoded* out);

}  // namespace qm
