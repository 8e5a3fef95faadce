// Pixel rules of the skin drawing: premultiplication with floor division, source-over blending,
// opaque copies of files without alpha and of control images, clipping, path spellings.
#include "skin/skin_image.h"
#include "skin/skin_pixels.h"

#include "skin_test_util.h"

#include <QPainter>
#include <QWidget>

#include <functional>

#include <fstream>

#include <gtest/gtest.h>

namespace {

using qm_test::Solid;
using qm_test::SkinProgramFolder;

constexpr QRgb kBackground = 0xFF0A141E;  // red 10, green 20, blue 30

QImage Canvas(int w = 6, int h = 4) { return Solid(w, h, QColor::fromRgb(kBackground), QImage::Format_RGB32); }

class SkinDrawing : public ::testing::Test {
 protected:
  void SetUp() override { qm::ClearSkinImageCache(); }
  SkinProgramFolder folder_;
};

TEST_F(SkinDrawing, HalfTransparentPixelIsPremultipliedWithFloorAndBlendedSourceOver) {
  // Straight colour (201, 100, 50) at alpha 128 premultiplies to floor(201*128/255) = 100 (not
  // the rounded 101), 50 and 25. Over (10, 20, 30) each channel adds the background times 127/255.
  folder_.Write("half.png", Solid(1, 1, QColor(201, 100, 50, 128)));
  QImage canvas = Canvas();
  ASSERT_TRUE(qm::DrawSkinImage(canvas, "Skins/half.png", 2, 1));
  EXPECT_EQ(canvas.pixel(2, 1), qRgb(100 + 5, 50 + 10, 25 + 15));
  EXPECT_EQ(canvas.pixel(1, 1), kBackground);
  EXPECT_EQ(canvas.pixel(3, 1), kBackground);

  // On a transparent premultiplied canvas the premultiplied pixel itself is stored.
  QImage clear(2, 2, QImage::Format_ARGB32_Premultiplied);
  clear.fill(Qt::transparent);
  ASSERT_TRUE(qm::DrawSkinImage(clear, "Skins/half.png", 0, 0));
  EXPECT_EQ(clear.pixel(0, 0), qRgba(100, 50, 25, 128));
}

TEST_F(SkinDrawing, BlendingMatchesTheRuleForEveryAlpha) {
  // One row of 256 pixels, alpha 0..255, over a mid-grey canvas.
  QImage row(256, 1, QImage::Format_ARGB32);
  for (int a = 0; a < 256; ++a) row.setPixel(a, 0, qRgba(255, 128, 7, a));
  folder_.Write("ramp.png", row);
  QImage canvas = Solid(256, 1, QColor(90, 160, 240), QImage::Format_RGB32);
  ASSERT_TRUE(qm::DrawSkinImage(canvas, "ramp.png", 0, 0));
  for (int a = 0; a < 256; ++a) {
    auto channel = [a](int src, int dst) { return src * a / 255 + (dst * (255 - a) + 127) / 255; };
    EXPECT_EQ(canvas.pixel(a, 0), qRgb(channel(255, 90), channel(128, 160), channel(7, 240))) << "alpha " << a;
  }
}

TEST_F(SkinDrawing, FullyTransparentFileDrawsNothing) {
  folder_.Write("clear.png", Solid(4, 3, QColor(255, 255, 255, 0)));
  QImage canvas = Canvas();
  const QImage before = canvas;
  EXPECT_TRUE(qm::DrawSkinImage(canvas, "Skins\\clear.png", 1, 0));
  EXPECT_EQ(canvas, before);
}

TEST_F(SkinDrawing, FileWithoutAlphaIsCopiedOpaquelyAtItsOwnSize) {
  QImage rgb(3, 2, QImage::Format_RGB888);
  rgb.fill(QColor(200, 10, 40));
  rgb.setPixelColor(0, 0, QColor(1, 2, 3));
  const auto path = folder_.Write("opaque.png", rgb);
  ASSERT_FALSE(QImage(QString::fromStdString(path.string())).hasAlphaChannel());
  QImage canvas = Canvas();
  ASSERT_TRUE(qm::DrawSkinImage(canvas, "skins/opaque.png", 2, 1));
  EXPECT_EQ(canvas.pixel(2, 1), qRgb(1, 2, 3));
  EXPECT_EQ(canvas.pixel(4, 2), qRgb(200, 10, 40));
  EXPECT_EQ(canvas.pixel(5, 1), kBackground);  // width is the file's own
  EXPECT_EQ(canvas.pixel(2, 3), kBackground);
  EXPECT_EQ(canvas.pixel(1, 1), kBackground);
}

TEST_F(SkinDrawing, AllPathSpellingsReachTheOneFile) {
  folder_.Write("Mouse/Front/F-4-normal.png", Solid(1, 1, QColor(9, 8, 7)));
  for (const char* spelling : {"Skins\\Mouse\\Front\\F-4-normal.png", "skins/Mouse/Front/F-4-normal.png",
                               "/Mouse/Front/F-4-normal.png", "\\skins\\Mouse/Front\\F-4-normal.png",
                               "Mouse/Front/F-4-normal.png"}) {
    QImage canvas = Canvas();
    EXPECT_TRUE(qm::DrawSkinImage(canvas, spelling, 0, 0)) << spelling;
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(9, 8, 7)) << spelling;
  }
}

