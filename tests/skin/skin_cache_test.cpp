// The decoded-image cache must never show anything other than what a fresh decode would: a
// replaced file is drawn anew, a vanished one not at all.
#include "skin/skin_image.h"

#include "skin_test_util.h"

#include <QPainter>
#include <QRegion>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using qm_test::AgeFile;
using qm_test::Solid;
using qm_test::SkinProgramFolder;

QRgb DrawnPixel(const char* path) {
  QImage canvas = Solid(2, 2, QColor(0, 0, 0), QImage::Format_RGB32);
  if (!qm::DrawSkinImage(canvas, path, 0, 0)) return 0;
  return canvas.pixel(0, 0);
}

class SkinCache : public ::testing::Test {
 protected:
  void SetUp() override {
    qm::SetSkinImageCacheEnabled(true);
    qm::ClearSkinImageCache();
  }
  void TearDown() override {
    qm::SetSkinImageCacheRacyWindow(std::chrono::seconds(2));
    qm::SetSkinImageCacheEnabled(true);
    qm::ClearSkinImageCache();
  }
  SkinProgramFolder folder_;
};

TEST_F(SkinCache, UnchangedFileIsDecodedOnce) {
  qm::SetSkinImageCacheRacyWindow(std::chrono::nanoseconds(0));
  AgeFile(folder_.Write("a.png", Solid(2, 2, QColor(10, 20, 30))));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(DrawnPixel("a.png"), qRgb(10, 20, 30));
  const qm::SkinCacheStats stats = qm::SkinImageCacheStats();
  EXPECT_EQ(stats.decodes, 1u);
  EXPECT_EQ(stats.hits, 4u);
  EXPECT_EQ(stats.entries, 1u);
}

TEST_F(SkinCache, FileReplacedByRenameIsDrawnAnew) {
  qm::SetSkinImageCacheRacyWindow(std::chrono::nanoseconds(0));
  const auto path = folder_.Write("a.png", Solid(2, 2, QColor(10, 20, 30)));
  AgeFile(path);
  EXPECT_EQ(DrawnPixel("a.png"), qRgb(10, 20, 30));
  const auto fresh = folder_.Write("fresh.png", Solid(2, 2, QColor(200, 100, 0)));
  AgeFile(fresh);  // same size and times as the old file: only the inode tells them apart
  std::filesystem::rename(fresh, path);
  EXPECT_EQ(DrawnPixel("a.png"), qRgb(200, 100, 0));
}

TEST_F(SkinCache, FileRewrittenInPlaceWithItsOldTimestampIsDrawnAnew) {
  // Copy tools that keep the modification time (cp -p, rsync -t) rewrite in place: same inode,
  // size and mtime; only the change time moves.
  qm::SetSkinImageCacheRacyWindow(std::chrono::nanoseconds(0));
  const auto path = folder_.Write("a.png", Solid(2, 2, QColor(10, 20, 30)));
  AgeFile(path);
  EXPECT_EQ(DrawnPixel("a.png"), qRgb(10, 20, 30));
  const auto other = folder_.Write("other.png", Solid(2, 2, QColor(30, 20, 10)));
  ASSERT_EQ(std::filesystem::file_size(other), std::filesystem::file_size(path));
  std::filesystem::copy_file(other, path, std::filesystem::copy_options::overwrite_existing);
  AgeFile(path);
  EXPECT_EQ(DrawnPixel("a.png"), qRgb(30, 20, 10));
}

