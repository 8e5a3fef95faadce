// The real program on an X server of its own with the emulated mouse: one button gets "Mute"
// through the assignment menu and its multimedia submenu, another a key through the key capture
// dialog with a real key press, a third a stored macro through the macro choice dialog; Apply
// writes them into the mouse and the profile files. Screenshots of the open menus and of both
// dialogs go to e2e-artifacts beside the built program folder.
#include <QImage>

#include <gtest/gtest.h>

#include "ini/private_profile.h"
#include "tests/e2e/button_page.h"
#include "tests/e2e/keyboard_probe.h"
#include "tests/e2e/mouse_memory.h"
#include "tests/e2e/program_test.h"
#include "tests/macro/macro_test_files.h"

namespace qm::e2e {
namespace {

using namespace std::chrono_literals;

constexpr QPoint kAssignHeader{100, 117};
constexpr QPoint kApplyButton{951, 619};
constexpr QPoint kAway{600, 470};
constexpr int kMenuGap = 5;         // the menu opens this far right of the label
constexpr int kMenuBorder = 3;
constexpr int kMenuItemHeight = 20;
// Row labels of the top list: position p at 120, 154 + 20p, 130 x 16.
QPoint LabelCentre(int position) { return {185, 162 + 20 * position}; }
QPoint LabelTopRight(int position) { return {250, 154 + 20 * position}; }
QPoint MenuItem(QPoint menu, int index) {
  return menu + QPoint(40, kMenuBorder + kMenuItemHeight * index + kMenuItemHeight / 2);
}

// The top menu's entries by position, and the multimedia submenu's "Mute".
constexpr int kMultimediaEntry = 9;
constexpr int kAssignKeyEntry = 12;
constexpr int kMacroEntry = 13;
constexpr int kMuteEntry = 5;
// Menus are found by their height: their widths grow where a text would not fit the set width.
constexpr QSize kTopMenu{0, 15 * kMenuItemHeight + 2 * kMenuBorder};
constexpr QSize kMediaMenu{0, 8 * kMenuItemHeight + 2 * kMenuBorder};
constexpr QSize kKeyDialog{384, 290};
constexpr QSize kMacroDialog{398, 290};
// Places inside the dialogs.
constexpr QPoint kKeyOk{276, 262};
constexpr QRect kKeyNameBox{75, 130, 74, 12};
constexpr QPoint kMacroNameField{90, 136};
constexpr QPoint kThirdMacro{80, 146 + 1 + 2 * 16 + 8};
constexpr QPoint kMiddleTick{228, 136};
constexpr QPoint kMacroOk{279, 262};

class AssignmentEndToEnd : public ProgramTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartDesktop(/*tray=*/true)); }

  // Waits for a shown window of exactly this size (width 0: any width): its top-left corner on
  // the screen.
  QPoint WaitForWindow(QSize size, unsigned long* id = nullptr) const {
    unsigned long found = 0;
    EXPECT_TRUE(WaitFor([&] { return (found = WindowSized(size)) != 0; }, 15s))
        << "no window of " << size.width() << " x " << size.height() << " appeared";
    if (id) *id = found;
    return found != 0 ? run_->WindowPosition(found) : QPoint();
  }
  void Click(QPoint screen_at, int button = 1) const {
    run_->Xdo({"mousemove", QString::number(screen_at.x()), QString::number(screen_at.y()),
               "click", QString::number(button)});
  }

  // Opens the assignment menu of the top list's position `position`; the menu's corner.
  QPoint OpenMenu(int position) {
    Click(origin_ + LabelCentre(position));
    const QPoint menu = WaitForWindow(kTopMenu);
    EXPECT_EQ(menu, origin_ + LabelTopRight(position) + QPoint(kMenuGap, 0))
        << "the menu does not open beside the label";
    return menu;
  }

};