TEST_F(SkinDrawing, MissingOrBrokenFileDrawsNothingAndReportsFalse) {
  const auto broken = folder_.Skin("broken.png");
  ASSERT_TRUE(std::filesystem::exists(broken.parent_path()));
  {
    std::FILE* f = std::fopen(broken.c_str(), "wb");
    std::fputs("\x89PNG\r\n\x1a\n not really", f);
    std::fclose(f);
  }
  std::filesystem::create_directories(folder_.Skin("folder.png"));
  for (const char* path : {"Skins/none.png", "Skins/broken.png", "Skins/folder.png", ""}) {
    QImage canvas = Canvas();
    const QImage before = canvas;
    EXPECT_FALSE(qm::DrawSkinImage(canvas, path, 0, 0)) << path;
    EXPECT_EQ(canvas, before) << path;
    EXPECT_TRUE(qm::LoadSkinBitmap(path).isNull()) << path;
    EXPECT_EQ(qm::SkinImageSize(path), QSize(0, 0)) << path;
  }
}

TEST_F(SkinDrawing, ImagesPartlyOutsideTheCanvasAreClipped) {
  folder_.Write("block.png", Solid(4, 4, QColor(255, 0, 0)));
  for (QPoint at : {QPoint(-2, -2), QPoint(4, 2), QPoint(-10, 0), QPoint(6, 4)}) {
    QImage canvas = Canvas();
    ASSERT_TRUE(qm::DrawSkinImage(canvas, "block.png", at.x(), at.y()));
    for (int y = 0; y < canvas.height(); ++y) {
      for (int x = 0; x < canvas.width(); ++x) {
        const bool inside = QRect(at, QSize(4, 4)).contains(x, y);
        EXPECT_EQ(canvas.pixel(x, y), inside ? qRgb(255, 0, 0) : kBackground) << x << "," << y;
      }
    }
  }
}

TEST_F(SkinDrawing, PainterOverloadDrawsTheSamePixelsThroughItsTranslation) {
  folder_.Write("half.png", Solid(1, 1, QColor(201, 100, 50, 128)));
  QImage canvas = Canvas();
  {
    QPainter painter(&canvas);
    painter.translate(1, 1);
    ASSERT_TRUE(qm::DrawSkinImage(painter, "half.png", 2, 1));
  }
  EXPECT_EQ(canvas.pixel(3, 2), qRgb(105, 60, 40));
}

