/*
 * Writes a QImage as PNG bytes without the toolkit's encoder. RawRows converts the image to
 * RGBA8888 or RGB888 and puts filter byte 0 in front of each row. compress2 packs all rows into
 * one zlib stream. PutChunk then frames IHDR, IDAT and IEND after the eight-byte signature, each
 * with its length and CRC. A null image or a failed compression gives an empty array.
 */
#include "png_writer.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace art {
namespace {

// Most significant byte first, as PNG stores lengths and sizes: 242 becomes 00 00 00 F2.
void PutBigEndian(QByteArray& out, std::uint32_t value) {
  const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
  out.append(bytes, 4);
}

// The CRC covers the type and the data but not the length. That is why `start` is taken after the
// length is written. `type` has five chars because of the literal's terminator, and only four are
// written.
void PutChunk(QByteArray& out, const char (&type)[5], const QByteArray& data) {
  PutBigEndian(out, std::uint32_t(data.size()));
  const qsizetype start = out.size();
  out.append(type, 4);
  out.append(data);
  const auto* typed = reinterpret_cast<const Bytef*>(out.constData() + start);
  PutBigEndian(out, std::uint32_t(crc32(0, typed, uInt(out.size() - start))));
}

// Rows of `image` as the PNG stream stores them: a filter byte (0, None) and the samples, taken
// from the toolkit's own conversion to RGBA or RGB bytes.
std::vector<Bytef> RawRows(const QImage& image, bool keep_alpha) {
  const QImage samples =
      image.convertToFormat(keep_alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
  // Only width times 3 or 4 bytes are copied from each scan line, so any padding at a line's end
  // stays out of the stream.
  const size_t row_bytes = size_t(samples.width()) * (keep_alpha ? 4 : 3);
  std::vector<Bytef> rows;
  rows.reserve(size_t(samples.height()) * (row_bytes + 1));
  for (int y = 0; y < samples.height(); ++y) {
    rows.push_back(0);
    const uchar* line = samples.constScanLine(y);
    rows.insert(rows.end(), line, line + row_bytes);
  }
  return rows;
}

}  // namespace

QByteArray EncodePng(const QImage& image, bool keep_alpha) {
  if (image.isNull()) return {};
  const std::vector<Bytef> rows = RawRows(image, keep_alpha);
  // compressBound is zlib's worst-case size. The array is cut down to the real size after
  // compression.
  uLongf packed_size = compressBound(uLong(rows.size()));
  QByteArray packed(qsizetype(packed_size), Qt::Uninitialized);
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size, rows.data(),
                uLong(rows.size()), Z_BEST_COMPRESSION) != Z_OK) {
    return {};
  }
  packed.resize(qsizetype(packed_size));

  QByteArray header;
  PutBigEndian(header, std::uint32_t(image.width()));
  PutBigEndian(header, std::uint32_t(image.height()));
  header.append(char(8));                     // bits per sample
  header.append(char(keep_alpha ? 6 : 2));    // RGBA or RGB
  // Compression method 0, filter method 0 and interlace 0.
  header.append(3, '\0');                     // deflate, adaptive filtering, no interlace

  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace art
