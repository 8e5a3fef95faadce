/*
 * Decodes a narrow kind of PNG without Qt's image reader: 8-bit RGB or RGBA, not interlaced, with
 * only text, time or physical-size chunks beside the pixel data. RestoreRows checks each chunk's
 * CRC, joins the IDAT data, inflates it with libdeflate and undoes the row filters. DecodePlainPng
 * then widens the rows in place into a QImage that owns the buffer, while DecodePlainPngParts
 * copies only a region's rectangles into images of their own. A file outside that kind gives a
 * null image or no parts.
 */
#include "skin/plain_png.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include <libdeflate.h>

namespace qm {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Largest width or height RestoreRows accepts.
constexpr std::uint32_t kMaxSide = 0x4000;

std::uint32_t BigEndian32(const unsigned char* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Ancillary chunks that say nothing about the pixels; any other one sends the file elsewhere.
bool SaysNothingAboutPixels(std::string_view type) {
  return type == "tEXt" || type == "zTXt" || type == "iTXt" || type == "tIME" || type == "pHYs";
}

// Predicts from left, above and upper-left; ties go to left, then above. With 10, 20 and 15: p is
// 15, distances 5, 5 and 0, so 15 is chosen.
unsigned char Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<unsigned char>(a);
  return static_cast<unsigned char>(pb <= pc ? b : c);
}

// Undoes the row filters in place, top to bottom (each row's filter reads the row above as
// already restored); false on an unknown filter type.
bool Unfilter(unsigned char* raw, std::size_t stride, std::uint32_t height, std::size_t bpp) {
  const std::size_t n = stride - 1;
  for (std::uint32_t y = 0; y < height; ++y) {
    unsigned char* row = raw + y * stride;
    unsigned char* x = row + 1;
    // The top row has no row above; the filters then read zeros for it, so Up leaves the top row
    // as it is.
    const unsigned char* up = y > 0 ? row - stride + 1 : nullptr;
    switch (row[0]) {
      case 0:
        break;
      case 1:
        // The first pixel has no left neighbour, so its bytes stay as they are.
        for (std::size_t i = bpp; i < n; ++i) x[i] = static_cast<unsigned char>(x[i] + x[i - bpp]);
        break;
      case 2:
        if (up != nullptr) {
          for (std::size_t i = 0; i < n; ++i) x[i] = static_cast<unsigned char>(x[i] + up[i]);
        }
        break;
      case 3:
        for (std::size_t i = 0; i < n; ++i) {
          const int left = i >= bpp ? x[i - bpp] : 0;
          const int above = up != nullptr ? up[i] : 0;
          // The sum is taken in int, so 200 and 100 average to 150 without wrapping.
          x[i] = static_cast<unsigned char>(x[i] + ((left + above) >> 1));
        }
        break;
      case 4:
        for (std::size_t i = 0; i < n; ++i) {
          const int left = i >= bpp ? x[i - bpp] : 0;
          const int above = up != nullptr ? up[i] : 0;
          const int corner = up != nullptr && i >= bpp ? up[i - bpp] : 0;
          x[i] = static_cast<unsigned char>(x[i] + Paeth(left, above, corner));
        }
        break;
      default:
        return false;
    }
  }
  return true;
}

// Writes the restored pixel at `in` (3 or 4 bytes) as one 32-bit word, opaque without alpha.
void Store(unsigned char* out, const unsigned char* in, std::size_t bpp) {
  const std::uint32_t alpha = bpp == 4 ? in[3] : 0xFF;
  // A 0xAARRGGBB word in host order, the layout of QImage's 32-bit formats.
  const std::uint32_t pixel = alpha << 24 | std::uint32_t(in[0]) << 16 | std::uint32_t(in[1]) << 8 | in[2];
  std::memcpy(out, &pixel, sizeof pixel);
}

// Widens the restored rows (filter byte + 3 or 4 bytes a pixel) to 32-bit pixels in the same
// buffer. RGB rows grow, so they are widened from the last pixel back: every pixel's new place
// starts at or after its old one and never reaches a pixel not yet read. RGBA rows shrink by
// their filter byte, so they go front to back.
void Widen(unsigned char* buffer, std::size_t stride, std::uint32_t width, std::uint32_t height,
           std::size_t bpp) {
  // A widened row takes width x 4 bytes against 1 + width x 3 before: for width 2, row 1 is read
  // from byte 8 and written from byte 8, row 2 read from 15 and written from 16, each destination
  // lying ahead of its source.
  const std::size_t line = std::size_t(width) * 4;
  if (bpp == 3) {
    for (std::size_t y = height; y-- > 0;) {
      const unsigned char* in = buffer + y * stride + 1;
      unsigned char* out = buffer + y * line;
      for (std::size_t x = width; x-- > 0;) Store(out + 4 * x, in + 3 * x, bpp);
    }
    return;
  }
  for (std::size_t y = 0; y < height; ++y) {
    const unsigned char* in = buffer + y * stride + 1;
    unsigned char* out = buffer + y * line;
    for (std::size_t x = 0; x < width; ++x) Store(out + 4 * x, in + 4 * x, bpp);
  }
}

}  // namespace

