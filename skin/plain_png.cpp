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
constexpr std::uint32_t kMaxSide = 0x4000;

std::uint32_t BigEndian32(const unsigned char* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Ancillary chunks that say nothing about the pixels; any other one sends the file elsewhere.
bool SaysNothingAboutPixels(std::string_view type) {
  return type == "tEXt" || type == "zTXt" || type == "iTXt" || type == "tIME" || type == "pHYs";
}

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
    const unsigned char* up = y > 0 ? row - stride + 1 : nullptr;
    switch (row[0]) {
      case 0:
        break;
      case 1:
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

void Store(unsigned char* out, std::uint32_t pixel) { std::memcpy(out, &pixel, sizeof pixel); }

// Widens the restored rows (filter byte + 3 or 4 bytes a pixel) to 32-bit pixels in the same
// buffer. RGB rows grow, so they are widened from the last pixel back: every pixel's new place
// starts at or after its old one and never reaches a pixel not yet read. RGBA rows shrink by
// their filter byte, so they go front to back.
void Widen(unsigned char* buffer, std::size_t stride, std::uint32_t width, std::uint32_t height,
           std::size_t bpp) {
  const std::size_t line = std::size_t(width) * 4;
  if (bpp == 3) {
    for (std::size_t y = height; y-- > 0;) {
      const unsigned char* in = buffer + y * stride + 1;
      unsigned char* out = buffer + y * line;
      for (std::size_t x = width; x-- > 0;) {
        const unsigned char* p = in + 3 * x;
        Store(out + 4 * x, 0xFF000000u | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
      }
    }
    return;
  }
  for (std::size_t y = 0; y < height; ++y) {
    const unsigned char* in = buffer + y * stride + 1;
    unsigned char* out = buffer + y * line;
    for (std::size_t x = 0; x < width; ++x) {
      const unsigned char* p = in + 4 * x;
      Store(out + 4 * x, std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 |
                             std::uint32_t(p[1]) << 8 | p[2]);
    }
  }
}

}  // namespace

QSize PngHeaderSize(const QByteArray& head) {
  const auto* data = reinterpret_cast<const unsigned char*>(head.constData());
  if (head.size() < kPngHeaderBytes || std::memcmp(data, kSignature, sizeof kSignature) != 0 ||
      std::memcmp(data + 12, "IHDR", 4) != 0) {
    return {};
  }
  const std::uint32_t width = BigEndian32(data + 16), height = BigEndian32(data + 20);
  if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return {};
  return QSize(int(width), int(height));
}

QImage DecodePlainPng(const QByteArray& bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
  const std::size_t size = static_cast<std::size_t>(bytes.size());
  if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) return {};

  std::uint32_t width = 0, height = 0;
  std::size_t bpp = 0;
  std::vector<std::pair<const unsigned char*, std::size_t>> idat;
  bool idat_over = false, ended = false;
  for (std::size_t pos = sizeof kSignature; !ended && pos + 12 <= size;) {
    const std::uint32_t length = BigEndian32(data + pos);
    if (length > size - pos - 12) return {};
    const unsigned char* type = data + pos + 4;
    const unsigned char* body = type + 4;
    if (libdeflate_crc32(0, type, length + 4) != BigEndian32(body + length)) return {};
    const std::string_view name(reinterpret_cast<const char*>(type), 4);
    pos += 12 + std::size_t(length);
    if (bpp == 0) {
      if (name != "IHDR" || length != 13) return {};
      width = BigEndian32(body);
      height = BigEndian32(body + 4);
      const bool plain = width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
                         body[8] == 8 && (body[9] == 2 || body[9] == 6) && body[10] == 0 &&
                         body[11] == 0 && body[12] == 0;
      if (!plain) return {};
      bpp = body[9] == 2 ? 3 : 4;
    } else if (name == "IDAT") {
      if (idat_over) return {};
      idat.emplace_back(body, length);
    } else if (name == "IEND") {
      ended = true;
    } else {
      idat_over = !idat.empty();
      if (!SaysNothingAboutPixels(name)) return {};
    }
  }
  if (!ended || idat.empty()) return {};

  std::vector<unsigned char> joined;
  const unsigned char* stream = idat.front().first;
  std::size_t stream_size = idat.front().second;
  if (idat.size() > 1) {
    for (const auto& [part, part_size] : idat) joined.insert(joined.end(), part, part + part_size);
    stream = joined.data();
    stream_size = joined.size();
  }

  const std::size_t stride = 1 + std::size_t(width) * bpp;
  const std::size_t raw_size = stride * height;
  const std::size_t line = std::size_t(width) * 4;
  auto* buffer = static_cast<unsigned char*>(std::malloc(std::max(raw_size, line * height)));
  if (buffer == nullptr) return {};
  libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
  std::size_t used = 0, got = 0;
  const bool inflated =
      inflater != nullptr &&
      libdeflate_zlib_decompress_ex(inflater, stream, stream_size, buffer, raw_size, &used, &got) ==
          LIBDEFLATE_SUCCESS &&
      used == stream_size && got == raw_size;
  if (inflater != nullptr) libdeflate_free_decompressor(inflater);
  if (!inflated || !Unfilter(buffer, stride, height, bpp)) {
    std::free(buffer);
    return {};
  }
  Widen(buffer, stride, width, height, bpp);
  QImage image(buffer, int(width), int(height), qsizetype(line),
               bpp == 3 ? QImage::Format_RGB32 : QImage::Format_ARGB32,
               [](void* owned) { std::free(owned); }, buffer);
  if (image.isNull()) std::free(buffer);
  return image;
}

}  // namespace qm
