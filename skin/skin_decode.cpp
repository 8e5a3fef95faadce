/*
 * Reads skin files and turns their PNG bytes into the Decoded pictures that drawing uses.
 * ReadSkinFile takes the identity from the open descriptor, so it describes the bytes actually
 * read. DecodeStraight tries the plain PNG reader first and falls back to the toolkit's reader,
 * unless an OwnSkinReadersOnly guard is alive on the thread; in that case the refusal is only
 * counted. DecodeForDrawing premultiplies, and with a keep region it keeps just those rectangles,
 * while CutTo and ComposeOver reshape decodes already made. The thread-local flag and counter are
 * the only shared state, and each thread has its own copy.
 */
#include "skin/skin_decode.h"

#include "base/program_folder.h"
#include "skin/plain_png.h"
#include "skin/skin_image.h"
#include "skin/skin_pixels.h"

#include <QFile>
#include <QImageReader>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace qm {
namespace {

std::int64_t Nanoseconds(const timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Set on a thread while OwnSkinReadersOnly lives there.
thread_local bool own_readers_only = false;
// Files left to the toolkit's reader on this thread while that was set.
thread_local unsigned long files_refused = 0;

}  // namespace

FileIdentity IdentityOf(const struct stat& st) {
  return FileIdentity{st.st_dev, st.st_ino, st.st_size, Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}

bool ReadSkinFile(const std::filesystem::path& path, QByteArray* bytes, FileIdentity* identity) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // fstat on the descriptor, not stat on the path, so a file replaced after the open cannot lend
  // its identity to these bytes.
  const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (ok) {
    *identity = IdentityOf(st);
    bytes->resize(static_cast<qsizetype>(st.st_size));
    qsizetype done = 0;
    while (done < bytes->size()) {
      const ssize_t n = ::read(fd, bytes->data() + done, static_cast<size_t>(bytes->size() - done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += n;
    }
    // The loop stops at end of file or on an error other than EINTR, and the buffer is trimmed to
    // what arrived, so a file that shrank after fstat still returns true with fewer bytes.
    bytes->resize(done);
  }
  ::close(fd);
  return ok;
}

QRegion Decoded::Needed(const QRegion* want) const {
  const QRect all(QPoint(), size);
  // For example, size 10x10 and want at (5,5) sized 10x10 gives the 5x5 square at (5,5), less any
  // clear pixels.
  return (want != nullptr ? want->intersected(all) : QRegion(all)).subtracted(clear);
}

Decoded Decoded::CutTo(const QRegion& region) const {
  Decoded cut{QImage(), has_alpha, size, true, Needed(&region), {}, clear};
  for (const QRect& rect : cut.kept) {
    if (!partial) {
      cut.parts.push_back({rect.topLeft(), image.copy(rect)});
      continue;
    }
    // A partial source is reassembled row by row from every held part overlapping this rectangle;
    // the factor 4 is the bytes per pixel of both 32-bit formats.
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

std::size_t Decoded::Bytes() const {
  auto bytes = static_cast<std::size_t>(image.sizeInBytes());
  for (const Part& part : parts) bytes += static_cast<std::size_t>(part.image.sizeInBytes());
  return bytes;
}

QImage DecodeStraight(const QByteArray& bytes, bool* has_alpha) {
  if (QImage image = DecodePlainPng(bytes); !image.isNull()) {
    *has_alpha = image.hasAlphaChannel();
    return image;
  }
  // Refused files are counted so that OwnSkinReadersOnly::Refused can report them.
  if (own_readers_only) {
    ++files_refused;
    return {};
  }
  QImage image = QImage::fromData(bytes, "PNG");
  if (image.isNull()) return {};
  *has_alpha = image.hasAlphaChannel();
  // Converted so both readers hand back the same two layouts.
  return image.convertToFormat(*has_alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

bool DecodeForDrawing(const QByteArray& bytes, Decoded* out, const QRegion* keep) {
  if (keep != nullptr) {
    // Only the kept rectangles of a plain file are ever widened to 32 bits.
    if (std::optional<PlainPngParts> plain = DecodePlainPngParts(bytes, *keep)) {
      *out = Decoded{QImage(), plain->has_alpha, plain->size, true,
                     keep->intersected(QRect(QPoint(), plain->size)), {}, QRegion()};
      for (PlainPngParts::Part& part : plain->parts) {
        if (out->has_alpha) PremultiplyFloorInPlace(part.image);
        out->parts.push_back({part.at, std::move(part.image)});
      }
      return true;
    }
    // Any other file is decoded whole, then cut down to `keep`.
    if (!DecodeForDrawing(bytes, out)) return false;
    *out = out->CutTo(*keep);
    return true;
  }
  bool has_alpha = false;
  QImage straight = DecodeStraight(bytes, &has_alpha);
  if (straight.isNull()) return false;
  out->has_alpha = has_alpha;
  out->size = straight.size();
  if (has_alpha) {
    PremultiplyFloorInPlace(straight);
    // A picture with wide transparent margins keeps only the rectangle around its visible pixels.
    const QRect visible = VisibleBounds(straight);
    // Margins are dropped only when the visible box covers at most 7/8 of the image: 100x100 with
    // 90x90 visible gives 64800 <= 70000 and is kept partial, while 95x95 visible gives 72200 and
    // stays whole.
    if (qint64(visible.width()) * visible.height() * 8 <= qint64(straight.width()) * straight.height() * 7) {
      out->partial = true;
      out->kept = visible;
      out->clear = QRegion(straight.rect()).subtracted(visible);
      // A wholly transparent picture keeps no part, and everything is clear.
      if (!visible.isEmpty()) out->parts.push_back({visible.topLeft(), straight.copy(visible)});
      return true;
    }
  }
  out->image = std::move(straight);
  return true;
}

bool ComposeOver(Decoded picture, const Decoded& ground, QPoint offset, Decoded* out) {
  const QRect visible = picture.VisibleRect();
  const QRegion under(visible.translated(offset));
  if (ground.has_alpha || !QRect(QPoint(), ground.size).contains(under.boundingRect()) ||
      !ground.Holds(&under)) {
    return false;
  }
  *out = Decoded{QImage(), false, picture.size, true, QRegion(visible), {}, QRegion()};
  if (visible.isEmpty()) return true;
  // Ground pixels outside any ground part stay black; a ground part at p lands at p - offset -
  // origin in this rectangle.
  QImage flat(visible.size(), QImage::Format_RGB32);
  flat.fill(Qt::black);
  const QPoint origin = visible.topLeft();
  for (const Decoded::Part& part : ground.Parts()) {
    const QPoint at = part.at - offset - origin;
    CopyOpaque(flat, part.image, at.x(), at.y());
  }
  for (const Decoded::Part& part : picture.Parts()) {
    const QPoint at = part.at - origin;
    if (picture.has_alpha) {
      // Alpha pixels are blended over the ground copied above, so the ground must be laid first.
      BlendAsToolkit(flat, part.image, at.x(), at.y());
    } else {
      CopyOpaque(flat, part.image, at.x(), at.y());
    }
  }
  out->parts.push_back({visible.topLeft(), std::move(flat)});
  return true;
}

QSize SkinFileSize(std::string_view path) {
  const std::filesystem::path file = SkinPath(path);
  QByteArray head(kPngHeaderBytes, '\0');
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return QSize(0, 0);
  const ssize_t got = ::read(fd, head.data(), size_t(head.size()));
  ::close(fd);
  // A short read or a non-PNG header falls through to the toolkit's reader, which reads the path
  // itself.
  if (got == kPngHeaderBytes) {
    if (const QSize size = PngHeaderSize(head); size.isValid()) return size;
  }
  // Not a PNG header: the toolkit's readers may know the format.
  if (own_readers_only) {
    ++files_refused;
    return QSize(0, 0);
  }
  const QSize size = QImageReader(QString::fromStdString(file.string())).size();
  return size.isValid() ? size : QSize(0, 0);
}

OwnSkinReadersOnly::OwnSkinReadersOnly()
    : was_(std::exchange(own_readers_only, true)), refused_before_(files_refused) {}
bool OwnSkinReadersOnly::Refused() const { return files_refused != refused_before_; }
OwnSkinReadersOnly::~OwnSkinReadersOnly() { own_readers_only = was_; }

QImage DecodeBuiltInPicture(const QString& name) {
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) return {};
  bool has_alpha = false;
  return DecodeStraight(file.readAll(), &has_alpha);
}

}  // namespace qm
