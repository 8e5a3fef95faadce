// The profile list in the real program on an X server of its own, with the emulated mouse: a
// profile is made, renamed and switched to; a changed setting applied lands in that profile's
// file alone; it is exported through the save dialog and, after another change, imported back
// through the open dialog. Unapplied edits survive a cancelled export and are asked about before
// the list switches to another profile. Screenshots of the page, its name editor, its context
// menu and the question go to e2e-artifacts beside the built program folder.
#include <QImage>

#include <gtest/gtest.h>

#include <map>

#include "base/file_io.h"
#include "ini/private_profile.h"
#include "tests/e2e/mouse_memory.h"
#include "tests/e2e/program_test.h"

namespace qm::e2e {
namespace {

using namespace std::chrono_literals;

constexpr QPoint kConfigButton{54, 619};
// The page, in main window coordinates (it sits at the window's top-left).
constexpr QPoint kPageClose{247, 15};
constexpr QPoint kPageNew{50, 586};
constexpr QPoint kPageDelete{170, 586};
constexpr int kListTop = 31;
constexpr int kRowHeight = 14;  // the list font's height and the list's 2 pixels
// The context menu: items of 20 pixels below a 3-pixel border, from the pointer down.
constexpr int kMenuBorder = 3;
constexpr int kMenuItemHeight = 20;
enum MenuItem { kMenuDelete, kMenuEdit, kMenuCopy, kMenuLoad, kMenuSave };
const QRgb kSelectedRow = qRgb(0x48, 0x18, 0x18);
const QRgb kMenuBack = qRgb(0x6F, 0x29, 0x29);
// The axis panel with the assignment panel closed.
constexpr QPoint kAxisHeader{100, 185};
constexpr QPoint kXSlider{37, 235};
constexpr int kSliderLength = 208;
constexpr int kSliderRow = 3;
constexpr QPoint kApplyButton{951, 619};
constexpr QPoint kAway{600, 470};

QPoint Row(int row) { return {120, kListTop + row * kRowHeight + kRowHeight / 2}; }

class ProfileListEndToEnd : public ProgramTest {
 protected:
  void SetUp() override {
    // Qt's own file dialogs, which xdotool can drive, whatever the desktop would offer.
    qputenv("QUELLMARK_PLAIN_FILE_DIALOGS", "1");
    ASSERT_NO_FATAL_FAILURE(StartDesktop(/*tray=*/false));
  }

  std::string List(const std::string& key) const {
    return GetPrivateProfileString("Profile", key, "", File("str.ini"));
  }
  bool ListSays(const std::string& key, const std::string& value) const {
    return WaitFor([&] { return List(key) == value; }, 15s);
  }
  // Every profile file's bytes.
  std::map<std::string, std::vector<uint8_t>> ProfileFiles() const {
    std::map<std::string, std::vector<uint8_t>> files;
    for (int n = 0; n < 6; ++n) {
      for (const std::string& name : {"config" + std::to_string(n) + ".bin", "str" + std::to_string(n) + ".ini"}) {
        files[name] = ReadFileBytes(File(name)).value_or(std::vector<uint8_t>{});
      }
    }
    return files;
  }

