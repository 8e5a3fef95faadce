// The plain PNG decoder against the toolkit's reader, on files built byte by byte: every row
// filter, split image data and harmless chunks are decoded to the toolkit's pixels; any file the
// decoder must not take is left to the slower readers, which then draw it as before.
#include "skin/plain_png.h"

#include "skin/skin_image.h"
#include "skin_test_util.h"

#include <QByteArray>
#include <QFile>

#include <gtest/gtest.h>

#include <libdeflate.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Writes the value big-endian, most significant byte first, as PNG lengths and checksums are
// stored: 64 becomes 00 00 00 40.
void Put32(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

// The length field counts only the body, while the CRC covers the four type bytes plus the body
// but not the length.
void Chunk(Bytes& out, const char* type, const Bytes& body, bool good_crc = true) {
  Put32(out, std::uint32_t(body.size()));
  Bytes typed(type, type + 4);
  typed.insert(typed.end(), body.begin(), body.end());
  out.insert(out.end(), typed.begin(), typed.end());
  // With good_crc false, the lowest bit of the correct CRC is flipped, so the stored checksum is
  // wrong by exactly one bit.
  Put32(out, libdeflate_crc32(0, typed.data(), typed.size()) ^ (good_crc ? 0u : 1u));
}

// Allocates a buffer of the worst-case bound, then shrinks it to the size the compressor reports,
// so the result holds only the zlib stream.
Bytes Zlib(const Bytes& raw) {
  libdeflate_compressor* c = libdeflate_alloc_compressor(6);
  Bytes out(libdeflate_zlib_compress_bound(c, raw.size()));
  out.resize(libdeflate_zlib_compress(c, raw.data(), raw.size(), out.data(), out.size()));
  libdeflate_free_compressor(c);
  return out;
}

// Gives PNG's prediction for filters 1 to 4 and 0 for filter 0. The average uses integer division
// of non-negative values, so it rounds down. Paeth ties favour left, then above. With left 10,
// above 20 and corner 15: p is 15, pa and pb are 5 and pc is 0, so corner wins.
int Predict(int filter, int left, int above, int corner) {
  switch (filter) {
    case 1: return left;
    case 2: return above;
    case 3: return (left + above) / 2;
    case 4: {
      const int p = left + above - corner;
      const int pa = std::abs(p - left), pb = std::abs(p - above), pc = std::abs(p - corner);
      return pa <= pb && pa <= pc ? left : pb <= pc ? above : corner;
    }
    default: return 0;
  }
}

// The defaults describe a plain file: 8-bit RGBA, not interlaced, with one IDAT chunk and a good
// checksum.
struct Options {
  int colour = 6;  // 2 RGB, 6 RGBA
  int depth = 8;
  int interlace = 0;
  int idat_parts = 1;
  bool bad_crc = false;
  bool cut_data = false;     // the stream ends a row early
  bool extra_data = false;   // bytes after the stream's end
  const char* extra_chunk = nullptr;
};

// A 64 x 20 picture of pseudo-random colours (alpha too), each row with the filter row % 5: enough
// bytes for the predictors' ties to occur.
Bytes Png(const Options& o) {
  constexpr int kW = 64, kH = 20;
  const int bpp = o.colour == 6 ? 4 : 3;
  std::vector<Bytes> rows(kH, Bytes(kW * bpp));
  std::uint32_t seed = 12345;
  for (int y = 0; y < kH; ++y) {
    for (int i = 0; i < kW * bpp; ++i) {
      // Linear congruential step; the cast keeps bits 23 to 30 of the seed, so a fixed seed yields
      // the same picture on every run.
      seed = seed * 1103515245u + 12345u;
      rows[y][i] = static_cast<unsigned char>(seed >> 23);
    }
  }
  Bytes raw;
  for (int y = 0; y < kH; ++y) {
    // Filters cycle 0 to 4 down the rows, so each of the five is used on four of the twenty rows.
    const int filter = y % 5;
    raw.push_back(static_cast<unsigned char>(filter));
    for (int i = 0; i < kW * bpp; ++i) {
      // Neighbours outside the picture count as 0, as PNG defines for the first row and the first
      // pixel.
      const int left = i >= bpp ? rows[y][i - bpp] : 0;
      const int above = y > 0 ? rows[y - 1][i] : 0;
      const int corner = y > 0 && i >= bpp ? rows[y - 1][i - bpp] : 0;
      // The stored byte is the pixel minus the prediction, wrapped modulo 256 by the cast.
      raw.push_back(static_cast<unsigned char>(rows[y][i] - Predict(filter, left, above, corner)));
    }
  }
  // Removes the last filtered row whole, including its filter byte: 64 * 4 + 1 = 257 bytes for
  // RGBA.
  if (o.cut_data) raw.resize(raw.size() - (kW * bpp + 1));
  Bytes stream = Zlib(raw);
  // The three bytes come after the zlib checksum, so they sit outside the stream the decoder
  // inflates.
  if (o.extra_data) stream.insert(stream.end(), {1, 2, 3});

  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  Put32(header, kW);
  Put32(header, kH);
  // IHDR body: depth, colour type, compression 0, filter method 0, then the interlace flag.
  header.insert(header.end(), {static_cast<unsigned char>(o.depth), static_cast<unsigned char>(o.colour), 0, 0,
                               static_cast<unsigned char>(o.interlace)});
  Chunk(out, "IHDR", header);
  // The optional chunk goes between IHDR and the image data, with a four-byte body.
  if (o.extra_chunk) Chunk(out, o.extra_chunk, {0, 0, 0xB1, 0x8F});
  // Adding 1 keeps the part size above zero and the chunk count at most idat_parts. For example,
  // 100 bytes in 3 parts gives chunks of 34, 34 and 32.
  const std::size_t part = stream.size() / o.idat_parts + 1;
  for (std::size_t at = 0; at < stream.size(); at += part) {
    Chunk(out, "IDAT", Bytes(stream.begin() + at, stream.begin() + std::min(stream.size(), at + part)),
          !o.bad_crc);
  }
  Chunk(out, "IEND", {});
  return out;
}

QByteArray AsQt(const Bytes& bytes) { return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())); }