TEST_F(SkinCache, RecentlyChangedFileIsNotTrustedFromTheCache) {
  // With the default window, a file written just now is decoded at every draw, so two writes
  // within one timestamp tick cannot leave the first picture on screen.
  const auto path = folder_.Write("a.png", Solid(2, 2, QColor(10, 20, 30)));
  EXPECT_EQ(DrawnPixel("a.png"), qRgb(10, 20, 30));
  EXPECT_EQ(DrawnPixel("a.png"), qRgb(10, 20, 30));
  EXPECT_EQ(qm::SkinImageCacheStats().decodes, 2u);
  const auto other = folder_.Write("other.png", Solid(2, 2, QColor(30, 20, 10)));
  std::filesystem::copy_file(other, path, std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(DrawnPixel("a.png"), qRgb(30, 20, 10));
}

TEST_F(SkinCache, VanishedFileDrawsNothing) {
  qm::SetSkinImageCacheRacyWindow(std::chrono::nanoseconds(0));
  const auto path = folder_.Write("a.png", Solid(2, 2, QColor(10, 20, 30)));
  AgeFile(path);
  EXPECT_EQ(DrawnPixel("a.png"), qRgb(10, 20, 30));
  std::filesystem::remove(path);
  QImage canvas = Solid(2, 2, QColor(1, 1, 1), QImage::Format_RGB32);
  const QImage before = canvas;
  EXPECT_FALSE(qm::DrawSkinImage(canvas, "a.png", 0, 0));
  EXPECT_EQ(canvas, before);
  EXPECT_EQ(qm::SkinImageCacheStats().entries, 0u);
  // A file that comes back is drawn again.
  AgeFile(folder_.Write("a.png", Solid(2, 2, QColor(5, 6, 7))));
  EXPECT_EQ(DrawnPixel("a.png"), qRgb(5, 6, 7));
}

TEST_F(SkinCache, FileThatBecameUnreadableDrawsNothing) {
  qm::SetSkinImageCacheRacyWindow(std::chrono::nanoseconds(0));
  const auto path = folder_.Write("a.png", Solid(2, 2, QColor(10, 20, 30)));
  AgeFile(path);
  EXPECT_EQ(DrawnPixel("a.png"), qRgb(10, 20, 30));
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fputs("garbage", f);
  std::fclose(f);
  AgeFile(path);
  EXPECT_EQ(DrawnPixel("a.png"), 0u);
}

TEST_F(SkinCache, DisabledCacheDrawsTheSame) {
  qm::SetSkinImageCacheEnabled(false);
  AgeFile(folder_.Write("a.png", Solid(2, 2, QColor(10, 20, 30, 100))));
  const QRgb first = DrawnPixel("a.png");
  qm::SetSkinImageCacheEnabled(true);
  qm::SetSkinImageCacheRacyWindow(std::chrono::nanoseconds(0));
  EXPECT_EQ(DrawnPixel("a.png"), first);
  EXPECT_EQ(DrawnPixel("a.png"), first);  // from the cache
  EXPECT_EQ(qm::SkinImageCacheStats().hits, 1u);
}

TEST_F(SkinCache, ThreadsDrawingTogetherEachGetTheirFileDecodedOnce) {
  // Files are decoded outside the cache's lock: threads asking for the same file share one
  // decode, threads asking for different files each get their own file's pixels.
  qm::SetSkinImageCacheRacyWindow(std::chrono::nanoseconds(0));
  constexpr int kFiles = 4;
  constexpr int kThreads = 6;
  for (int f = 0; f < kFiles; ++f) {
    AgeFile(folder_.Write("f" + std::to_string(f) + ".png", Solid(64, 64, QColor(f * 50, 10, 20))));
  }
  std::vector<std::vector<QRgb>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &seen] {
      for (int round = 0; round < 3; ++round) {
        for (int f = 0; f < kFiles; ++f) {
          const std::string file = "f" + std::to_string((f + t) % kFiles) + ".png";
          seen[size_t(t)].push_back(DrawnPixel(file.c_str()));
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    for (size_t k = 0; k < seen[size_t(t)].size(); ++k) {
      const int f = (int(k % kFiles) + t) % kFiles;
      EXPECT_EQ(seen[size_t(t)][k], qRgb(f * 50, 10, 20)) << "thread " << t << ", draw " << k;
    }
  }
  const qm::SkinCacheStats stats = qm::SkinImageCacheStats();
  EXPECT_EQ(stats.decodes, size_t(kFiles));
  EXPECT_EQ(stats.hits + stats.decodes, size_t(kThreads * 3 * kFiles));
}


// A background drawn only where it shows: exactly those pixels are drawn, only they stay decoded,
// a draw that shows more decodes again, and cutting the kept part down needs no decode.
TEST_F(SkinCache, ShownPartsAreDrawnExactlyAndKeptAlone) {
  qm::SetSkinImageCacheRacyWindow(std::chrono::nanoseconds(0));
  QImage picture(40, 30, QImage::Format_RGB32);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) picture.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) & 0xFF));
  }
  AgeFile(folder_.Write("back.png", picture));
  const QRegion frame = QRegion(0, 0, 40, 30).subtracted(QRect(5, 4, 30, 20));  // a panel covers the middle
  const QRegion strip = QRegion(0, 0, 40, 4);

  const auto drawn = [&](const QRegion& shown, QPoint at) {
    QImage canvas = Solid(50, 40, QColor(1, 2, 3), QImage::Format_RGB32);
    QPainter painter(&canvas);
    painter.setClipRegion(QRegion(canvas.rect()));  // as in a widget's paint
    EXPECT_TRUE(qm::DrawSkinImageShown(painter, "back.png", at.x(), at.y(), shown));
    return canvas;
  };
  const auto expected = [&](const QRegion& shown, QPoint at) {
    QImage canvas = Solid(50, 40, QColor(1, 2, 3), QImage::Format_RGB32);
    for (const QRect& rect : shown) {
      for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) canvas.setPixel(x, y, picture.pixel(x - at.x(), y - at.y()));
      }
    }
    return canvas;
  };
  const QPoint at(3, 2);
  EXPECT_EQ(drawn(frame.translated(at), at), expected(frame.translated(at), at));
  EXPECT_EQ(qm::SkinImageCacheStats().decodes, 1u);
  EXPECT_EQ(qm::SkinImageCacheStats().bytes, std::size_t(40 * 30 - 30 * 20) * 4);

  EXPECT_EQ(drawn(strip.translated(at), at), expected(strip.translated(at), at));  // held already
  EXPECT_EQ(qm::SkinImageCacheStats().decodes, 1u);

  qm::KeepSkinImageShown("back.png", at.x(), at.y(), strip.translated(at));  // cut down, not decoded
  EXPECT_EQ(qm::SkinImageCacheStats().decodes, 1u);
  EXPECT_EQ(qm::SkinImageCacheStats().bytes, std::size_t(40 * 4) * 4);
  EXPECT_EQ(drawn(strip.translated(at), at), expected(strip.translated(at), at));

  EXPECT_EQ(drawn(frame.translated(at), at), expected(frame.translated(at), at));  // more shows again
  EXPECT_EQ(qm::SkinImageCacheStats().decodes, 2u);
  // Size and opaque rectangle come from the parts held, without a whole decode.
  EXPECT_EQ(qm::SkinImageSize("back.png"), QSize(40, 30));
  EXPECT_EQ(qm::SkinImageOpaqueRect("back.png", 1, 2), QRect(1, 2, 40, 30));
  EXPECT_EQ(qm::SkinImageCacheStats().decodes, 2u);
}

