#include "skin/skin_image.h"

#include "base/program_folder.h"
#include "skin/decoded_picture.h"
#include "skin/kept_pictures.h"
#include "skin/plain_png.h"
#include "skin/skin_pixels.h"

#include <QByteArray>
#include <QFile>
#include <QFontMetrics>
#include <QImageReader>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <condition_variable>
#include <initializer_list>
#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace qm {
namespace {

std::int64_t Nanoseconds(const timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

FileIdentity IdentityOf(const struct stat& st) {
  return FileIdentity{st.st_dev, st.st_ino, st.st_size, Nanoseconds(st.st_mtim),
                      Nanoseconds(st.st_ctim)};
}

std::int64_t WallClockNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return Nanoseconds(now);
}

// File timestamps come from a coarse clock, so a file rewritten in place twice within one tick
// can keep size and times. A decode of a file changed less than this long before it is not
// reused: the next draw decodes again until the file has been quiet long enough.
constexpr std::int64_t kDefaultRacyWindowNs = 2'000'000'000;

// The cache's key for `top` composed over `under` placed `offset` from it.
std::string PairKey(const std::filesystem::path& top, const std::filesystem::path& under, QPoint offset) {
  return top.native() + '\n' + under.native() + '\n' + std::to_string(offset.x()) + ' ' +
         std::to_string(offset.y());
}

// The file of a key (a path), or the two files of a pair's key: true for a pair.
bool FilesOfKey(const std::string& key, std::string* top, std::string* under) {
  const std::size_t top_end = key.find('\n');
  *top = key.substr(0, top_end);
  if (top_end == std::string::npos) return false;
  *under = key.substr(top_end + 1, key.find('\n', top_end + 1) - top_end - 1);
  return true;
}

// Reads the file and reports the identity of exactly the version that was read.
bool ReadSkinFile(const std::filesystem::path& path, QByteArray* bytes, FileIdentity* identity) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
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
    bytes->resize(done);
  }
  ::close(fd);
  return ok;
}

struct PngSource {
  const QByteArray* bytes;
  qsizetype position = 0;
  bool warned = false;
};

void ReadPngBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (count > size_t(source->bytes->size() - source->position)) png_error(png, "truncated");
  std::memcpy(out, source->bytes->constData() + source->position, count);
  source->position += qsizetype(count);
}

[[noreturn]] void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp png, png_const_charp) {
  static_cast<PngSource*>(png_get_io_ptr(png))->warned = true;
}

// 8-bit RGB or RGBA files, not interlaced, with no transparency or colour-space chunks, that the
// plain decoder left (other ancillary chunks, for instance), decoded by libpng with the same
// transformations the toolkit's reader applies to them, so the pixels are the same, without the
// reader's own set-up per file (format detection, handler, plug-in lookup). Anything else, and
// any file libpng errs or warns about, gives a null image: the toolkit's reader decides.
// Reads the image into *out when the file is a common one; false on a libpng error. Everything
// that outlives a libpng error lives in the caller's frame.
bool ReadCommonPng(png_structp png, png_infop info, QImage* out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, colour = 0, interlace = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
  const bool common = depth == 8 && (colour == PNG_COLOR_TYPE_RGB || colour == PNG_COLOR_TYPE_RGBA) &&
                      interlace == PNG_INTERLACE_NONE &&
                      !png_get_valid(png, info, PNG_INFO_tRNS | PNG_INFO_gAMA | PNG_INFO_cHRM |
                                                    PNG_INFO_sRGB | PNG_INFO_iCCP) &&
                      width <= 0x4000 && height <= 0x4000;
  if (!common) return true;
  // Little-endian QImage words: blue, green, red, alpha in memory.
  png_set_bgr(png);
  if (colour == PNG_COLOR_TYPE_RGB) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  *out = QImage(int(width), int(height),
                colour == PNG_COLOR_TYPE_RGB ? QImage::Format_RGB32 : QImage::Format_ARGB32);
  if (out->isNull()) return true;
  for (int row = 0; row < out->height(); ++row) png_read_row(png, out->scanLine(row), nullptr);
  png_read_end(png, nullptr);
  return true;
}