TEST(PlainPng, DecodesWhatTheToolkitReads) {
  const struct {
    const char* name;
    Options options;
  } cases[] = {
      {"rgba, every filter", {}},
      {"rgb, every filter", {.colour = 2}},
      {"image data in three chunks", {.idat_parts = 3}},
      {"a chunk about nothing but the file", {.extra_chunk = "tEXt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray bytes = AsQt(Png(c.options));
    // The toolkit's own decode is the reference the plain decoder must match pixel for pixel.
    const QImage toolkit = QImage::fromData(bytes, "PNG");
    ASSERT_FALSE(toolkit.isNull());
    const QImage plain = qm::DecodePlainPng(bytes);
    ASSERT_FALSE(plain.isNull());
    // RGBA files must come back as ARGB32, which is non-premultiplied, and RGB files as RGB32.
    const QImage::Format format = c.options.colour == 6 ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    EXPECT_EQ(plain.format(), format);
    EXPECT_EQ(plain, toolkit.convertToFormat(format));

    // Only some rectangles (one reaching past the right edge): the same pixels there.
    const QRegion region = QRegion(2, 3, 20, 5) + QRegion(40, 0, 30, 20);
    // The second rectangle runs to x = 70 on a 64-wide picture, so the parts must stop at the
    // edge.
    const std::optional<qm::PlainPngParts> parts = qm::DecodePlainPngParts(bytes, region);
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ(parts->size, plain.size());
    EXPECT_EQ(parts->has_alpha, c.options.colour == 6);
    QRegion covered;
    for (const auto& part : parts->parts) {
      EXPECT_EQ(part.image, plain.copy(QRect(part.at, part.image.size())));
      covered += QRect(part.at, part.image.size());
    }
    // Together the parts must cover exactly the asked region clipped to the picture: nothing
    // missing and nothing extra.
    EXPECT_EQ(covered, region.intersected(plain.rect()));
  }
}

TEST(PlainPng, LeavesOtherFilesToTheOtherReadersWhichDrawThemAsBefore) {
  const struct {
    const char* name;
    Options options;
  } cases[] = {
      {"a gamma chunk", {.extra_chunk = "gAMA"}},
      {"a transparency chunk", {.colour = 2, .extra_chunk = "tRNS"}},
      {"16 bits a channel", {.depth = 16}},
      {"interlaced", {.interlace = 1}},
      {"a wrong checksum", {.bad_crc = true}},
      {"a row missing", {.cut_data = true}},
      {"data after the stream", {.extra_data = true}},
  };
  qm_test::SkinProgramFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = Png(c.options);
    // Refusal shows as a null image from the whole-picture call and no value from the parts call.
    EXPECT_TRUE(qm::DecodePlainPng(AsQt(bytes)).isNull());
    EXPECT_FALSE(qm::DecodePlainPngParts(AsQt(bytes), QRegion(0, 0, 4, 4)).has_value());

    // Whatever the toolkit makes of the file is what gets drawn.
    const std::string name = std::string(c.name) + ".png";
    // The file is written under the skin folder so LoadSkinBitmap can find it by name.
    std::ofstream(folder.Skin(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    const QImage toolkit = QImage::fromData(AsQt(bytes), "PNG");
    const QImage loaded = qm::LoadSkinBitmap(name);
    // When the toolkit cannot read the file either, the loaded bitmap must also be null.
    if (toolkit.isNull()) {
      EXPECT_TRUE(loaded.isNull());
      continue;
    }
    // The expected bitmap is the toolkit's pixels passed through qm::CopyOpaque into an RGB32
    // image of the same size.
    QImage opaque(toolkit.size(), QImage::Format_RGB32);
    qm::CopyOpaque(opaque, toolkit.convertToFormat(toolkit.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                             : QImage::Format_RGB32), 0, 0);
    EXPECT_EQ(loaded, opaque);
  }
  // A bare signature with no chunks, and empty input, must both give a null image.
  EXPECT_TRUE(qm::DecodePlainPng(QByteArray("\x89PNG\r\n\x1a\n", 8)).isNull());
  EXPECT_TRUE(qm::DecodePlainPng(QByteArray()).isNull());
}

// The generator's artwork is all plain, so every skin file takes the fast path, with the pixels
// the toolkit reads.
TEST(PlainPng, EverySkinFileTakesThePlainPathWithTheToolkitsPixels) {
  // QM_PROGRAM_DIR must be set; the Skins folder below it is walked recursively.
  const char* program = std::getenv("QM_PROGRAM_DIR");
  ASSERT_NE(program, nullptr);
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(program) / "Skins")) {
    if (entry.path().extension() != ".png") continue;
    SCOPED_TRACE(entry.path().string());
    QFile file(QString::fromStdString(entry.path().string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QImage plain = qm::DecodePlainPng(bytes);
    ASSERT_FALSE(plain.isNull());
    EXPECT_EQ(plain, QImage::fromData(bytes, "PNG").convertToFormat(plain.format()));
    ++files;
  }
  // Requires at least one PNG to have been checked, so an empty folder cannot pass the test.
  EXPECT_GT(files, 0);
}

}  // namespace