TEST_F(SkinDrawing, ControlImagesKeepTheStoredColoursOfTransparentPixels) {
  // The same half-transparent file as a button state: stored colours, no blending.
  QImage source(3, 1, QImage::Format_ARGB32);
  source.setPixel(0, 0, qRgba(201, 100, 50, 128));
  source.setPixel(1, 0, qRgba(7, 8, 9, 0));
  source.setPixel(2, 0, qRgba(1, 2, 3, 255));
  folder_.Write("state.png", source);
  const QImage bitmap = qm::LoadSkinBitmap("Skins/state.png");
  ASSERT_EQ(bitmap.size(), QSize(3, 1));
  EXPECT_FALSE(bitmap.hasAlphaChannel());
  EXPECT_EQ(bitmap.pixel(0, 0), qRgb(201, 100, 50));
  EXPECT_EQ(bitmap.pixel(1, 0), qRgb(7, 8, 9));
  EXPECT_EQ(bitmap.pixel(2, 0), qRgb(1, 2, 3));
}

TEST_F(SkinDrawing, EveryKindOfPngIsReadAsTheToolkitReadsIt) {
  // The common 8-bit RGB and RGBA files take a reader of their own; palettes, grey, transparency
  // chunks and 16 bits take the toolkit's. Both must give the pixels the toolkit gives.
  QImage colours(7, 3, QImage::Format_ARGB32);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 7; ++x) colours.setPixel(x, y, qRgba(x * 40, y * 90, 255 - x * 30, x * 42));
  }
  const QImage palette = colours.convertToFormat(QImage::Format_Indexed8);
  const struct {
    const char* name;
    QImage image;
  } kinds[] = {
      {"rgb", colours.convertToFormat(QImage::Format_RGB32)},
      {"rgba", colours},
      {"palette", colours.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8)},
      {"palette with transparency", palette},
      {"grey", colours.convertToFormat(QImage::Format_Grayscale8)},
      {"grey 16", colours.convertToFormat(QImage::Format_Grayscale16)},
      {"rgba 16", colours.convertToFormat(QImage::Format_RGBA64)},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    const std::string file = std::string(kind.name) + ".png";
    const auto path = folder_.Write(file, kind.image);
    const QImage toolkit(QString::fromStdString(path.string()));
    ASSERT_FALSE(toolkit.isNull());

    QImage expected = Canvas(7, 3);
    if (toolkit.hasAlphaChannel()) {
      qm::BlendPremultiplied(expected, qm::PremultiplyFloor(toolkit.convertToFormat(QImage::Format_ARGB32)), 0, 0);
    } else {
      qm::CopyOpaque(expected, toolkit.convertToFormat(QImage::Format_RGB32), 0, 0);
    }
    QImage drawn = Canvas(7, 3);
    ASSERT_TRUE(qm::DrawSkinImage(drawn, file, 0, 0));
    EXPECT_EQ(drawn, expected);

    QImage opaque(7, 3, QImage::Format_RGB32);
    qm::CopyOpaque(opaque, toolkit.convertToFormat(toolkit.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                             : QImage::Format_RGB32), 0, 0);
    EXPECT_EQ(qm::LoadSkinBitmap(file), opaque);
  }
}

TEST_F(SkinDrawing, FileSizeComesFromTheHeaderOrTheToolkitsReaders) {
  folder_.Write("seven.png", Solid(7, 3, Qt::red));
  ASSERT_TRUE(Solid(5, 2, Qt::blue).save(QString::fromStdString(folder_.Skin("five.bmp").string()), "BMP"));
  std::ofstream(folder_.Skin("text.png")) << "not a picture at all, but long enough";
  const struct {
    const char* file;
    QSize size;
  } cases[] = {{"seven.png", {7, 3}}, {"five.bmp", {5, 2}}, {"text.png", {0, 0}}, {"missing.png", {0, 0}}};
  for (const auto& c : cases) {
    EXPECT_EQ(qm::SkinFileSize(c.file), c.size) << c.file;
  }
  EXPECT_EQ(qm::SkinImageCacheStats().decodes, 0u);  // nothing was decoded for it
}