QImage DecodeCommonPng(const QByteArray& bytes) {
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.constData()), 0, 8)) {
    return {};
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (png == nullptr) return {};
  png_infop info = png_create_info_struct(png);
  PngSource source{&bytes};
  QImage image;
  bool ok = false;
  if (info != nullptr) {
    png_set_read_fn(png, &source, ReadPngBytes);
    ok = ReadCommonPng(png, info, &image);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok || source.warned) return {};
  return image;
}

// Set on a thread while OwnSkinReadersOnly lives there.
thread_local bool own_readers_only = false;
// Files left to the toolkit's reader on this thread while that was set.
thread_local unsigned long files_refused = 0;

// Decodes PNG bytes into the straight-alpha (Format_ARGB32) or opaque (Format_RGB32) layout: the
// fastest reader that takes the file, the toolkit's reader last.
QImage DecodeStraight(const QByteArray& bytes, bool* has_alpha) {
  for (QImage (*decode)(const QByteArray&) : {DecodePlainPng, DecodeCommonPng}) {
    if (QImage image = decode(bytes); !image.isNull()) {
      *has_alpha = image.hasAlphaChannel();
      return image;
    }
  }
  if (own_readers_only) {
    ++files_refused;
    return {};
  }
  QImage image = QImage::fromData(bytes, "PNG");
  if (image.isNull()) return {};
  *has_alpha = image.hasAlphaChannel();
  return image.convertToFormat(*has_alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// With `keep`, only those pixels are decoded where the file allows it (a plain file); otherwise
// the whole image is decoded and cut.
bool DecodeForDrawing(const QByteArray& bytes, Decoded* out, const QRegion* keep = nullptr) {
  if (keep != nullptr) {
    if (std::optional<PlainPngParts> plain = DecodePlainPngParts(bytes, *keep)) {
      *out = Decoded{QImage(), plain->has_alpha, plain->size, true,
                     keep->intersected(QRect(QPoint(), plain->size)), {}, QRegion()};
      for (PlainPngParts::Part& part : plain->parts) {
        if (out->has_alpha) PremultiplyFloorInPlace(part.image);
        out->parts.push_back({part.at, std::move(part.image)});
      }
      return true;
    }
    if (!DecodeForDrawing(bytes, out)) return false;
    *out = out->CutTo(*keep);
    return true;
  }
  bool has_alpha = false;
  QImage straight = DecodeStraight(bytes, &has_alpha);
  if (straight.isNull()) return false;
  out->has_alpha = has_alpha;
  out->size = straight.size();
  if (has_alpha) PremultiplyFloorInPlace(straight);
  // A picture with wide transparent margins keeps only the rectangle around its visible pixels.
  if (has_alpha) {
    const QRect visible = VisibleBounds(straight);
    if (qint64(visible.width()) * visible.height() * 8 <= qint64(straight.width()) * straight.height() * 7) {
      out->partial = true;
      out->kept = visible;
      out->clear = QRegion(straight.rect()).subtracted(visible);
      if (!visible.isEmpty()) out->parts.push_back({visible.topLeft(), straight.copy(visible)});
      return true;
    }
  }
  out->image = std::move(straight);
  return true;
}

// `picture` composed over the opaque `ground` (the picture placed at `offset` in ground's
// coordinates), for the rectangle around the picture's visible pixels: one opaque part, at that
// rectangle's place in the picture's coordinates, blended with the toolkit's arithmetic, as the
// two drawn on a window would be. False when `ground` has alpha or does not hold every pixel
// under that rectangle.
bool Compose(Decoded picture, const Decoded& ground, QPoint offset, Decoded* out) {
  const QRect visible = picture.VisibleRect();
  const QRegion under(visible.translated(offset));
  if (ground.has_alpha || !QRect(QPoint(), ground.size).contains(under.boundingRect()) ||
      !ground.Holds(&under)) {
    return false;
  }
  *out = Decoded{QImage(), false, picture.size, true, QRegion(visible), {}, QRegion()};
  if (visible.isEmpty()) return true;
  QImage flat(visible.size(), QImage::Format_RGB32);
  flat.fill(Qt::black);
  const QPoint origin = visible.topLeft();
  const std::vector<Decoded::Part> whole{{QPoint(), ground.image}};
  for (const Decoded::Part& part : ground.partial ? ground.parts : whole) {
    const QPoint at = part.at - offset - origin;
    CopyOpaque(flat, part.image, at.x(), at.y());
  }
  if (!picture.partial) picture.parts.push_back({QPoint(), picture.image});
  for (const Decoded::Part& part : picture.parts) {
    const QPoint at = part.at - origin;
    if (picture.has_alpha) {
      BlendAsToolkit(flat, part.image, at.x(), at.y());
    } else {
      CopyOpaque(flat, part.image, at.x(), at.y());
    }
  }
  out->parts.push_back({visible.topLeft(), std::move(flat)});
  return true;
}

// What a caller of the cache wants of a file.
enum class Use {
  kDraw,          // pixels (those of `want`, or all); the cache may keep just them
  kKeepExactly,   // the pixels of `want`, and the cache keeps those and no others
  kBitmap,        // all pixels; a file with alpha is decoded for this call but not kept
  kMetadata,      // size and alpha: any version held serves, else a whole decode
};

class SkinImageCache {
 public:
  // The decoded image of the file as it is now; false when it cannot be read or decoded. Files
  // are read and decoded outside the lock, so threads decoding different files run side by side
  // and a thread wanting a file that is ready is never held up by another's decoding; a thread
  // wanting a file another thread is decoding waits for that decode and checks again.
  // With `want` (image coordinates), only those pixels are needed: the cache may keep just them
  // (with what it kept of the same version before), cut into parts.
  bool Get(const std::filesystem::path& path, Decoded* out, const QRegion* want = nullptr,
           Use use = Use::kDraw) {
    const bool exactly = use == Use::kKeepExactly;
    const std::string key = path.native();
    std::unique_lock lock(mutex_);
    QRegion keep = want != nullptr ? *want : QRegion();
    if (enabled_) {
      WaitWhileDecoding(lock, {key});
      struct stat st {};
      auto it = entries_.find(key);
      if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        if (it != entries_.end()) Erase(it);
        return false;
      }
      if (it != entries_.end() && it->second.trusted && it->second.identity == IdentityOf(st)) {
        Decoded& held = it->second.decoded;
        if (use == Use::kMetadata || held.Holds(want)) {
          ++stats_.hits;
          lru_.splice(lru_.begin(), lru_, it->second.lru_position);
          if (exactly && (!held.partial || held.kept != held.Needed(want))) {
            Decoded cut = held.CutTo(*want);
            bytes_ = bytes_ - BytesOf(held) + BytesOf(cut);
            held = std::move(cut);
            ++changes_;
          }
          *out = held;
          return true;
        }
        if (want != nullptr && !exactly) keep = keep.united(it->second.decoded.kept);
      }
      decoding_.insert(key);
    }
    ++stats_.decodes;
    const bool cached = enabled_;
    lock.unlock();

    const std::int64_t started = WallClockNs();
    QByteArray bytes;
    FileIdentity identity;
    Decoded decoded;
    const bool ok = ReadSkinFile(path, &bytes, &identity) &&
                    DecodeForDrawing(bytes, &decoded, want != nullptr ? &keep : nullptr);
    bytes = QByteArray();
    if (ok) *out = decoded;

    lock.lock();
    if (cached) DecodingEnded(key);
    // A cache turned off meanwhile keeps nothing.
    if (!cached || !enabled_) return ok;
    if (!ok) {
      if (auto it = entries_.find(key); it != entries_.end()) Erase(it);
      return false;
    }
    if (use == Use::kBitmap && decoded.has_alpha) return true;
    const bool trusted = started - identity.LastChange() >= racy_window_ns_;
    Store(key, identity, trusted, std::move(decoded));
    return true;
  }

  // `top` composed over `under` (see Compose), kept as one entry checked against both files. The
  // pixels of `under` come from its own entry when that holds them, else from the file. Two
  // files that cannot be composed are remembered as such (an entry with alpha), so that each
  // draw does not decode them again.
  bool GetOver(const std::filesystem::path& top, const std::filesystem::path& under, QPoint offset,
               Decoded* out) {
    const std::string key = PairKey(top, under, offset);
    std::unique_lock lock(mutex_);
    // A pair another thread is composing now, or a ground it is decoding, is waited for rather
    // than decoded twice.
    if (enabled_) {
      WaitWhileDecoding(lock, {key, under.native()});
    }
    struct stat top_st {}, under_st {};
    auto it = entries_.find(key);
    if (::stat(top.c_str(), &top_st) != 0 || !S_ISREG(top_st.st_mode) ||
        ::stat(under.c_str(), &under_st) != 0 || !S_ISREG(under_st.st_mode)) {
      if (it != entries_.end()) Erase(it);
      return false;
    }
    if (enabled_ && it != entries_.end() && it->second.trusted &&
        it->second.identity == IdentityOf(top_st) && it->second.under == IdentityOf(under_st)) {
      ++stats_.hits;
      lru_.splice(lru_.begin(), lru_, it->second.lru_position);
      *out = it->second.decoded;
      return !out->has_alpha;
    }
    Decoded ground;
    FileIdentity under_identity;
    bool ground_held = false;
    if (auto held = entries_.find(under.native()); enabled_ && held != entries_.end() &&
        held->second.trusted && held->second.identity == IdentityOf(under_st)) {
      ground = held->second.decoded;
      under_identity = held->second.identity;
      ground_held = true;
    }
    ++stats_.decodes;
    const bool cached = enabled_;
    if (cached) decoding_.insert(key);
    lock.unlock();

    const std::int64_t started = WallClockNs();
    QByteArray bytes;
    FileIdentity top_identity;
    Decoded picture, flat;
    bool read = ReadSkinFile(top, &bytes, &top_identity) && DecodeForDrawing(bytes, &picture);
    if (read) {
      const QRegion want(picture.VisibleRect().translated(offset));
      if (!ground_held || !ground.Holds(&want)) {
        read = ReadSkinFile(under, &bytes, &under_identity) && DecodeForDrawing(bytes, &ground, &want);
      }
    }
    bytes = QByteArray();
    const bool ok = read && Compose(std::move(picture), ground, offset, &flat);
    if (ok) *out = flat;
    if (read && !ok) flat.has_alpha = true;
    lock.lock();
    if (cached) DecodingEnded(key);
    if (!cached || !enabled_) return ok;
    if (!read) {
      if (auto again = entries_.find(key); again != entries_.end()) Erase(again);
      return false;
    }
    const std::int64_t changed = std::max(top_identity.LastChange(), under_identity.LastChange());
    Store(key, top_identity, started - changed >= racy_window_ns_, std::move(flat), under_identity);
    return ok;
  }

  // The trusted pictures held now, shared, not copied; none when they are just those the last
  // Import took (nothing decoded, cut or refused since), so that an unchanged start writes
  // nothing.
  std::vector<KeptPicture> Export() {
    std::lock_guard lock(mutex_);
    std::vector<KeptPicture> pictures;
    if (!enabled_ || (imported_ && changes_ == 0)) return pictures;
    for (const auto& [key, entry] : entries_) {
      if (entry.trusted) pictures.push_back({key, entry.identity, entry.under, entry.decoded});
    }
    return pictures;
  }

  // Takes each picture whose files are still the versions it was made from, unless a newer
  // decode of it is held already.
  void Import(std::vector<KeptPicture> pictures) {
    const std::int64_t now = WallClockNs();
    std::lock_guard lock(mutex_);
    if (!enabled_) return;
    std::size_t refused = 0;
    for (KeptPicture& picture : pictures) {
      std::string top, under;
      const bool pair = FilesOfKey(picture.key, &top, &under);
      struct stat top_st {}, under_st {};
      const bool same = ::stat(top.c_str(), &top_st) == 0 && S_ISREG(top_st.st_mode) &&
                        IdentityOf(top_st) == picture.identity &&
                        (!pair || (::stat(under.c_str(), &under_st) == 0 && S_ISREG(under_st.st_mode) &&
                                   IdentityOf(under_st) == picture.under_identity));
      const std::int64_t changed = std::max(picture.identity.LastChange(), picture.under_identity.LastChange());
      if (!same || now - changed < racy_window_ns_) {
        ++refused;
        continue;
      }
      if (entries_.count(picture.key) != 0) continue;
      Store(picture.key, picture.identity, true, std::move(picture.decoded), picture.under_identity);
    }
    imported_ = true;
    changes_ = refused;
  }

  void SetEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    enabled_ = enabled;
    if (!enabled) ClearLocked();
  }

  void SetRacyWindow(std::int64_t ns) {
    std::lock_guard lock(mutex_);
    racy_window_ns_ = ns;
  }

  void Clear() {
    std::lock_guard lock(mutex_);
    ClearLocked();
    stats_ = {};
  }

  SkinCacheStats Stats() {
    std::lock_guard lock(mutex_);
    SkinCacheStats s = stats_;
    s.entries = entries_.size();
    s.bytes = bytes_;
    return s;
  }

 private:
  struct Entry {
    FileIdentity identity;
    bool trusted = false;
    Decoded decoded;
    std::list<std::string>::iterator lru_position;
    FileIdentity under;  // of the file a flattened entry lies over
  };
  using Map = std::unordered_map<std::string, Entry>;

  // The whole skin tree decodes to roughly 20 MB; the cap only guards against unusual skins.
  static constexpr std::size_t kMaxBytes = 96u << 20;

  static std::size_t BytesOf(const Decoded& d) {
    auto bytes = static_cast<std::size_t>(d.image.sizeInBytes());
    for (const Decoded::Part& part : d.parts) bytes += static_cast<std::size_t>(part.image.sizeInBytes());
    return bytes;
  }

  // Waits, with `lock` held on entry and exit, until no thread is decoding any of `keys`.
  void WaitWhileDecoding(std::unique_lock<std::mutex>& lock,
                         std::initializer_list<std::string_view> keys) {
    decoded_.wait(lock, [&] {
      return std::none_of(keys.begin(), keys.end(),
                          [&](std::string_view key) { return decoding_.count(key) != 0; });
    });
  }

  // Under the lock: this thread's decoding of `key` is over; those waiting for it look again.
  void DecodingEnded(const std::string& key) {
    decoding_.erase(key);
    decoded_.notify_all();
  }

  void Store(const std::string& key, const FileIdentity& identity, bool trusted, Decoded decoded,
             const FileIdentity& under = {}) {
    if (auto it = entries_.find(key); it != entries_.end()) Erase(it);
    ++changes_;
    bytes_ += BytesOf(decoded);
    lru_.push_front(key);
    entries_.emplace(key, Entry{identity, trusted, std::move(decoded), lru_.begin(), under});
    while (bytes_ > kMaxBytes && lru_.size() > 1) Erase(entries_.find(lru_.back()));
  }

  void Erase(Map::iterator it) {
    bytes_ -= BytesOf(it->second.decoded);
    lru_.erase(it->second.lru_position);
    entries_.erase(it);
  }

  void ClearLocked() {
    imported_ = false;
    changes_ = 0;
    entries_.clear();
    lru_.clear();
    bytes_ = 0;
  }

  std::mutex mutex_;
  std::condition_variable decoded_;   // a file left `decoding_`
  std::set<std::string, std::less<>> decoding_;  // files (and composed pairs) being decoded now
  bool enabled_ = true;
  std::int64_t racy_window_ns_ = kDefaultRacyWindowNs;
  Map entries_;
  std::list<std::string> lru_;  // most recently used first
  std::size_t bytes_ = 0;
  SkinCacheStats stats_;
  bool imported_ = false;     // Import has run
  std::size_t changes_ = 0;   // pictures stored, cut or refused since
};

