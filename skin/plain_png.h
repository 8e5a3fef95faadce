#pragma once
// A fast decoder for plain PNG files: 8-bit RGB or RGBA, not interlaced, with no transparency or
// colour-space chunks, the layout the skin generator writes. The whole zlib stream is inflated in
// one call (libdeflate, about three times zlib's speed) straight into the image's own buffer,
// unfiltered there, and widened in place to 32-bit pixels, so a file costs one allocation.
//
// The pixels are the ones the toolkit's PNG reader gives for such a file. Anything else (another
// colour type or depth, interlacing, a chunk that could change the pixels, a bad checksum, too
// little or too much image data) gives a null image, and the caller's slower readers decide.
#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QSize>

#include <optional>
#include <vector>

namespace qm {

// Format_RGB32 for RGB files, Format_ARGB32 (straight alpha) for RGBA files, or a null image.
QImage DecodePlainPng(const QByteArray& bytes);

// Only the pixels of `region` (image coordinates) of a plain file: each rectangle of the region,
// clipped to the image, an image of its own in the formats above. Nullopt when the file is not
// plain. The whole image is never widened to 32 bits.
struct PlainPngParts {
  struct Part {
    QPoint at;
    QImage image;
  };
  QSize size;
  bool has_alpha = false;
  std::vector<Part> parts;
};
std::optional<PlainPngParts> DecodePlainPngParts(const QByteArray& bytes, const QRegion& region);

// The width and height in a PNG file's header, from its first kPngHeaderBytes bytes, without
// decoding anything; an invalid size when the bytes are not the start of a PNG file.
inline constexpr int kPngHeaderBytes = 24;
QSize PngHeaderSize(const QByteArray& head);

}  // namespace qm
