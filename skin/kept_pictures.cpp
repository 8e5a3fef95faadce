/*
 * Stores decoded skin pictures in one file and reads them back at a later start. The file holds a
 * header, then metadata describing every picture (its key, the identities of its files, its size,
 * its regions and where each image's pixels lie), then the pixels, with each image starting on a
 * page of its own. Writing first measures the metadata to learn where the pixels start, then
 * writes everything to a temporary file that replaces the old one by rename. Reading copies the
 * whole file into anonymous memory, checks the header and the metadata hash, and builds images
 * that point straight into that memory; the pixels' own hash is checked separately and later, by
 * KeptPicturesIntact.
 */
#include "skin/kept_pictures.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {
namespace {

// "QMKEPT" and the format's version; then a check of the byte order.
constexpr char kMagic[8] = {'Q', 'M', 'K', 'E', 'P', 'T', '0', '1'};
// Read back on a machine of the other byte order, this value comes out reversed and the file is
// refused; every number in the file, hashes included, is stored in the writer's native order.
constexpr std::uint32_t kByteOrder = 0x01020304;
// Each image's pixels start on a multiple of this, so one image's pages can be given back without
// touching another image's.
constexpr std::size_t kPage = 4096;
// Limits a sound file stays far below; anything beyond them is not ours.
constexpr std::uint64_t kMaxFileBytes = 256u << 20;
constexpr std::uint32_t kMaxPictures = 4096;
constexpr std::uint32_t kMaxText = 4096;
constexpr std::uint32_t kMaxRects = 4096;
// 32768: every width, height and coordinate read from the file must lie within this.
constexpr std::int32_t kMaxSide = 1 << 15;

// A coordinate drawing can add to others without overflow.
bool InRange(std::int32_t v) { return v >= -kMaxSide && v <= kMaxSide; }

// Rounds up to whole pages: 1 gives 4096, 4096 stays 4096 and 0 stays 0.
std::size_t PageAligned(std::size_t n) { return (n + kPage - 1) / kPage * kPage; }

// Only these four-byte formats are kept, and every size computation of 4 * width * height relies
// on that.
bool KeptFormat(QImage::Format format) {
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

// 48 bytes with no padding, written and read as raw memory.
struct Header {
  char magic[8];
  std::uint32_t byte_order;
  std::uint32_t count;
  std::uint64_t metadata_end;
  std::uint64_t file_size;
  std::uint64_t metadata_hash;  // of the header (this field 0) and the metadata
  std::uint64_t pixels_hash;    // of the pixels' pages, from the page after the metadata on
};

// FNV-1a of `n` bytes, going on from `hash`.
std::uint64_t Fnv1a(const unsigned char* bytes, std::size_t n, std::uint64_t hash = 0xcbf29ce484222325u) {
  for (std::size_t i = 0; i < n; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3u;
  return hash;
}

// Over the header and the metadata: a damaged description of the pictures is never used. The
// pixels have a hash of their own, checked after the first paint (KeptPicturesIntact).
std::uint64_t MetadataHash(Header header, const unsigned char* metadata, std::size_t length) {
  // The stored hash cannot cover itself, so this copy has it zeroed before hashing, both when
  // writing and when checking.
  header.metadata_hash = 0;
  return Fnv1a(metadata, length, Fnv1a(reinterpret_cast<const unsigned char*>(&header), sizeof header));
}

// The pixels' hash, fed in pieces of any length: eight bytes at a time, so that checking a file
// costs little beside reading it.
class PixelHash {
 public:
  void Add(const unsigned char* bytes, std::size_t n) {
    while (n > 0) {
      // Whole words are taken straight from the input only when no bytes are held; otherwise bytes
      // go one at a time into word_ until it fills. The hash therefore depends only on the byte
      // sequence and not on how it was cut, so the writer's rows and the checker's 256 KiB chunks
      // give the same value.
      if (held_ == 0 && n >= 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes, 8);
        Mix(word);
        bytes += 8;
        n -= 8;
        continue;
      }
      word_[held_++] = *bytes++;
      --n;
      if (held_ == 8) {
        std::uint64_t word;
        std::memcpy(&word, word_, 8);
        Mix(word);
        held_ = 0;
      }
    }
  }
  // Stands in for the zero padding that fills the rest of each image's last page.
  void AddZeros(std::size_t n) {
    static const unsigned char zeros[kPage] = {};
    for (; n > 0; n -= std::min(n, kPage)) Add(zeros, std::min(n, kPage));
  }
  // Bytes still held and not yet mixed add only their count. The pixels area is made of whole
  // pages, so none are held at its end.
  std::uint64_t Value() const { return hash_ ^ held_; }

 private:
  void Mix(std::uint64_t word) {
    hash_ = (hash_ ^ word) * 0x9E3779B97F4A7C15u;
    hash_ ^= hash_ >> 31;
  }
  std::uint64_t hash_ = 0xcbf29ce484222325u;
  unsigned char word_[8] = {};
  std::size_t held_ = 0;
};

// --- writing ---

// The metadata, with each image's place in the file given from `pixels_at` on.
class MetadataWriter {
 public:
  // With pixels_at 0 this only measures. The metadata's length does not depend on pixels_at,
  // because every offset takes a fixed eight bytes.
  explicit MetadataWriter(std::size_t pixels_at) : next_pixels_(pixels_at) {}

  void Picture(const KeptPicture& picture) {
    Text(picture.key);
    Identity(picture.identity);
    Identity(picture.under_identity);
    const Decoded& d = picture.decoded;
    Put<std::uint8_t>(d.has_alpha);
    Put<std::uint8_t>(d.partial);
    Put<std::uint8_t>(!d.image.isNull());
    // Written as 0 and skipped when reading.
    Put<std::uint8_t>(0);
    Put<std::int32_t>(d.size.width());
    Put<std::int32_t>(d.size.height());
    Region(d.kept);
    Region(d.clear);
    // Image writes the description of the whole image and of each part, and it also claims that
    // image's place in the pixels area.
    if (!d.image.isNull()) Image(d.image);
    Put<std::uint32_t>(std::uint32_t(d.parts.size()));
    for (const Decoded::Part& part : d.parts) {
      Put<std::int32_t>(part.at.x());
      Put<std::int32_t>(part.at.y());
      Image(part.image);
    }
  }

  const std::string& Bytes() const { return bytes_; }
  // Each image with its place in the file, in the order written.
  const std::vector<std::pair<const QImage*, std::size_t>>& Images() const { return images_; }
  std::size_t End() const { return next_pixels_; }

 private:
  template <typename T>
  void Put(T value) {
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  void Text(const std::string& text) {
    Put<std::uint32_t>(std::uint32_t(text.size()));
    bytes_ += text;
  }
  void Identity(const FileIdentity& id) {
    Put<std::uint64_t>(id.device);
    Put<std::uint64_t>(id.inode);
    Put<std::int64_t>(id.size);
    Put<std::int64_t>(id.mtime_ns);
    Put<std::int64_t>(id.ctime_ns);
  }
  void Region(const QRegion& region) {
    Put<std::uint32_t>(std::uint32_t(region.rectCount()));
    for (const QRect& r : region) {
      for (int v : {r.x(), r.y(), r.width(), r.height()}) Put<std::int32_t>(v);
    }
  }
  void Image(const QImage& image) {
    Put<std::int32_t>(image.width());
    Put<std::int32_t>(image.height());
    Put<std::uint32_t>(std::uint32_t(image.format()));
    Put<std::uint64_t>(next_pixels_);
    // Pointers into the caller's pictures, so those pictures must stay alive until their pixels
    // are written.
    images_.emplace_back(&image, next_pixels_);
    // For example, a 100 × 50 image placed at 4096 takes 20000 bytes, and the next image goes at
    // PageAligned(24096) = 24576.
    next_pixels_ = PageAligned(next_pixels_ + 4 * std::size_t(image.width()) * std::size_t(image.height()));
  }

  std::string bytes_;
  std::vector<std::pair<const QImage*, std::size_t>> images_;
  std::size_t next_pixels_;
};

bool WriteAll(int fd, const char* data, std::size_t size, off_t at) {
  while (size > 0) {
    // pwrite may write less than asked, so the loop continues until everything is written. It
    // retries on EINTR and fails on an error or a zero-length write.
    const ssize_t n = ::pwrite(fd, data, size, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= std::size_t(n);
    at += n;
  }
  return true;
}

bool WritePixels(int fd, const QImage& image, std::size_t at) {
  const std::size_t row = 4 * std::size_t(image.width());
  // Rows without padding go out in one write. Otherwise each row goes out alone without its
  // padding, so the file holds exactly 4 * width bytes a row.
  if (std::size_t(image.bytesPerLine()) == row) {
    return WriteAll(fd, reinterpret_cast<const char*>(image.constBits()), row * std::size_t(image.height()),
                    off_t(at));
  }
  for (int y = 0; y < image.height(); ++y) {
    if (!WriteAll(fd, reinterpret_cast<const char*>(image.constScanLine(y)), row, off_t(at + row * y))) {
      return false;
    }
  }
  return true;
}

// --- reading ---

// The file's bytes in memory of their own, given back when the last image on them goes.
struct FileBytes {
  const unsigned char* base = nullptr;
  std::size_t size = 0;
  ~FileBytes() {
    // Runs only once every image and reader sharing these bytes is gone.
    if (base != nullptr) ::munmap(const_cast<unsigned char*>(base), size);
  }
};

// One image's pages: when its last copy goes, the pages leave the process's memory at once (they
// stay in the file), rather than when the whole of it does.
struct ImagePages {
  std::shared_ptr<FileBytes> bytes;
  std::size_t at = 0;
  std::size_t length = 0;
  // QImage calls this when the last image using these pixels is destroyed. The shared_ptr held
  // here keeps the whole mapping alive until then, and deleting it may unmap the mapping.
  static void Release(void* info) {
    auto* pages = static_cast<ImagePages*>(info);
    ::madvise(const_cast<unsigned char*>(pages->bytes->base) + pages->at, pages->length, MADV_DONTNEED);
    delete pages;
  }
};

// Reads the metadata from the start of the file's bytes; every read is checked against its end.
class MetadataReader {
 public:
  // end is metadata_end. pixels_from is the first page after the metadata, and no image may point
  // below it.
  MetadataReader(std::shared_ptr<FileBytes> bytes, std::size_t end, std::size_t pixels_from)
      : bytes_(std::move(bytes)), at_(0), end_(end), pixels_from_(pixels_from) {}

  bool Ok() const { return ok_; }

  template <typename T>
  T Get() {
    T value{};
    // After one read fails, every later read fails too and yields zero, so a run of reads needs
    // checking only once at its end.
    if (!ok_ || end_ - at_ < sizeof value) {
      ok_ = false;
      return value;
    }
    std::memcpy(&value, bytes_->base + at_, sizeof value);
    at_ += sizeof value;
    return value;
  }

  bool Picture(KeptPicture* out) {
    const auto length = Get<std::uint32_t>();
    // return ok_ = false sets the flag and returns false in one step.
    if (!ok_ || length > kMaxText || end_ - at_ < length) return ok_ = false;
    out->key.assign(reinterpret_cast<const char*>(bytes_->base + at_), length);
    at_ += length;
    out->identity = Identity();
    out->under_identity = Identity();
    Decoded& d = out->decoded;
    d.has_alpha = Get<std::uint8_t>() != 0;
    d.partial = Get<std::uint8_t>() != 0;
    const bool has_image = Get<std::uint8_t>() != 0;
    // The reserved byte.
    Get<std::uint8_t>();
    const auto width = Get<std::int32_t>();
    const auto height = Get<std::int32_t>();
    // A negative or oversized picture size makes the whole file refused.
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) return ok_ = false;
    d.size = QSize(width, height);
    d.kept = Region();
    d.clear = Region();
    // Image sets ok_ itself when it fails.
    if (has_image && !Image(&d.image)) return false;
    const auto parts = Get<std::uint32_t>();
    if (parts > kMaxRects) return ok_ = false;
    for (std::uint32_t i = 0; ok_ && i < parts; ++i) {
      Decoded::Part part;
      const auto x = Get<std::int32_t>();
      const auto y = Get<std::int32_t>();
      if (!InRange(x) || !InRange(y)) return ok_ = false;
      part.at = QPoint(x, y);
      if (!Image(&part.image)) return false;
      d.parts.push_back(std::move(part));
    }
    return ok_;
  }

 private:
  FileIdentity Identity() {
    FileIdentity id;
    id.device = dev_t(Get<std::uint64_t>());
    id.inode = ino_t(Get<std::uint64_t>());
    id.size = off_t(Get<std::int64_t>());
    id.mtime_ns = Get<std::int64_t>();
    id.ctime_ns = Get<std::int64_t>();
    return id;
  }

  QRegion Region() {
    const auto count = Get<std::uint32_t>();
    if (!ok_ || count > kMaxRects) {
      ok_ = false;
      return {};
    }
    // United rectangle by rectangle: a file's rectangles are not trusted to be in the order a
    // region keeps them.
    QRegion region;
    for (std::uint32_t i = 0; ok_ && i < count; ++i) {
      const auto x = Get<std::int32_t>(), y = Get<std::int32_t>();
      const auto w = Get<std::int32_t>(), h = Get<std::int32_t>();
      // Empty or negative rectangles are refused, as are any beyond kMaxSide, so later int
      // arithmetic on them cannot overflow.
      if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || !InRange(x) || !InRange(y)) {
        ok_ = false;
        return {};
      }
      region += QRect(x, y, w, h);
    }
    return region;
  }

  // An image whose pixels are a read-only view of its pages of the file's bytes.
  bool Image(QImage* out) {
    const auto width = Get<std::int32_t>();
    const auto height = Get<std::int32_t>();
    const auto format = QImage::Format(Get<std::uint32_t>());
    const auto at = Get<std::uint64_t>();
    // The offset must be page aligned, at or after the first pixels page, and inside the file;
    // after that, the pixels must also fit before the file's end.
    if (!ok_ || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || !KeptFormat(format) ||
        at % kPage != 0 || at < pixels_from_ || at > bytes_->size) {
      return ok_ = false;
    }
    const std::size_t bytes = 4 * std::size_t(width) * std::size_t(height);
    // Written as a subtraction so that a large `at` cannot make the sum wrap.
    if (bytes_->size - at < bytes) return ok_ = false;
    auto* pages = new ImagePages{bytes_, std::size_t(at), PageAligned(bytes)};
    // The length to release is whole pages, but it never reaches past the end of the mapping.
    pages->length = std::min(pages->length, bytes_->size - pages->at);
    *out = QImage(bytes_->base + at, width, height, 4 * width, format, &ImagePages::Release, pages);
    return true;
  }

  std::shared_ptr<FileBytes> bytes_;
  std::size_t at_;
  std::size_t end_;
  std::size_t pixels_from_;
  bool ok_ = true;
};

}  // namespace

std::filesystem::path KeptSkinPicturesFile(std::string_view xdg_cache_home, std::string_view home,
                                           const std::filesystem::path& skins_folder) {
  std::filesystem::path folder;
  // XDG_CACHE_HOME counts only when it is an absolute path; otherwise the file goes under HOME's
  // .cache, and when neither is known the result is an empty path.
  if (!xdg_cache_home.empty() && xdg_cache_home.front() == '/') {
    folder = std::filesystem::path(xdg_cache_home) / "quellmark";
  } else if (!home.empty()) {
    folder = std::filesystem::path(home) / ".cache" / "quellmark";
  } else {
    return {};
  }
  // The hash of the folder's path names the file.
  const std::string& path = skins_folder.native();
  // Different skin folders get different file names: 16 hex digits of the FNV-1a hash of the
  // path's native bytes.
  const std::uint64_t hash = Fnv1a(reinterpret_cast<const unsigned char*>(path.data()), path.size());
  char name[48];
  std::snprintf(name, sizeof name, "skin-pictures-%016llx.bin", static_cast<unsigned long long>(hash));
  return folder / name;
}

bool WriteKeptPictures(const std::filesystem::path& file, const std::vector<KeptPicture>& pictures) {
  // Refuses anything ReadKeptPictures would refuse: keys that are too long, null images and any
  // format other than the two kept ones.
  for (const KeptPicture& picture : pictures) {
    if (picture.key.size() > kMaxText) return false;
    std::vector<const QImage*> images;
    if (!picture.decoded.image.isNull()) images.push_back(&picture.decoded.image);
    for (const Decoded::Part& part : picture.decoded.parts) images.push_back(&part.image);
    for (const QImage* image : images) {
      if (image->isNull() || !KeptFormat(image->format())) return false;
    }
  }
  // The metadata's length does not depend on where the pixels go: measure it, then place them.
  MetadataWriter measure(0);
  for (const KeptPicture& picture : pictures) measure.Picture(picture);
  // The pixels start on the first page after the header and metadata.
  MetadataWriter metadata(PageAligned(sizeof(Header) + measure.Bytes().size()));
  for (const KeptPicture& picture : pictures) metadata.Picture(picture);
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.byte_order = kByteOrder;
  header.count = std::uint32_t(pictures.size());
  // This second writer's metadata has the same length as the measured one.
  header.metadata_end = sizeof(Header) + metadata.Bytes().size();
  header.file_size = metadata.End();
  PixelHash pixels;
  // Hashes the pixels exactly as they will lie in the file: each image's rows without padding,
  // then zeros up to the end of its page.
  for (const auto& [image, at] : metadata.Images()) {
    const std::size_t row = 4 * std::size_t(image->width());
    for (int y = 0; y < image->height(); ++y) pixels.Add(image->constScanLine(y), row);
    pixels.AddZeros(PageAligned(row * std::size_t(image->height())) - row * std::size_t(image->height()));
  }
  header.pixels_hash = pixels.Value();
  header.metadata_hash = MetadataHash(header, reinterpret_cast<const unsigned char*>(metadata.Bytes().data()),
                                      metadata.Bytes().size());

  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  // The temporary file sits in the same folder as the target, so rename replaces the target in one
  // step, and a reader sees either the old file or the whole new one.
  std::string temporary = (file.parent_path() / ".kept-pictures-XXXXXX").string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  // ftruncate sets the full size first, so the gaps between images read back as zeros, which
  // matches the hash.
  bool ok = ::ftruncate(fd, off_t(header.file_size)) == 0 &&
            WriteAll(fd, reinterpret_cast<const char*>(&header), sizeof header, 0) &&
            WriteAll(fd, metadata.Bytes().data(), metadata.Bytes().size(), sizeof header);
  for (const auto& [image, at] : metadata.Images()) ok = ok && WritePixels(fd, *image, at);
  // The data reaches the disk before the rename gives it the file's name.
  ok = ok && ::fdatasync(fd) == 0;
  // close is always called, and a failure in it fails the whole write.
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temporary.c_str(), file.c_str()) == 0;
  // On any failure the temporary file is removed and the old file stays as it was.
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

// All or nothing: any failure returns no pictures.
std::vector<KeptPicture> ReadKeptPictures(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat st {};
  auto file_bytes = std::make_shared<FileBytes>();
  // Only regular files between the size of a header and 256 MiB are read.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= off_t(sizeof(Header)) &&
      std::uint64_t(st.st_size) <= kMaxFileBytes) {
    const std::size_t size = std::size_t(st.st_size);
    // Pages made in one go rather than one fault at a time.
    void* base = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    // The file is copied into private anonymous memory rather than mapped, so later changes to the
    // file cannot alter images built on it.
    if (base != MAP_FAILED) {
      std::size_t done = 0;
      while (done < size) {
        const ssize_t n = ::pread(fd, static_cast<char*>(base) + done, size - done, off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += std::size_t(n);
      }
      // A short read leaves base null, and the function then returns nothing.
      if (done == size) {
        file_bytes->base = static_cast<const unsigned char*>(base);
        file_bytes->size = size;
      } else {
        ::munmap(base, size);
      }
    }
  }
  ::close(fd);
  if (file_bytes->base == nullptr) return {};
  Header header{};
  std::memcpy(&header, file_bytes->base, sizeof header);
  // Before anything in the file is trusted, the header's size must match the file exactly and the
  // metadata must hash to the stored value.
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.byte_order != kByteOrder ||
      header.file_size != file_bytes->size || header.count > kMaxPictures ||
      header.metadata_end < sizeof(Header) || header.metadata_end > file_bytes->size ||
      header.metadata_hash != MetadataHash(header, file_bytes->base + sizeof(Header),
                                           std::size_t(header.metadata_end) - sizeof(Header))) {
    return {};
  }
  MetadataReader reader(file_bytes, std::size_t(header.metadata_end), PageAligned(std::size_t(header.metadata_end)));
  // Skips the header, so reading starts at the first picture.
  reader.Get<Header>();
  std::vector<KeptPicture> pictures(header.count);
  for (KeptPicture& picture : pictures) {
    // Images already built are released along with `pictures`, and the memory goes when the last
    // of them does.
    if (!reader.Picture(&picture)) return {};
  }
  return pictures;
}

// Hashes every byte from the first pixels page up to the size the header gives. A header that
// fails its checks, or a file shorter than its header claims, counts as not intact.
bool KeptPicturesIntact(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  Header header{};
  bool ok = ::pread(fd, &header, sizeof header, 0) == ssize_t(sizeof header) &&
            std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 && header.byte_order == kByteOrder &&
            header.file_size <= kMaxFileBytes && header.metadata_end <= header.file_size;
  // Read, not mapped: the pages stay out of the process's memory.
  std::vector<unsigned char> chunk(256 * 1024);
  PixelHash pixels;
  std::uint64_t at = ok ? PageAligned(std::size_t(header.metadata_end)) : 0;
  while (ok && at < header.file_size) {
    const ssize_t n = ::pread(fd, chunk.data(), std::size_t(std::min<std::uint64_t>(chunk.size(), header.file_size - at)),
                              off_t(at));
    // Interrupted reads are retried; an error or the end of the file ends the check as a failure.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else {
      pixels.Add(chunk.data(), std::size_t(n));
      at += std::uint64_t(n);
    }
  }
  ::close(fd);
  return ok && pixels.Value() == header.pixels_hash;
}

}  // namespace qm