SkinImageCache& Cache() {
  static SkinImageCache cache;
  return cache;
}

void DrawDecoded(QImage& target, const QImage& image, bool has_alpha, int x, int y) {
  if (has_alpha) {
    BlendPremultiplied(target, image, x, y);
  } else {
    CopyOpaque(target, image, x, y);
  }
}

// The image a widget's painter draws into (its window's back buffer, or the image the
// widget is rendered into), when a picture may be written there directly instead of through the
// toolkit's drawing: the toolkit's raster engine, a whole-pixel translation, plain source-over at
// full opacity. The toolkit splits each large copy over its thread pool and waits for it, which
// on a busy machine costs more than the copy. `offset` maps the painter's coordinates to the
// image's; `clip` gets the image's pixels the painter may change.
QImage* WidgetBuffer(QPainter& painter, QPoint* offset, QRegion* clip) {
  QPaintDevice* device = painter.device();
  QPaintEngine* engine = painter.paintEngine();
  if (device == nullptr || device->devType() != QInternal::Widget || engine == nullptr ||
      engine->type() != QPaintEngine::Raster || engine->paintDevice() == nullptr ||
      engine->paintDevice()->devType() != QInternal::Image) {
    return nullptr;
  }
  auto* image = static_cast<QImage*>(engine->paintDevice());
  const QTransform& transform = painter.deviceTransform();
  const auto whole = [](qreal v) { return v == static_cast<qreal>(static_cast<int>(v)); };
  if ((image->format() != QImage::Format_RGB32 &&
       image->format() != QImage::Format_ARGB32_Premultiplied) ||
      image->devicePixelRatio() != 1.0 ||
      transform.type() > QTransform::TxTranslate || !whole(transform.dx()) ||
      !whole(transform.dy()) || painter.opacity() != 1.0 ||
      painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
    return nullptr;
  }
  *offset = QPoint(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
  *clip = QRegion(image->rect());
  if (const QRegion system = engine->systemClip(); !system.isEmpty()) *clip &= system;
  if (painter.hasClipping()) *clip &= painter.clipRegion().translated(*offset);
  return image;
}

// Draws a decoded picture (or its `source` rectangle) at (x, y) of the painter. When the painter
// draws into a QImage with at most a translation, the pixels are exactly DrawDecoded's; into a
// widget's buffer (above), exactly the toolkit's; otherwise the toolkit draws it.
void DrawPicture(QPainter& painter, const QImage& picture, bool has_alpha, int x, int y,
                 QRect source = {}) {
  if (source.isNull()) source = picture.rect();
  QPoint offset;
  QRegion clip;
  if (!has_alpha || picture.format() == QImage::Format_ARGB32_Premultiplied) {
    if (QImage* buffer = WidgetBuffer(painter, &offset, &clip)) {
      const QPoint origin = QPoint(x, y) - source.topLeft() + offset;
      for (const QRect& rect : clip.intersected(source.translated(origin))) {
        if (has_alpha) {
          BlendAsToolkit(*buffer, picture, origin.x(), origin.y(), rect);
        } else {
          CopyOpaque(*buffer, picture, origin.x(), origin.y(), rect);
        }
      }
      return;
    }
  }
  QPaintDevice* device = painter.device();
  const QTransform& transform = painter.deviceTransform();
  if (device != nullptr && device->devType() == QInternal::Image && !painter.hasClipping() &&
      transform.type() <= QTransform::TxTranslate) {
    auto* image = static_cast<QImage*>(device);
    if (image->format() == QImage::Format_RGB32 ||
        image->format() == QImage::Format_ARGB32_Premultiplied) {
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
  if (!Cache().Get(SkinPath(path), &decoded)) return false;
  if (!decoded.partial) decoded.parts.push_back({QPoint(), decoded.image});
  for (const Decoded::Part& part : decoded.parts) {
    DrawDecoded(target, part.image, decoded.has_alpha, x + part.at.x(), y + part.at.y());
  }
  return true;
}

bool DrawSkinImage(QPainter& painter, std::string_view path, int x, int y) {
  Decoded decoded;
  if (!Cache().Get(SkinPath(path), &decoded)) return false;
  if (!decoded.partial) decoded.parts.push_back({QPoint(), decoded.image});
  for (const Decoded::Part& part : decoded.parts) {
    DrawPicture(painter, part.image, decoded.has_alpha, x + part.at.x(), y + part.at.y());
  }
  return true;
}

QImage LoadSkinBitmap(std::string_view path) {
  // A file without alpha is the same picture drawn or used as a bitmap: it comes from the cache
  // (decoded ahead at start-up, and shared, not copied).
  Decoded decoded;
  if (!Cache().Get(SkinPath(path), &decoded, nullptr, Use::kBitmap)) return {};
  if (!decoded.has_alpha) return decoded.image;
  QByteArray bytes;
  FileIdentity identity;
  if (!ReadSkinFile(SkinPath(path), &bytes, &identity)) return {};
  bool has_alpha = false;
  QImage image = DecodeStraight(bytes, &has_alpha);
  if (image.isNull()) return {};
  if (!has_alpha) return image;
  QImage opaque(image.size(), QImage::Format_RGB32);
  CopyOpaque(opaque, image, 0, 0);
  return opaque;
}

QImage CropBitmap(const QImage& source, int left, int top, int right, int bottom) {
  if (source.isNull() || right <= left || bottom <= top) return {};
  // The whole of an opaque bitmap is the bitmap itself: shared, not copied (controls that show
  // one file in several states or several controls with one file hold it once).
  if (source.format() == QImage::Format_RGB32 && left == 0 && top == 0 &&
      right == source.width() && bottom == source.height()) {
    return source;
  }
  QImage out(right - left, bottom - top, QImage::Format_RGB32);
  out.fill(0xFF000000u);
  CopyOpaque(out, source, -left, -top);
  return out;
}

QSize SkinImageSize(std::string_view path) {
  Decoded decoded;
  if (!Cache().Get(SkinPath(path), &decoded, nullptr, Use::kMetadata)) return QSize(0, 0);
  return decoded.size;
}

void DecodeSkinImageAhead(std::string_view path) {
  Decoded decoded;
  Cache().Get(SkinPath(path), &decoded, nullptr, Use::kMetadata);
}

QRect SkinImageOpaqueRect(std::string_view path, int x, int y) {
  Decoded decoded;
  if (!Cache().Get(SkinPath(path), &decoded, nullptr, Use::kMetadata) || decoded.has_alpha) return {};
  return QRect(QPoint(x, y), decoded.size);
}

bool DrawSkinImageShown(QPainter& painter, std::string_view path, int x, int y, const QRegion& shown) {
  const QRegion want = shown.translated(-x, -y);
  Decoded decoded;
  if (!Cache().Get(SkinPath(path), &decoded, &want)) return false;
  if (!decoded.partial) decoded.parts.push_back({QPoint(), decoded.image});
  for (const Decoded::Part& part : decoded.parts) {
    for (const QRect& rect : want.intersected(QRect(part.at, part.image.size()))) {
      DrawPicture(painter, part.image, decoded.has_alpha, x + rect.x(), y + rect.y(),
                  rect.translated(-part.at));
    }
  }
  return true;
}

void KeepSkinImageShown(std::string_view path, int x, int y, const QRegion& shown) {
  const QRegion want = shown.translated(-x, -y);
  Decoded decoded;
  Cache().Get(SkinPath(path), &decoded, &want, Use::kKeepExactly);
}

QRect SkinImageOverRect(std::string_view top, QPoint top_at, std::string_view under, QPoint under_at) {
  Decoded flat;
  if (!Cache().GetOver(SkinPath(top), SkinPath(under), top_at - under_at, &flat) || flat.parts.empty()) {
    return {};
  }
  return QRect(top_at + flat.parts.front().at, flat.parts.front().image.size());
}

bool DrawSkinImageOver(QPainter& painter, std::string_view top, QPoint top_at, std::string_view under,
                       QPoint under_at) {
  Decoded flat;
  if (!Cache().GetOver(SkinPath(top), SkinPath(under), top_at - under_at, &flat)) return false;
  for (const Decoded::Part& part : flat.parts) {
    DrawPicture(painter, part.image, false, top_at.x() + part.at.x(), top_at.y() + part.at.y());
  }
  return true;
}

QSize SkinFileSize(std::string_view path) {
  const std::filesystem::path file = SkinPath(path);
  QByteArray head(kPngHeaderBytes, '\0');
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return QSize(0, 0);
  const ssize_t got = ::read(fd, head.data(), size_t(head.size()));
  ::close(fd);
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

QImage ScrollBarStripBitmap() {
  static const QImage strip = [] {
    const QImage image = DecodeBuiltInPicture(QStringLiteral(":/quellmark/scrollbar_strip.png"));
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
  }();
  return strip;
}

QString SkinFontFace(SkinFontKind kind, std::string_view language_code) {
  static const QString kHei = QString::fromUtf8("黑体");
  static const QString kSong = QString::fromUtf8("宋体");
  if (language_code == "CHT") return kHei;
  if (language_code == "CHS") return kind == SkinFontKind::kProfileList ? kSong : kHei;
  return QStringLiteral("Arial");
}

QFont SkinFont(const QString& face, int cell_height, int weight) {
  QFont font(face);
  font.setStyleStrategy(QFont::PreferAntialias);
  font.setWeight(weight <= 0 ? QFont::Normal
                             : static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
  if (cell_height <= 0) return font;
  // The skins give cell heights (ascent + descent); Qt sizes fonts by their em. Take the largest
  // pixel size whose cell fits, remembered per face and height.
  static std::mutex mutex;
  static std::map<std::tuple<QString, int, int>, int> sizes;
  std::lock_guard lock(mutex);
  const auto key = std::make_tuple(face, cell_height, weight);
  if (auto it = sizes.find(key); it != sizes.end()) {
    font.setPixelSize(it->second);
    return font;
  }
  int pixels = cell_height;
  for (; pixels > 1; --pixels) {
    font.setPixelSize(pixels);
    if (QFontMetrics(font).height() <= cell_height) break;
  }
  font.setPixelSize(pixels);
  sizes.emplace(key, pixels);
  return font;
}

void LoadKeptSkinPictures(const std::filesystem::path& file) { Cache().Import(ReadKeptPictures(file)); }

std::vector<KeptPicture> SkinPicturesToKeep() { return Cache().Export(); }

void SetSkinImageCacheEnabled(bool enabled) { Cache().SetEnabled(enabled); }
void SetSkinImageCacheRacyWindow(std::chrono::nanoseconds window) { Cache().SetRacyWindow(window.count()); }
void ClearSkinImageCache() { Cache().Clear(); }
SkinCacheStats SkinImageCacheStats() { return Cache().Stats(); }

}  // namespace qm