// Before the application object exists only the program's own readers may run: a file they do
// not take is not drawn then, and is drawn as usual afterwards.
TEST_F(SkinDrawing, OwnReadersOnlyLeaveOtherFilesForLater) {
  folder_.Write("own.png", Solid(3, 2, Qt::green));
  folder_.Write("palette.png", Solid(5, 2, Qt::blue).convertToFormat(QImage::Format_Indexed8));
  ASSERT_TRUE(Solid(4, 1, Qt::blue).save(QString::fromStdString(folder_.Skin("other.bmp").string()), "BMP"));
  {
    qm::OwnSkinReadersOnly own_readers;
    EXPECT_EQ(qm::SkinImageSize("own.png"), QSize(3, 2));
    EXPECT_FALSE(own_readers.Refused());
    EXPECT_EQ(qm::SkinImageSize("palette.png"), QSize(0, 0));
    EXPECT_TRUE(own_readers.Refused());  // so the caller knows to come back for it
    EXPECT_EQ(qm::SkinFileSize("other.bmp"), QSize(0, 0));
  }
  EXPECT_EQ(qm::SkinImageSize("palette.png"), QSize(5, 2));
  EXPECT_EQ(qm::SkinFileSize("other.bmp"), QSize(4, 1));
}

// A picture composed ahead of the window (a logo over its background) must equal the two blended
// on the window by the toolkit: every alpha, every colour it allows, over varied backgrounds.
TEST_F(SkinDrawing, BlendAsToolkitEqualsTheToolkitsSourceOver) {
  QImage picture(256, 64, QImage::Format_ARGB32_Premultiplied);
  QImage ground(256, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y) {
    for (int a = 0; a < 256; ++a) {
      const int c = (a * 7 + y * 13) % (a + 1);
      picture.setPixel(a, y, qRgba(c, (c * 3) % (a + 1), a - c, a));
      ground.setPixel(a, y, qRgb((a * 5 + y) & 0xFF, (y * 9) & 0xFF, (a ^ y) & 0xFF));
    }
  }
  QImage ours = ground;
  qm::BlendAsToolkit(ours, picture, 0, 0);
  QImage toolkit = ground;
  QPainter painter(&toolkit);
  painter.setClipRect(toolkit.rect());
  painter.drawImage(0, 0, picture);
  painter.end();
  EXPECT_EQ(ours, toolkit);
}

// A widget's painter (its window's buffer, or an image the widget is rendered into) gets the
// toolkit's own pixels: opaque and alpha pictures, at a child's offset, only inside its clip.
TEST_F(SkinDrawing, WidgetPaintingEqualsTheToolkitsDrawing) {
  QImage opaque(40, 30, QImage::Format_RGB32), alpha(40, 30, QImage::Format_ARGB32);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      opaque.setPixel(x, y, qRgb(x * 6, y * 8, (x ^ y) * 4));
      alpha.setPixel(x, y, qRgba(200 - x, y * 7, x * 5, (x * 37 + y * 11) % 256));
    }
  }
  folder_.Write("opaque.png", opaque);
  folder_.Write("alpha.png", alpha);
  const QImage premultiplied =
      qm::PremultiplyFloor(QImage(QString::fromStdString(folder_.Skin("alpha.png").string())));

  class Child : public QWidget {
   public:
    Child(QWidget* parent, std::function<void(QPainter&)> paint) : QWidget(parent), paint_(std::move(paint)) {}

   protected:
    void paintEvent(QPaintEvent*) override {
      QPainter painter(this);
      painter.setClipRegion(QRegion(2, 3, 30, 12).united(QRegion(20, 10, 25, 30)));
      paint_(painter);
    }

   private:
    std::function<void(QPainter&)> paint_;
  };
  // Onto an opaque image and onto a premultiplied one that is partly transparent.
  for (const QImage& canvas : {Canvas(80, 60), Solid(80, 60, QColor(10, 20, 30, 100),
                                                      QImage::Format_ARGB32_Premultiplied)}) {
    const auto render = [&canvas](std::function<void(QPainter&)> paint) {
      QWidget window;
      window.setFixedSize(80, 60);
      (new Child(&window, std::move(paint)))->setGeometry(7, 5, 60, 50);
      QImage image = canvas.copy();
      window.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
      return image;
    };
    const QImage ours = render([](QPainter& painter) {
      qm::DrawSkinImage(painter, "opaque.png", 3, 2);
      qm::DrawSkinImage(painter, "alpha.png", 10, 8);
    });
    const QImage toolkit = render([&](QPainter& painter) {
      painter.drawImage(3, 2, opaque);
      painter.drawImage(10, 8, premultiplied);
    });
    EXPECT_NE(ours, canvas);
    EXPECT_EQ(ours, toolkit) << "format " << canvas.format();
  }
}

