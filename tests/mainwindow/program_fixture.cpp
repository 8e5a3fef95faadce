/*
 * Builds a throwaway program folder for the main-window tests: the constructor points the program
 * folder at a temporary directory, draws every skin file as a plain-colour PNG, and writes the
 * profile list, six per-profile ini files and the settings files. Every skin write or removal
 * clears the skin image cache, so the next load reads the folder as it now is.
 */
#include "tests/mainwindow/program_fixture.h"

#include <QDir>
#include <QFileInfo>

#include "base/program_folder.h"
#include "config/profile_settings.h"
#include "ini/private_profile.h"
#include "skin/skin_image.h"
#include "store/profile_store.h"

namespace qm::test {

ProgramFixture::ProgramFixture() {
  SetProgramFolder(Folder());
  ClearSkinImageCache();
  WriteSkin("main.png", 1000, 640, 0xFF101010);
  WriteSkin("ButtonAssignment/BK_ButtonAssignment.png", 242, kFixturePanelHeight, 0xFF303030);
  WriteSkin("ButtonAssignment/BK_ButtonAssignment-Side.png", 242, kFixturePanelHeight, 0xFF343434);
  WriteSkin("ButtonAssignment/DropdownBox-normal.png", 130, 16, 0xFF404040);
  WriteSkin("ButtonAssignment/DropdownBox-over.png", 130, 16, 0xFF505050);
  WriteSkin("XYSensitivity/BK_XYSensSetting.png", 242, 150, 0xFF202060);
  WriteSkin("XYSensitivity/1.png", 207, 14, 0xFF000080);
  WriteSkin("XYSensitivity/2.png", 207, 14, 0xFF0000F0);
  for (const char* name : {"button-cancel-normal.png", "button-cancel-over.png",
                           "button-cancel-leave.png", "button-save-leave.png"}) {
    WriteSkin(name, 57, 30, 0xFF602020);
  }
  // Replaces the file the loop above wrote under this name, so it ends up in this colour.
  WriteSkin("button-save-leave.png", 57, 30, 0xFF606060);
  // Hot spots 1 to 7 are front images and 8 to 12 are side images. For example, n = 3 gives two
  // 180×180 files: normal is qRgb(10, 60, 200) and over is qRgb(200, 60, 10).
  for (int n = 1; n <= 12; ++n) {
    const std::string base = n <= 7 ? "Mouse/Front/F-" : "Mouse/Side/S-";
    WriteSkin(base + std::to_string(n) + "-normal.png", HotSpotSize(n), HotSpotSize(n),
              HotSpotColor(n, false));
    WriteSkin(base + std::to_string(n) + "-over.png", HotSpotSize(n), HotSpotSize(n),
              HotSpotColor(n, true));
  }

  // Six profiles; the first is current. English labels in its profile ini.
  const auto list = File("str.ini");
  // The list holds keys Item0 to Item5 with the names "PROFILE 1" to "PROFILE 6", and the current
  // profile is the first.
  WritePrivateProfileString("Profile", "ItemCount", "6", list);
  for (int i = 0; i < 6; ++i) {
    WritePrivateProfileString("Profile", "Item" + std::to_string(i),
                              "PROFILE " + std::to_string(i + 1), list);
  }
  WritePrivateProfileString("Profile", "CurProfileName", "PROFILE 1", list);
  for (int row = 0; row < 12; ++row) {
    // Keys here are 1-based, so row 0 is stored as Item1.
    WritePrivateProfileString("Setting-EN", "Item" + std::to_string(row + 1), DefaultLabel(row),
                              list);
  }
  // Value-initialised, then reset; this one record is written to config0.bin to config5.bin and to
  // config.bin.
  ProfileSettings defaults{};
  ResetSettings(defaults);
  for (int i = 0; i < 6; ++i) {
    const auto ini = File("str" + std::to_string(i) + ".ini");
    WritePrivateProfileString("Skins", "Lan", "EN", ini);
    for (int row = 0; row < 12; ++row) {
      WritePrivateProfileString("Setting-EN", "Item" + std::to_string(row + 1), StoredLabel(row),
                                ini);
    }
    WriteSettingsFile(File("config" + std::to_string(i) + ".bin"), defaults);
  }
  WriteSettingsFile(File("config.bin"), defaults);
}

// Clears the cache so images from this folder are not served to a later fixture.
ProgramFixture::~ProgramFixture() { ClearSkinImageCache(); }

std::filesystem::path ProgramFixture::Folder() const {
  return std::filesystem::path(dir_.path().toStdString());
}

QRgb ProgramFixture::HotSpotColor(int number, bool selected) {
  // The green channel is 20 × number, so hot spots 1 to 12 get 20 to 240 and each image has its
  // own colour.
  return selected ? qRgb(200, 20 * number, 10) : qRgb(10, 20 * number, 200);
}

int ProgramFixture::HotSpotSize(int number) { return 150 + 10 * number; }

void ProgramFixture::WriteSkin(const std::string& relative, int width, int height,
                               QRgb color) const {
  const QString path = QString::fromStdString((Folder() / "Skins" / relative).string());
  // Creates any missing subfolders, such as Mouse/Front, before saving.
  QDir().mkpath(QFileInfo(path).absolutePath());
  // Opaque colours make files without alpha, as the skin generator writes them.
  QImage image(width, height, qAlpha(color) == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32);
  image.fill(color);
  image.save(path, "PNG");
  ClearSkinImageCache();
}

void ProgramFixture::RemoveSkin(const std::string& relative) const {
  std::filesystem::remove(Folder() / "Skins" / relative);
  ClearSkinImageCache();
}

std::string ProgramFixture::StoredLabel(int row) { return "Label " + std::to_string(row + 1); }

std::string ProgramFixture::DefaultLabel(int row) { return "Default " + std::to_string(row + 1); }

}  // namespace qm::test
