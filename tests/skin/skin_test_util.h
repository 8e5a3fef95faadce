#pragma once
// A throw-away program folder with a Skins/ tree, and small image helpers for the skin tests.

#include <QColor>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>

#include "tests/support/temp_program_folder.h"

namespace qm_test {

// A temporary program folder with an empty Skins/ tree.
class SkinProgramFolder : public qm::test::TempProgramFolder {
 public:
  SkinProgramFolder() { std::filesystem::create_directories(path() / "Skins"); }
  std::filesystem::path Skin(const std::string& relative) const { return path() / "Skins" / relative; }

  // Writes `image` as a PNG under Skins/ (with or without alpha, as the format says).
  std::filesystem::path Write(const std::string& relative, const QImage& image) const {
    const std::filesystem::path file = Skin(relative);
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(image.save(QString::fromStdString(file.string()), "PNG"));
    return file;
  }
};

// A w x h image of one straight-alpha colour.
inline QImage Solid(int w, int h, QColor c, QImage::Format format = QImage::Format_ARGB32) {
  QImage image(w, h, format);
  image.fill(c);
  return image;
}

// Sets a file's modification time into the past, as an installed skin file has it.
inline void AgeFile(const std::filesystem::path& path) {
  const timespec times[2] = {{1'600'000'000, 0}, {1'600'000'000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

}  // namespace qm_test