TEST_F(AssignmentEndToEnd, MuteAKeyAndAMacroGoIntoTheMouseAndTheProfile) {
  test::WriteText(run_->ProgramFolder() / "record.ini",
                  test::StoreText({{"Reload", "1", {"R   Dn", "40 ms", "R   Up"}},
                                   {"Burst", "3", {"L-Button   Dn", "20 ms", "L-Button   Up"}},
                                   {"Combo", "1", {"A   Dn", "30 ms", "A   Up", "S   Dn", "S   Up"}}}));
  ASSERT_TRUE(run_->Start(Artifact("quellmark-assignment.log")));
  WaitForMainWindow();
  run_->Click(origin_, kAssignHeader);
  const QImage label = Skin("ButtonAssignment/DropdownBox-normal.png");
  ASSERT_TRUE(WaitFor([&] {
    const QImage shot = run_->Grab(window_);
    return !shot.isNull() && (shot.pixel(121, 235) & 0xFFFFFF) == (label.pixel(1, 1) & 0xFFFFFF);
  }, 15s)) << "the button rows did not appear";

  // "Button 3" (row 2): Multimedia Commands + > Mute, chosen with the right button.
  const QPoint menu = OpenMenu(2);
  Click(MenuItem(menu, kMultimediaEntry));
  const QPoint media = WaitForWindow(kMediaMenu);
  run_->Xdo({"mousemove", QString::number(MenuItem(media, kMuteEntry).x()),
             QString::number(MenuItem(media, kMuteEntry).y())});
  Save("assignment-menu-multimedia.png", 0);
  Click(MenuItem(media, kMuteEntry), 3);
  ASSERT_TRUE(WindowGone(kTopMenu)) << "the menu did not close";

  // "Button 4" (row 5): a key through the key capture dialog, pressed on the keyboard.
  Click(MenuItem(OpenMenu(3), kAssignKeyEntry));
  unsigned long key_dialog = 0;
  const QPoint key_at = WaitForWindow(kKeyDialog, &key_dialog);
  const std::string display = x_.Display().toStdString();
  ASSERT_TRUE(WaitFor([&] { return KeyboardHeldByAnotherClient(display); }, 15s))
      << "the key capture dialog does not hold the keyboard";
  run_->Xdo({"key", "Control_R"});
  ASSERT_TRUE(WaitFor([&] {
    const QImage shot = run_->Grab(key_dialog);
    if (shot.isNull()) return false;
    int dark = 0;
    for (int y = kKeyNameBox.top(); y <= kKeyNameBox.bottom(); ++y) {
      for (int x = kKeyNameBox.left(); x <= kKeyNameBox.right(); ++x) dark += qGray(shot.pixel(x, y)) < 100;
    }
    return dark > 20;
  }, 15s)) << "the key's name did not appear";
  Save("assignment-key-dialog.png", key_dialog);
  Click(key_at + kKeyOk);
  ASSERT_TRUE(WindowGone(kKeyDialog));
  EXPECT_TRUE(WaitFor([&] { return !KeyboardHeldByAnotherClient(display); }, 15s))
      << "the keyboard was not let go";

  // "Button 5" (row 6): the third stored macro, run in the middle mode.
  Click(MenuItem(OpenMenu(4), kMacroEntry));
  unsigned long macro_dialog = 0;
  const QPoint macro_at = WaitForWindow(kMacroDialog, &macro_dialog);
  Click(macro_at + kMacroNameField);
  ASSERT_TRUE(WaitFor([&] {
    const QImage shot = run_->Grab(macro_dialog);
    return !shot.isNull() && (shot.pixel(kThirdMacro + QPoint(40, 0)) & 0xFFFFFF) == 0x282828;
  }, 15s)) << "the drop-down list did not open";
  Save("assignment-macro-list.png", macro_dialog);
  Click(macro_at + kThirdMacro);
  Click(macro_at + kMiddleTick);
  run_->Xdo({"mousemove", QString::number(macro_at.x() + 200), QString::number(macro_at.y() + 230)});
  Save("assignment-macro-dialog.png", macro_dialog);
  Click(macro_at + kMacroOk);
  ASSERT_TRUE(WindowGone(kMacroDialog));
  run_->MoveTo(origin_, kAway);
  Save("assignment-labels.png");

  run_->Click(origin_, kApplyButton);
  std::string why;
  const auto settings = run_->ProgramFolder() / "config0.bin";
  ASSERT_TRUE(WaitFor([&] {
    const auto stored = ReadSettingsFile(settings);
    return stored && stored->ButtonType[2] == 7 && stored->ButtonType[5] == 10 &&
           stored->ButtonType[6] == 11 && MouseHolds(run_->EmulatorState(), *stored, &why);
  }, 30s)) << "after Apply: " << why;

  using Entry = std::array<std::uint8_t, 4>;
  EXPECT_EQ(MouseButtonEntry(run_->EmulatorState(), 2), (Entry{0x03, 0x00, 0xE2, 0x00}));
  EXPECT_EQ(MouseButtonEntry(run_->EmulatorState(), 5), (Entry{0x00, 0x00, 0xE4, 0x00}));
  EXPECT_EQ(MouseButtonEntry(run_->EmulatorState(), 6), (Entry{0x09, 0x01, 0x03, 0x00}));
  // The labels file is renamed into place just after the settings file.
  const auto ini = run_->ProgramFolder() / "str0.ini";
  EXPECT_TRUE(WaitFor([&] { return GetPrivateProfileString("Setting-EN", "Item3", "", ini) == "Mute"; }, 10s));
  EXPECT_EQ(GetPrivateProfileString("Setting-EN", "Item6", "", ini), "Assign Keyboard Key-Right Ctrl");
  EXPECT_EQ(GetPrivateProfileString("Setting-EN", "Item7", "", ini), "Macro:Combo");
  EXPECT_EQ(run_->Stop(15s), 0);
}

}  // namespace
}  // namespace qm::e2e