// Decoding ahead (a start-up thread) takes what the window will show, but never adds to what the
// cache holds of a file: coming after the window cut the file down, it leaves the cut alone.
TEST_F(SkinCache, DecodingAheadNeverUndoesACut) {
  qm::SetSkinImageCacheRacyWindow(std::chrono::nanoseconds(0));
  AgeFile(folder_.Write("back.png", Solid(40, 30, QColor(9, 8, 7), QImage::Format_RGB32)));
  const QRegion frame = QRegion(0, 0, 40, 30).subtracted(QRect(5, 4, 30, 20));
  qm::DecodeSkinImageAhead("back.png", 0, 0, frame);
  EXPECT_EQ(qm::SkinImageCacheStats().bytes, std::size_t(40 * 30 - 30 * 20) * 4);
  qm::KeepSkinImageShown("back.png", 0, 0, QRegion(0, 0, 40, 4));
  qm::DecodeSkinImageAhead("back.png", 0, 0, frame);
  qm::DecodeSkinImageAhead("back.png");
  EXPECT_EQ(qm::SkinImageCacheStats().bytes, std::size_t(40 * 4) * 4);
  EXPECT_EQ(qm::SkinImageCacheStats().decodes, 1u);
}

// Letting the pictures go (the window hidden in the tray) keeps nothing decoded; every kind of
// picture is drawn again as before, from a new decode.
TEST_F(SkinCache, PicturesLetGoAreDrawnTheSameFromANewDecode) {
  qm::SetSkinImageCacheRacyWindow(std::chrono::nanoseconds(0));
  QImage ground(30, 20, QImage::Format_RGB32);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 30; ++x) ground.setPixel(x, y, qRgb(x * 8, y * 12, 50));
  }
  AgeFile(folder_.Write("ground.png", ground));
  AgeFile(folder_.Write("spot.png", Solid(6, 4, QColor(200, 30, 60, 90))));
  const auto paint = [] {
    QImage canvas = Solid(40, 30, QColor(1, 2, 3), QImage::Format_RGB32);
    QPainter painter(&canvas);
    painter.setClipRegion(QRegion(canvas.rect()));  // as in a widget's paint
    const QRect over = qm::SkinImageOverRect("spot.png", QPoint(10, 8), "ground.png", QPoint(2, 3));
    qm::DrawSkinImageShown(painter, "ground.png", 2, 3, QRegion(2, 3, 30, 20).subtracted(over));
    qm::DrawSkinImageOver(painter, "spot.png", QPoint(10, 8), "ground.png", QPoint(2, 3));
    qm::DrawSkinImage(painter, "spot.png", 30, 1);
    return canvas;
  };
  const QImage before = paint();
  const std::size_t decodes = qm::SkinImageCacheStats().decodes;
  qm::ReleaseSkinPictures();
  EXPECT_EQ(qm::SkinImageCacheStats().entries, 0u);
  EXPECT_EQ(qm::SkinImageCacheStats().bytes, 0u);
  EXPECT_EQ(paint(), before);
  EXPECT_EQ(qm::SkinImageCacheStats().decodes, 2 * decodes);
}