TEST_F(SkinDrawing, CropBitmapCopiesOneToOne) {
  QImage source(4, 3, QImage::Format_RGB32);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) source.setPixel(x, y, qRgb(x * 10, y * 10, 99));
  }
  const QImage crop = qm::CropBitmap(source, 1, 1, 3, 3);
  ASSERT_EQ(crop.size(), QSize(2, 2));
  EXPECT_EQ(crop.pixel(0, 0), qRgb(10, 10, 99));
  EXPECT_EQ(crop.pixel(1, 1), qRgb(20, 20, 99));
  // A rectangle reaching past the source: the missing part is black.
  const QImage wide = qm::CropBitmap(source, 2, 0, 6, 1);
  ASSERT_EQ(wide.size(), QSize(4, 1));
  EXPECT_EQ(wide.pixel(1, 0), qRgb(30, 0, 99));
  EXPECT_EQ(wide.pixel(2, 0), qRgb(0, 0, 0));
  // The whole bitmap: the same pixels, held once; a later change to either leaves the other.
  QImage whole = qm::CropBitmap(source, 0, 0, 4, 3);
  EXPECT_EQ(whole, source);
  EXPECT_EQ(whole.constBits(), source.constBits());
  whole.setPixel(0, 0, qRgb(1, 1, 1));
  EXPECT_EQ(source.pixel(0, 0), qRgb(0, 0, 99));
  // Nothing to cut: no bitmap.
  EXPECT_TRUE(qm::CropBitmap(QImage(), 0, 0, 5, 5).isNull());
  EXPECT_TRUE(qm::CropBitmap(source, 2, 2, 2, 3).isNull());
}

TEST_F(SkinDrawing, BuiltInStripHasItsGridAndTheIconItsSizes) {
  const QImage strip = qm::ScrollBarStripBitmap();
  ASSERT_EQ(strip.size(), QSize(117, 48));
  EXPECT_FALSE(strip.hasAlphaChannel());
  // Hover and pressed rows differ from the normal row for the arrows and the thumb.
  for (int column : {0, 1, 2, 4, 5, 6}) {
    const QImage normal = strip.copy(column * 13, 0, 13, 16);
    EXPECT_NE(normal, strip.copy(column * 13, 16, 13, 16)) << column;
    EXPECT_NE(normal, strip.copy(column * 13, 32, 13, 16)) << column;
  }
  const QIcon icon = qm::ProgramIcon();
  EXPECT_EQ(icon.availableSizes().size(), 8);
  for (int size : {16, 20, 32, 48, 256}) {  // 20 is drawn from 22
    EXPECT_EQ(icon.pixmap(size, size).size(), QSize(size, size)) << size;
  }
  EXPECT_EQ(icon.pixmap(512, 512).size(), QSize(256, 256));  // never enlarged
  EXPECT_NE(icon.pixmap(32, 32, QIcon::Disabled).toImage(), icon.pixmap(32, 32).toImage());
}

}  // namespace
