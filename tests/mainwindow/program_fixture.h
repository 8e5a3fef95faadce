#pragma once
// A program folder in a temporary directory, with skin files drawn for the tests (plain colours
// at the sizes the layout needs, so pixels tell which file was drawn where) and the store files
// of six profiles with English labels.
#include <QColor>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <array>
#include <filesystem>
#include <string>

namespace qm::test {

// Height of the synthetic assignment-panel background (the amount the headers move).
inline constexpr int kFixturePanelHeight = 174;

class ProgramFixture {
 public:
  // Creates the folder and points the program folder at it.
  ProgramFixture();
  ~ProgramFixture();

  std::filesystem::path Folder() const;
  std::filesystem::path File(const std::string& name) const { return Folder() / name; }

  // Colour of a hot-spot image, and its size (images differ in size so overlaps tell the order
  // they were drawn in).
  static QRgb HotSpotColor(int number, bool selected);
  static int HotSpotSize(int number);

  // Writes a skin file of one colour (straight alpha as given; an opaque colour makes a file
  // without alpha), creating folders.
  void WriteSkin(const std::string& relative, int width, int height, QRgb color) const;
  void RemoveSkin(const std::string& relative) const;

  // The label texts the profile ini holds ("Label 1" .. "Label 12").
  static std::string StoredLabel(int row);
  // The factory labels in str.ini ("Default 1" .. "Default 12").
  static std::string DefaultLabel(int row);

 private:
  QTemporaryDir dir_;
};

}  // namespace qm::test