  bool RowSelected(const QImage& shot, int row) const {
    return Shown(shot, Row(row) + QPoint(110, 0)) == (kSelectedRow & 0xFFFFFF);
  }
  bool PageOpen(const QImage& shot) const {
    const QImage page = Skin("Config/Config.png");
    return Shown(shot, {5, 5}) == (page.pixel(5, 5) & 0xFFFFFF) &&
           Shown(shot, {5, 590}) == (page.pixel(5, 590) & 0xFFFFFF);
  }
  void OpenPage() {
    run_->Click(origin_, kConfigButton);
    ASSERT_TRUE(ShotShows([&](const QImage& s) { return PageOpen(s); })) << "the page did not open";
  }
  // Right-clicks `row` and picks `item` from the menu that opens at the pointer.
  void PickFromMenu(int row, MenuItem item) {
    const QPoint at = origin_ + Row(row);
    run_->Xdo({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "3"});
    ASSERT_TRUE(ShotShows([&](const QImage& s) { return Shown(s, at + QPoint(30, 8)) == (kMenuBack & 0xFFFFFF); }, 0))
        << "the context menu did not open";
    run_->Click(at, {30, kMenuBorder + item * kMenuItemHeight + kMenuItemHeight / 2});
  }
  bool DialogOpen(const QString& title) const {
    return !run_->Xdo({"search", "--onlyvisible", "--name", "^" + title + "$"}).isEmpty();
  }
  // Waits for the file dialog titled `title`, presses `keys`, types `text` and presses Enter, with
  // real key strokes (the dialog has the focus; keys sent to a window directly reach Qt's popups
  // out of turn). The keys never type a name that matches a file into the name field: the
  // dialog's completion list would open and may do so after the dialog has closed, taking the
  // next click.
  void EnterInFileDialog(const QString& title, const QStringList& keys, const QString& text) {
    ASSERT_TRUE(WaitFor([&] { return DialogOpen(title); }, 20s))
        << "no \"" << title.toStdString() << "\" dialog";
    for (const QString& key : keys) run_->Xdo({"key", key});
    run_->Xdo({"type", "--delay", "20", text});
    Save("profile-" + title.toLower().replace(' ', '-') + "-dialog.png", 0);
    run_->Xdo({"key", "Return"});
    ASSERT_TRUE(WaitFor([&] { return !DialogOpen(title); }, 20s))
        << "the \"" << title.toStdString() << "\" dialog stayed open";
  }
  // The X slider shows `value`: filled before its end, empty after.
  bool SliderShows(const QImage& shot, int value) const {
    const QImage empty = Skin("XYSensitivity/1.png");
    const QImage full = Skin("XYSensitivity/2.png");
    const int fill = std::min(kSliderLength, kSliderLength * (value - 1) / 9);
    bool ok = true;
    if (fill - 3 >= 0)
      ok &= Shown(shot, kXSlider + QPoint(fill - 3, kSliderRow)) == (full.pixel(fill - 3, kSliderRow) & 0xFFFFFF);
    if (fill + 3 < empty.width())
      ok &= Shown(shot, kXSlider + QPoint(fill + 3, kSliderRow)) == (empty.pixel(fill + 3, kSliderRow) & 0xFFFFFF);
    return ok;
  }
  // Waits until the Apply button shows its normal face again: the upload is over and the window
  // takes input once more.
  bool ApplyDone() const {
    const QImage enabled = Skin("button-cancel-normal.png");
    return ShotShows([&](const QImage& s) {
      return Shown(s, {925, 606}) == (enabled.pixel(2, 2) & 0xFFFFFF);
    });
  }
  // Pixels of the status line in the accent red of the "not applied" mark.
  static int MarkPixels(const QImage& shot) {
    int count = 0;
    for (int y = 604; y < 634; ++y) {
      for (int x = 560; x < 790; ++x) {
        const QRgb p = shot.pixel(x, y);
        if (qRed(p) > 0xB0 && qGreen(p) < 0x80 && qBlue(p) < 0x80) ++count;
      }
    }
    return count;
  }
  bool MarkShown(bool shown) const {
    return ShotShows([&](const QImage& s) { return (MarkPixels(s) > 20) == shown; });
  }
  void DragSliderTo(int value) {
    run_->Drag(origin_, kXSlider + QPoint(5, 4), kXSlider + QPoint((value - 1) * kSliderLength / 10 + 1, 4));
    run_->MoveTo(origin_, kAway);
    ASSERT_TRUE(ShotShows([&](const QImage& s) { return SliderShows(s, value); }))
        << "the slider did not take " << value;
  }

};

TEST_F(ProfileListEndToEnd, NewRenameSwitchApplyExportAndImport) {
  ASSERT_TRUE(run_->Start(Artifact("quellmark-profiles.log")));
  WaitForMainWindow();
  OpenPage();
  ASSERT_TRUE(ShotShows([&](const QImage& s) { return RowSelected(s, 0); }));
  Save("profile-list-six.png", window_);

  // Six profiles leave no room: delete the last, then "new" adds one after "PROFILE 5".
  run_->Click(origin_, Row(5));
  ASSERT_TRUE(ShotShows([&](const QImage& s) { return RowSelected(s, 5); }));
  run_->Click(origin_, kPageDelete);
  // Delete asks first; Cancel is its default, so the keys move to Delete and press it.
  ASSERT_TRUE(WaitFor([&] { return DialogOpen(QStringLiteral("ATTENTION!")); }, 20s)) << "no question";
  Save("profile-delete-question.png", 0);
  run_->Xdo({"key", "shift+Tab"});
  run_->Xdo({"key", "space"});
  ASSERT_TRUE(ListSays("ItemCount", "5"));
  run_->Click(origin_, kPageNew);
  ASSERT_TRUE(ListSays("Item5", "Profile 6"));
  ASSERT_TRUE(ShotShows([&](const QImage& s) { return RowSelected(s, 5); }));
  Save("profile-list-new.png", window_);

  // Rename it in place: double click, type over the selected name, Enter.
  const QPoint row5 = origin_ + Row(5);
  run_->Xdo({"mousemove", QString::number(row5.x()), QString::number(row5.y()), "click",
             "--repeat", "2", "--delay", "80", "1"});
  ASSERT_TRUE(ShotShows([&](const QImage& s) { return Shown(s, Row(5) + QPoint(120, 0)) == 0xFFFFFF; }))
      << "the name editor did not open";
  run_->Xdo({"key", "ctrl+a"});
  run_->Xdo({"type", "--delay", "20", "Gaming Mode"});
  Save("profile-name-editor.png", window_);
  run_->Xdo({"key", "Return"});
  ASSERT_TRUE(ListSays("Item5", "Gaming Mode"));

  // The context menu opens at the pointer and leaves the selection alone.
  const QPoint row2 = origin_ + Row(2);
  run_->Xdo({"mousemove", QString::number(row2.x()), QString::number(row2.y()), "click", "3"});
  ASSERT_TRUE(ShotShows([&](const QImage& s) { return Shown(s, row2 + QPoint(30, 8)) == (kMenuBack & 0xFFFFFF); }, 0))
      << "the context menu did not open";
  Save("profile-context-menu.png", 0);
  run_->Xdo({"key", "Escape"});
  ASSERT_TRUE(ShotShows([&](const QImage& s) { return RowSelected(s, 5) && !RowSelected(s, 2); }));

  // Close on it: the list names it current and the program switches to it.
  run_->Click(origin_, kPageClose);
  ASSERT_TRUE(ListSays("CurProfileName", "Gaming Mode"));
  ASSERT_TRUE(ShotShows([&](const QImage& s) { return !PageOpen(s); }));

  // One setting changed and applied lands in that profile's file, and in no other.
  const auto before = ProfileFiles();
  const auto installed = ReadSettingsFile(File("config5.bin"));
  ASSERT_TRUE(installed);
  const int applied = installed->SensitivityX == 8 ? 9 : 8;
  run_->Click(origin_, kAxisHeader);
  DragSliderTo(applied);
  run_->Click(origin_, kApplyButton);
  run_->MoveTo(origin_, kAway);
  std::string why;
  ASSERT_TRUE(WaitFor([&] {
    const auto stored = ReadSettingsFile(File("config5.bin"));
    return stored && stored->SensitivityX == applied && MouseHolds(run_->EmulatorState(), *stored, &why);
  }, 30s)) << "after Apply: " << why;
  ASSERT_TRUE(ApplyDone()) << "Apply did not come back";
  const auto after = ProfileFiles();
  for (const auto& [name, bytes] : before) {
    if (name == "config5.bin") continue;
    EXPECT_EQ(after.at(name), bytes) << name << " changed";
  }
  EXPECT_NE(after.at("config5.bin"), before.at("config5.bin"));

  // Export it through the save dialog, which starts in the program folder; the name typed
  // without an extension gets ".bin".
  OpenPage();
  PickFromMenu(5, kMenuSave);
  // A new name over the proposed one.
  EnterInFileDialog(QStringLiteral("Save As"), {"ctrl+a"}, QStringLiteral("exported"));
  const std::filesystem::path exported = File("exported.bin");
  ASSERT_TRUE(WaitFor([&] {
    const auto stored = ReadSettingsFile(exported);
    return stored && stored->SensitivityX == applied;
  }, 20s)) << "nothing exported";
  EXPECT_EQ(GetPrivateProfileString("Setting-EN", "Item1", "", File("exported.ini")),
            GetPrivateProfileString("Setting-EN", "Item1", "", File("str5.ini")));
  run_->Click(origin_, kPageClose);
  ASSERT_TRUE(ShotShows([&](const QImage& s) { return !PageOpen(s); }));

  // Another value, applied, then the exported file imported back through the open dialog: the
  // exported value shows again, live but not yet applied.
  const int changed = applied == 8 ? 3 : 4;
  DragSliderTo(changed);
  run_->Click(origin_, kApplyButton);
  run_->MoveTo(origin_, kAway);
  ASSERT_TRUE(WaitFor([&] {
    const auto stored = ReadSettingsFile(File("config5.bin"));
    return stored && stored->SensitivityX == changed;
  }, 30s)) << "the second Apply did not land";
  ASSERT_TRUE(ApplyDone()) << "Apply did not come back";
  OpenPage();
  PickFromMenu(5, kMenuLoad);
  // The exported file picked in the dialog's file list (its first letter finds it).
  EnterInFileDialog(QStringLiteral("Open"), {"shift+Tab"}, QStringLiteral("e"));
  run_->Click(origin_, kPageClose);
  ASSERT_TRUE(ShotShows([&](const QImage& s) { return !PageOpen(s) && SliderShows(s, applied); }))
      << "the imported value does not show";
  Save("profile-imported.png", window_);
  EXPECT_EQ(List("CurProfileName"), "Gaming Mode");
  EXPECT_EQ(ReadSettingsFile(File("config5.bin"))->SensitivityX, changed);

  EXPECT_EQ(run_->Stop(15s), 0);
}

TEST_F(ProfileListEndToEnd, UnappliedEditsSurviveAnExportAndAreAskedAboutBeforeASwitch) {
  ASSERT_TRUE(run_->Start(Artifact("quellmark-unapplied.log")));
  WaitForMainWindow();
  ASSERT_TRUE(MarkShown(false)) << "a fresh start shows unapplied edits";
  const auto installed = ReadSettingsFile(File("config0.bin"));
  ASSERT_TRUE(installed);
  const int edited = installed->SensitivityX == 7 ? 6 : 7;
  run_->Click(origin_, kAxisHeader);
  DragSliderTo(edited);
  ASSERT_TRUE(MarkShown(true)) << "the edit is not marked as unapplied";
  Save("unapplied-mark.png", window_);

  // An export whose dialog is cancelled changes nothing.
  OpenPage();
  PickFromMenu(0, kMenuSave);
  ASSERT_TRUE(WaitFor([&] { return DialogOpen(QStringLiteral("Save As")); }, 20s));
  run_->Xdo({"key", "Escape"});
  ASSERT_TRUE(WaitFor([&] { return !DialogOpen(QStringLiteral("Save As")); }, 20s));
  // Closing on the same profile asks nothing and keeps the edit.
  run_->Click(origin_, kPageClose);
  ASSERT_TRUE(ShotShows([&](const QImage& s) { return !PageOpen(s) && SliderShows(s, edited) && MarkPixels(s) > 20; }))
      << "the edit was lost";

  // Closing on another profile asks. Escape keeps editing: nothing switches.
  const QString question = QStringLiteral("Unapplied changes");
  OpenPage();
  run_->Click(origin_, Row(2));
  ASSERT_TRUE(ShotShows([&](const QImage& s) { return RowSelected(s, 2); }));
  run_->Click(origin_, kPageClose);
  ASSERT_TRUE(WaitFor([&] { return DialogOpen(question); }, 20s)) << "no question";
  Save("unapplied-question.png", 0);
  run_->Xdo({"key", "Escape"});
  ASSERT_TRUE(WaitFor([&] { return !DialogOpen(question); }, 20s));
  ASSERT_TRUE(ShotShows([&](const QImage& s) { return !PageOpen(s) && SliderShows(s, edited); }));
  EXPECT_EQ(List("CurProfileName"), "PROFILE 1");
  EXPECT_EQ(ReadSettingsFile(File("config0.bin"))->SensitivityX, installed->SensitivityX);

  // Again, and Enter takes the question's default, Apply: the edit is saved into profile 1 and
  // sent, then profile 3 becomes current.
  OpenPage();
  run_->Click(origin_, Row(2));
  ASSERT_TRUE(ShotShows([&](const QImage& s) { return RowSelected(s, 2); }));
  run_->Click(origin_, kPageClose);
  ASSERT_TRUE(WaitFor([&] { return DialogOpen(question); }, 20s)) << "no question";
  run_->Xdo({"key", "Return"});
  std::string why;
  ASSERT_TRUE(WaitFor([&] {
    const auto stored = ReadSettingsFile(File("config0.bin"));
    return stored && stored->SensitivityX == edited && MouseHolds(run_->EmulatorState(), *stored, &why);
  }, 30s)) << "the edit was not applied: " << why;
  ASSERT_TRUE(ListSays("CurProfileName", "PROFILE 3"));
  ASSERT_TRUE(ApplyDone());
  ASSERT_TRUE(MarkShown(false));
  Save("unapplied-switched.png", window_);
  EXPECT_EQ(run_->Stop(15s), 0);
}

}  // namespace
}  // namespace qm::e2e