// A picture with wide transparent margins (a hot spot's outline, a logo) keeps only the rectangle
// around its visible pixels; drawn whole or in part, it shows what a fresh decode shows, and the
// margins never need a decode.
TEST_F(SkinCache, WideTransparentMarginsAreNotKept) {
  qm::SetSkinImageCacheRacyWindow(std::chrono::nanoseconds(0));
  QImage spot = Solid(40, 30, QColor(0, 0, 0, 0));
  for (int y = 5; y < 15; ++y) {
    for (int x = 10; x < 20; ++x) spot.setPixel(x, y, qRgba(x * 9, y * 11, 90, 40 + x * y));
  }
  AgeFile(folder_.Write("spot.png", spot));
  const auto canvas_for = [] {
    QImage canvas(50, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 50; ++x) canvas.setPixel(x, y, qRgb(x * 5, y * 6, 200));
    }
    return canvas;
  };
  const auto drawn = [&](const QRegion* shown) {
    QImage canvas = canvas_for();
    QPainter painter(&canvas);
    painter.setClipRegion(QRegion(canvas.rect()));  // as in a widget's paint
    if (shown != nullptr) {
      EXPECT_TRUE(qm::DrawSkinImageShown(painter, "spot.png", 3, 2, *shown));
    } else {
      EXPECT_TRUE(qm::DrawSkinImage(painter, "spot.png", 3, 2));
    }
    return canvas;
  };
  const QRegion left_half(3, 2, 20, 30);
  const QImage whole = drawn(nullptr), half = drawn(&left_half);
  EXPECT_EQ(qm::SkinImageCacheStats().decodes, 1u);
  EXPECT_EQ(qm::SkinImageCacheStats().bytes, std::size_t(10 * 10 * 4));
  const QRegion margin(3, 2, 5, 30);
  drawn(&margin);
  EXPECT_EQ(qm::SkinImageSize("spot.png"), QSize(40, 30));
  EXPECT_EQ(qm::SkinImageCacheStats().decodes, 1u);

  // The same as the whole picture drawn by the toolkit.
  const auto expected = [&](const QRegion& clip) {
    QImage canvas = canvas_for();
    QPainter painter(&canvas);
    painter.setClipRegion(clip);
    painter.drawImage(QPoint(3, 2), qm::PremultiplyFloor(spot));
    return canvas;
  };
  EXPECT_EQ(whole, expected(QRegion(0, 0, 50, 40)));
  EXPECT_EQ(half, expected(left_half));
}

