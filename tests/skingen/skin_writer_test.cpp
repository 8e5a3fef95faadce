// Skin files as the generator writes them decode to exactly the pixels the generator drew (as the
// toolkit's RGB or RGBA conversion gives them), alpha stored only where asked for, and carry no
// chunk that would make a decoder convert colours.
#include "art_style.h"
#include "png_writer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct Drawing {
  const char* name;
  std::function<QImage()> draw;
  bool keep_alpha;
};

QImage Grained(int width, int height) {
  QImage image = art::NewImage(width, height, false);
  QPainter p(&image);
  art::FillMatte(p, image.rect(), art::kPanel, art::kVoid, 7);
  return image;
}

QImage Glowing() {
  QImage image = art::NewImage(33, 21, true);  // odd sizes, soft edges, every alpha level
  QPainter p(&image);
  art::Glow(p, art::RoundedRect(QRectF(8, 6, 17, 9), 3), art::kRedGlow, 6, 200);
  return image;
}

const std::vector<Drawing>& Drawings() {
  static const std::vector<Drawing> drawings = {
      {"grained background", [] { return Grained(301, 77); }, false},
      {"title button", [] { return art::TitleButtonImage('x', true, 15); }, false},
      {"text button", [] { return art::TextButtonImage(57, 30, 2); }, false},
      {"lit mark with alpha", [] { return art::LedMarkImage(10, 10, true); }, true},
      {"glow with alpha", Glowing, true},
      {"transparent drawing saved opaque", Glowing, false},
      {"one pixel", [] { return art::NewImage(1, 1, true); }, true},
  };
  return drawings;
}

// The chunk types of a PNG file in order.
std::vector<std::string> Chunks(const QByteArray& png) {
  std::vector<std::string> types;
  for (qsizetype at = 8; at + 8 <= png.size();) {
    const auto* b = reinterpret_cast<const uchar*>(png.constData() + at);
    const qsizetype length = (qsizetype(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
    types.emplace_back(png.constData() + at + 4, 4);
    at += 12 + length;
  }
  return types;
}

TEST(SkinWriter, FilesDecodeToTheDrawnPixels) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  art::Writer writer(dir.path());
  for (const Drawing& d : Drawings()) {
    SCOPED_TRACE(d.name);
    const QImage drawn = d.draw();
    const QString file = QString::fromLatin1(d.name).replace(' ', '-') + QStringLiteral(".png");
    writer.Save(drawn, QStringLiteral("sub/") + file, d.keep_alpha);
    ASSERT_TRUE(writer.ok());

    const QImage read(dir.filePath(QStringLiteral("sub/") + file));
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.hasAlphaChannel(), d.keep_alpha);
    // What the toolkit's writer stored before: the drawing converted to straight RGBA or to RGB.
    const QImage expected =
        drawn.convertToFormat(d.keep_alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888)
            .convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32), expected);

    QFile stored(dir.filePath(QStringLiteral("sub/") + file));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(Chunks(stored.readAll()), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  }
}

TEST(SkinWriter, NullImageIsNotWritten) {
  QTemporaryDir dir;
  art::Writer writer(dir.path());
  writer.Save(QImage(), QStringLiteral("none.png"), false);
  EXPECT_FALSE(writer.ok());
  EXPECT_TRUE(art::EncodePng(QImage(), true).isEmpty());
}

}  // namespace
