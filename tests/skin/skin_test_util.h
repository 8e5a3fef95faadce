#pragma once
// A throw-away program folder with a Skins/ tree, and small image helpers for the skin tests.
#include "base/program_folder.h"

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

namespace qm_test {

class TempProgramFolder {
 public:
  TempProgramFolder() {
    root_ = std::filesystem::temp_directory_path() /
            ("qm_skin_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    std::filesystem::create_directories(root_ / "Skins");
    previous_ = qm::ProgramFolder();
    qm::SetProgramFolder(root_);
  }
  ~TempProgramFolder() {
    qm::SetProgramFolder(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  std::filesystem::path Skin(const std::string& relative) const { return root_ / "Skins" / relative; }

  // Writes `image` as a PNG under Skins/ (with or without alpha, as the format says).
  std::filesystem::path Write(const std::string& relative, const QImage& image) const {
    const std::filesystem::path path = Skin(relative);
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
    return path;
  }

 private:
  static inline int counter_ = 0;
  std::filesystem::path root_;
  std::filesystem::path previous_;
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