QSize PngHeaderSize(const QByteArray& head) {
  const auto* data = reinterpret_cast<const unsigned char*>(head.constData());
  // Only the signature and the IHDR type are checked here; no CRC and no format fields.
  if (head.size() < kPngHeaderBytes || std::memcmp(data, kSignature, sizeof kSignature) != 0 ||
      std::memcmp(data + 12, "IHDR", 4) != 0) {
    return {};
  }
  const std::uint32_t width = BigEndian32(data + 16), height = BigEndian32(data + 20);
  // A side of zero or beyond int's range gives an empty size.
  if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return {};
  return QSize(int(width), int(height));
}

namespace {

// A plain file's rows, inflated and unfiltered: `bpp` bytes a pixel after each row's filter byte,
// in a malloc'd buffer of at least `capacity` bytes.
struct Rows {
  unsigned char* buffer = nullptr;
  std::uint32_t width = 0, height = 0;
  std::size_t bpp = 0, stride = 0;
  // The buffer is freed on every failure path unless Release has handed it on.
  ~Rows() { std::free(buffer); }
  unsigned char* Release() { return std::exchange(buffer, nullptr); }
  // Byte offset of pixel (x, y): past y whole rows and this row's filter byte.
  const unsigned char* Pixel(int x, int y) const { return buffer + std::size_t(y) * stride + 1 + std::size_t(x) * bpp; }
};

// False when the file is not a plain one; `room` says how large the buffer must be for a size.
template <typename Room>
bool RestoreRows(const QByteArray& bytes, Room room, Rows* rows) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
  const std::size_t size = static_cast<std::size_t>(bytes.size());
  if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) return false;

  std::uint32_t width = 0, height = 0;
  std::size_t bpp = 0;
  std::vector<std::pair<const unsigned char*, std::size_t>> idat;
  bool idat_over = false, ended = false;
  // A chunk is length, type, body and CRC, 12 bytes beside its body. Reading stops at IEND; bytes
  // after it are ignored.
  for (std::size_t pos = sizeof kSignature; !ended && pos + 12 <= size;) {
    const std::uint32_t length = BigEndian32(data + pos);
    // pos + 12 <= size holds here, so the subtraction cannot wrap, and a body running past the end
    // is refused.
    if (length > size - pos - 12) return false;
    const unsigned char* type = data + pos + 4;
    const unsigned char* body = type + 4;
    // The CRC covers the type and the body.
    if (libdeflate_crc32(0, type, length + 4) != BigEndian32(body + length)) return false;
    const std::string_view name(reinterpret_cast<const char*>(type), 4);
    pos += 12 + std::size_t(length);
    // bpp stays 0 until IHDR is read, so the first chunk must be IHDR.
    if (bpp == 0) {
      if (name != "IHDR" || length != 13) return false;
      width = BigEndian32(body);
      height = BigEndian32(body + 4);
      // Plain: sides within kMaxSide, 8 bits a sample, colour type 2 (RGB) or 6 (RGBA), and zero
      // compression, filter and interlace methods.
      const bool plain = width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
                         body[8] == 8 && (body[9] == 2 || body[9] == 6) && body[10] == 0 &&
                         body[11] == 0 && body[12] == 0;
      if (!plain) return false;
      bpp = body[9] == 2 ? 3 : 4;
    } else if (name == "IDAT") {
      // IDAT chunks must be consecutive; one arriving after another chunk has followed the data is
      // refused.
      if (idat_over) return false;
      idat.emplace_back(body, length);
    } else if (name == "IEND") {
      ended = true;
    } else {
      idat_over = !idat.empty();
      if (!SaysNothingAboutPixels(name)) return false;
    }
  }
  if (!ended || idat.empty()) return false;

  std::vector<unsigned char> joined;
  const unsigned char* stream = idat.front().first;
  std::size_t stream_size = idat.front().second;
  // A single IDAT is inflated where it lies; several are copied into one stream first.
  if (idat.size() > 1) {
    for (const auto& [part, part_size] : idat) joined.insert(joined.end(), part, part + part_size);
    stream = joined.data();
    stream_size = joined.size();
  }

  rows->width = width;
  rows->height = height;
  rows->bpp = bpp;
  rows->stride = 1 + std::size_t(width) * bpp;
  const std::size_t raw_size = rows->stride * height;
  // Large enough both for the filtered rows and for what the caller will write into the same
  // buffer.
  rows->buffer = static_cast<unsigned char*>(std::malloc(std::max(raw_size, room(width, height))));
  if (rows->buffer == nullptr) return false;
  libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
  std::size_t used = 0, got = 0;
  // The zlib stream must be consumed whole and fill the rows exactly, so trailing or short data
  // rejects the file.
  const bool inflated =
      inflater != nullptr &&
      libdeflate_zlib_decompress_ex(inflater, stream, stream_size, rows->buffer, raw_size, &used,
                                    &got) == LIBDEFLATE_SUCCESS &&
      used == stream_size && got == raw_size;
  if (inflater != nullptr) libdeflate_free_decompressor(inflater);
  return inflated && Unfilter(rows->buffer, rows->stride, height, bpp);
}