// A picture with alpha kept composed over the opaque picture under it draws what the two draw one
// over the other, follows either file when it is replaced, and is refused (once, not at every
// draw) over a picture with alpha.
TEST_F(SkinCache, APictureComposedOverAnOpaqueOneDrawsTheSameAndFollowsBothFiles) {
  qm::SetSkinImageCacheRacyWindow(std::chrono::nanoseconds(0));
  const auto ground_of = [](int shade) {
    QImage ground(30, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 30; ++x) ground.setPixel(x, y, qRgb(x * 8, y * 12, shade));
    }
    return ground;
  };
  const auto spot_of = [](int red) {
    QImage spot = Solid(12, 10, QColor(0, 0, 0, 0));
    for (int y = 3; y < 7; ++y) {
      for (int x = 2; x < 8; ++x) spot.setPixel(x, y, qRgba(red, x * 30, y * 20, 60 + x * 20));
    }
    return spot;
  };
  AgeFile(folder_.Write("ground.png", ground_of(50)));
  AgeFile(folder_.Write("spot.png", spot_of(200)));
  AgeFile(folder_.Write("soft.png", Solid(30, 20, QColor(9, 9, 9, 200))));
  const QPoint ground_at(2, 3), spot_at(10, 8);

  const auto plain = [&] {
    QImage canvas = Solid(40, 30, QColor(1, 2, 3), QImage::Format_RGB32);
    QPainter painter(&canvas);
    painter.setClipRegion(QRegion(canvas.rect()));  // the toolkit blends, as on a window
    qm::DrawSkinImage(painter, "ground.png", ground_at.x(), ground_at.y());
    qm::DrawSkinImage(painter, "spot.png", spot_at.x(), spot_at.y());
    return canvas;
  };
  const auto composed = [&] {
    QImage canvas = Solid(40, 30, QColor(1, 2, 3), QImage::Format_RGB32);
    QPainter painter(&canvas);
    painter.setClipRegion(QRegion(canvas.rect()));
    const QRect over = qm::SkinImageOverRect("spot.png", spot_at, "ground.png", ground_at);
    EXPECT_EQ(over, QRect(spot_at + QPoint(2, 3), QSize(6, 4)));
    qm::DrawSkinImageShown(painter, "ground.png", ground_at.x(), ground_at.y(),
                           QRegion(QRect(ground_at, QSize(30, 20))).subtracted(over));
    EXPECT_TRUE(qm::DrawSkinImageOver(painter, "spot.png", spot_at, "ground.png", ground_at));
    return canvas;
  };
  EXPECT_EQ(composed(), plain());
  const std::size_t decodes = qm::SkinImageCacheStats().decodes;
  EXPECT_EQ(composed(), plain());
  EXPECT_EQ(qm::SkinImageCacheStats().decodes, decodes);

  const auto replace = [&](const char* name, const QImage& image) {
    const auto fresh = folder_.Write("fresh.png", image);
    AgeFile(fresh);
    std::filesystem::rename(fresh, folder_.Skin(name));
  };
  replace("spot.png", spot_of(20));
  EXPECT_EQ(composed(), plain());
  replace("ground.png", ground_of(150));
  EXPECT_EQ(composed(), plain());

  EXPECT_TRUE(qm::SkinImageOverRect("spot.png", spot_at, "soft.png", ground_at).isEmpty());
  QImage canvas = Solid(40, 30, QColor(1, 2, 3), QImage::Format_RGB32);
  QPainter painter(&canvas);
  const std::size_t refused = qm::SkinImageCacheStats().decodes;
  EXPECT_FALSE(qm::DrawSkinImageOver(painter, "spot.png", spot_at, "soft.png", ground_at));
  EXPECT_EQ(qm::SkinImageCacheStats().decodes, refused);
}

// Control bitmaps of files without alpha come from the cache (decoded once, under the same rules);
// files with alpha are decoded for the call and not kept, their colours straight.
TEST_F(SkinCache, OpaqueBitmapsComeFromTheCacheAndAlphaOnesAreNotKept) {
  qm::SetSkinImageCacheRacyWindow(std::chrono::nanoseconds(0));
  const auto opaque = folder_.Write("face.png", Solid(3, 2, QColor(10, 20, 30), QImage::Format_RGB32));
  AgeFile(opaque);
  AgeFile(folder_.Write("soft.png", Solid(3, 2, QColor(200, 100, 50, 128))));

  EXPECT_EQ(qm::LoadSkinBitmap("face.png").pixel(0, 0), qRgb(10, 20, 30));
  EXPECT_EQ(qm::LoadSkinBitmap("face.png").pixel(2, 1), qRgb(10, 20, 30));
  EXPECT_EQ(qm::SkinImageCacheStats().decodes, 1u);
  EXPECT_EQ(qm::LoadSkinBitmap("soft.png").pixel(0, 0), qRgb(200, 100, 50));  // alpha not applied
  EXPECT_EQ(qm::SkinImageCacheStats().entries, 1u);

  const auto fresh = folder_.Write("fresh.png", Solid(3, 2, QColor(1, 2, 3), QImage::Format_RGB32));
  AgeFile(fresh);
  std::filesystem::rename(fresh, opaque);
  EXPECT_EQ(qm::LoadSkinBitmap("face.png").pixel(0, 0), qRgb(1, 2, 3));
}

}  // namespace
