// Pictures kept between starts: a start with unchanged files draws the same pixels from the kept
// file without decoding; a changed file is decoded anew; damage to the kept file is found.
#include "skin/kept_pictures.h"
#include "skin/skin_image.h"

#include "skin_test_util.h"

#include <QPainter>
#include <QRegion>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using qm_test::AgeFile;
using qm_test::Solid;
using qm_test::SkinProgramFolder;

QImage Ground(int shade) {
  QImage ground(30, 20, QImage::Format_RGB32);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 30; ++x) ground.setPixel(x, y, qRgb(x * 8, y * 12, shade));
  }
  return ground;
}

// Mostly transparent: the cache keeps only the rectangle around its visible pixels.
QImage Spot(int red) {
  QImage spot = Solid(12, 10, QColor(0, 0, 0, 0));
  for (int y = 3; y < 7; ++y) {
    for (int x = 2; x < 8; ++x) spot.setPixel(x, y, qRgba(red, x * 30, y * 20, 60 + x * 20));
  }
  return spot;
}

class KeptPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    qm::SetSkinImageCacheRacyWindow(std::chrono::nanoseconds(0));
    qm::ClearSkinImageCache();
    for (const char* name : {"ground.png", "spot.png", "page.png"}) {
      AgeFile(folder_.Write(name, name[0] == 'g' ? Ground(50) : name[0] == 's' ? Spot(200) : Ground(90)));
    }
  }
  void TearDown() override {
    qm::SetSkinImageCacheRacyWindow(std::chrono::seconds(2));
    qm::ClearSkinImageCache();
  }

  // Every kind of picture the cache keeps: a whole opaque file, one with wide transparent margins,
  // the shown parts of a background, and a picture composed over the background.
  static QImage Scene() {
    QImage canvas = Solid(40, 30, QColor(1, 2, 3), QImage::Format_RGB32);
    QPainter painter(&canvas);
    painter.setClipRegion(QRegion(canvas.rect()));
    const QPoint ground_at(2, 3), spot_at(10, 8);
    qm::DrawSkinImage(painter, "page.png", 20, 20);
    qm::DrawSkinImage(painter, "spot.png", 0, 0);
    const QRect over = qm::SkinImageOverRect("spot.png", spot_at, "ground.png", ground_at);
    qm::DrawSkinImageShown(painter, "ground.png", ground_at.x(), ground_at.y(),
                           QRegion(QRect(ground_at, QSize(30, 20))).subtracted(over));
    qm::DrawSkinImageOver(painter, "spot.png", spot_at, "ground.png", ground_at);
    return canvas;
  }

  // What a start of the program does: the pictures of the last start, if any, then its paint.
  QImage Start() {
    qm::ClearSkinImageCache();
    qm::LoadKeptSkinPictures(file_);
    return Scene();
  }

  void Replace(const char* name, const QImage& image) {
    const auto fresh = folder_.Write("fresh.png", image);
    AgeFile(fresh);
    std::filesystem::rename(fresh, folder_.Skin(name));
  }

  // The bytes of a kept file of the scene's pictures.
  std::string SoundFile() {
    Start();
    EXPECT_TRUE(qm::WriteKeptPictures(file_, qm::SkinPicturesToKeep()));
    std::ifstream in(file_, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::vector<qm::KeptPicture> ReadBytes(const std::string& bytes) {
    std::ofstream(damaged_, std::ios::binary | std::ios::trunc) << bytes;
    return qm::ReadKeptPictures(damaged_);
  }
  // Where the header and the pictures' description end (the header's third field says).
  static std::size_t Described(const std::string& file) {
    std::uint64_t end = 0;
    std::memcpy(&end, file.data() + 16, sizeof end);
    EXPECT_GT(end, 48u);
    EXPECT_LT(end, 4096u);
    return std::size_t(end);
  }

  SkinProgramFolder folder_;
  const std::filesystem::path file_ = folder_.path() / "cache" / "quellmark" / "pictures.bin";
  const std::filesystem::path damaged_ = folder_.path() / "damaged.bin";
};

TEST_F(KeptPictures, AnUnchangedStartDrawsTheSamePixelsWithoutDecodingOrWriting) {
  const QImage decoded = Start();
  std::vector<qm::KeptPicture> pictures = qm::SkinPicturesToKeep();
  ASSERT_FALSE(pictures.empty());
  ASSERT_TRUE(qm::WriteKeptPictures(file_, pictures));
  pictures.clear();

  EXPECT_EQ(Start(), decoded);
  EXPECT_EQ(qm::SkinImageCacheStats().decodes, 0u);
  EXPECT_TRUE(qm::SkinPicturesToKeep().empty()) << "an unchanged start writes nothing";
  // The pictures are the program's own: the cache holds them after the file is gone.
  std::filesystem::remove(file_);
  EXPECT_EQ(Scene(), decoded);
}

TEST_F(KeptPictures, AFileReplacedSinceIsDrawnFromItsNewContents) {
  Start();
  ASSERT_TRUE(qm::WriteKeptPictures(file_, qm::SkinPicturesToKeep()));
  for (const char* name : {"spot.png", "ground.png", "page.png"}) {
    SCOPED_TRACE(name);
    Replace(name, name[0] == 's' ? Spot(20) : Ground(160));
    const QImage kept = Start();
    EXPECT_GT(qm::SkinImageCacheStats().decodes, 0u);
    EXPECT_FALSE(qm::SkinPicturesToKeep().empty()) << "the kept file is out of date";
    qm::ClearSkinImageCache();
    EXPECT_EQ(kept, Scene()) << "not what a fresh decode draws";
  }
}

TEST_F(KeptPictures, ADamagedFileIsFound) {
  const std::string sound = SoundFile();
  ASSERT_GT(sound.size(), 4096u);
  const auto read = [&](const std::string& bytes) { return ReadBytes(bytes); };
  const auto& damaged = damaged_;
  ASSERT_FALSE(read(sound).empty());
  EXPECT_TRUE(qm::KeptPicturesIntact(damaged));
  for (std::size_t length : {std::size_t(0), std::size_t(7), std::size_t(40), std::size_t(4096), sound.size() - 1}) {
    EXPECT_TRUE(read(sound.substr(0, length)).empty()) << "cut to " << length << " bytes";
  }
  EXPECT_TRUE(read(sound + "extra").empty());
  // Any byte of the header or of the pictures' description changed.
  const std::size_t described = Described(sound);
  for (std::size_t at = 0; at < described; ++at) {
    std::string bytes = sound;
    bytes[at] = char(bytes[at] ^ 0x5A);
    EXPECT_TRUE(read(bytes).empty()) << "byte " << at << " changed";
  }
  // A changed pixel is found by the separate check of the pixels.
  for (std::size_t at : {std::size_t(4096), sound.size() / 2, sound.size() - 1}) {
    std::string bytes = sound;
    bytes[at] = char(bytes[at] ^ 1);
    read(bytes);
    EXPECT_FALSE(qm::KeptPicturesIntact(damaged)) << "byte " << at << " changed";
  }
  EXPECT_FALSE(qm::KeptPicturesIntact(folder_.path() / "missing.bin"));
}

// Behind the description's hash, the reader checks every field itself, and the cache draws
// whatever it is given within its pictures: a description forged with a matching hash (one byte
// at a time, to values at the edges) is read and drawn without a fault. Run under the address
// sanitizer, this also shows that nothing is read outside the file.
TEST_F(KeptPictures, AForgedDescriptionIsReadAndDrawnSafely) {
  const std::string sound = SoundFile();
  const std::size_t described = Described(sound);
  const auto forge = [&](std::string bytes) {
    // The header's fifth field: FNV-1a over the header (with that field zero) and the description.
    std::memset(bytes.data() + 32, 0, 8);
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (std::size_t i = 0; i < described; ++i) hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 0x100000001b3u;
    std::memcpy(bytes.data() + 32, &hash, 8);
    return bytes;
  };
  ASSERT_FALSE(ReadBytes(forge(sound)).empty()) << "the forged hash is not the reader's";
  for (std::size_t at = 48; at < described; ++at) {
    for (const unsigned char value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
      std::string bytes = sound;
      bytes[at] = char(value);
      ReadBytes(forge(bytes));
      qm::ClearSkinImageCache();
      qm::LoadKeptSkinPictures(damaged_);
      Scene();
    }
  }
}

TEST(KeptSkinPicturesFile, FollowsTheCacheFolderRuleAndNamesEachSkinsFolderApart) {
  const std::filesystem::path skins = "/opt/quellmark/Skins";
  const std::string name = qm::KeptSkinPicturesFile("/c", "/h", skins).filename().string();
  EXPECT_EQ(name.rfind("skin-pictures-", 0), 0u);
  EXPECT_EQ(qm::KeptSkinPicturesFile("/c", "/h", skins), std::filesystem::path("/c/quellmark") / name);
  EXPECT_EQ(qm::KeptSkinPicturesFile("", "/h", skins), std::filesystem::path("/h/.cache/quellmark") / name);
  EXPECT_EQ(qm::KeptSkinPicturesFile("rel", "/h", skins), std::filesystem::path("/h/.cache/quellmark") / name);
  EXPECT_TRUE(qm::KeptSkinPicturesFile("", "", skins).empty());
  EXPECT_NE(qm::KeptSkinPicturesFile("/c", "/h", "/home/me/quellmark/Skins").filename(), name);
}

}  // namespace