QImage::Format FormatOf(const Rows& rows) {
  return rows.bpp == 3 ? QImage::Format_RGB32 : QImage::Format_ARGB32;
}

}  // namespace

QImage DecodePlainPng(const QByteArray& bytes) {
  Rows rows;
  // Room for the widened 32-bit pixels; RGB rows (1 + 3 x width) are smaller than that, RGBA rows
  // larger.
  const auto whole = [](std::uint32_t width, std::uint32_t height) { return std::size_t(width) * 4 * height; };
  if (!RestoreRows(bytes, whole, &rows)) return {};
  Widen(rows.buffer, rows.stride, rows.width, rows.height, rows.bpp);
  unsigned char* buffer = rows.Release();
  // The image frees the buffer through the cleanup function when its last copy goes.
  QImage image(buffer, int(rows.width), int(rows.height), qsizetype(rows.width) * 4, FormatOf(rows),
               [](void* owned) { std::free(owned); }, buffer);
  // When the image is null the buffer is freed here instead.
  if (image.isNull()) std::free(buffer);
  return image;
}

std::optional<PlainPngParts> DecodePlainPngParts(const QByteArray& bytes, const QRegion& region) {
  Rows rows;
  // No room beyond the raw rows: pixels are copied out, never widened in place.
  if (!RestoreRows(bytes, [](std::uint32_t, std::uint32_t) { return std::size_t(0); }, &rows)) return std::nullopt;
  PlainPngParts out{QSize(int(rows.width), int(rows.height)), rows.bpp == 4, {}};
  // Only rectangles inside the image; an empty region gives the size and alpha flag with no parts.
  for (const QRect& rect : region.intersected(QRect(QPoint(), out.size))) {
    QImage piece(rect.size(), FormatOf(rows));
    // A piece that cannot be allocated fails the whole call.
    if (piece.isNull()) return std::nullopt;
    for (int y = 0; y < rect.height(); ++y) {
      const unsigned char* in = rows.Pixel(rect.left(), rect.top() + y);
      auto* line = piece.scanLine(y);
      for (int x = 0; x < rect.width(); ++x, in += rows.bpp) Store(line + 4 * x, in, rows.bpp);
    }
    out.parts.push_back({rect.topLeft(), std::move(piece)});
  }
  return out;
}

}  // namespace qm
