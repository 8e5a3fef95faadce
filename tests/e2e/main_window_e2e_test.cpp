// The real program from a copy of its program folder, on an X server of its own, with the
// emulated mouse: both panels opened, both views shown, a sensitivity slider dragged, Apply,
// Cancel, Close, and the window brought back by a second start (a bare tray host owns the tray selection, so Close and Cancel hide the window).
// Screenshots of the main window go to e2e-artifacts beside the built program folder.
#include <QImage>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "ini/private_profile.h"
#include "tests/e2e/mouse_memory.h"
#include "tests/e2e/program_test.h"

namespace qm::e2e {
namespace {

using namespace std::chrono_literals;

constexpr QPoint kAssignHeader{100, 117};
constexpr int kAxisHeaderY = 185;
constexpr int kAxisBase = 195;
constexpr QPoint kTopViewButton{456, 541};
constexpr QPoint kSideViewButton{531, 541};
constexpr QPoint kApplyButton{951, 619};
constexpr QPoint kCancelButton{888, 619};
constexpr QPoint kCloseButton{986, 12};
constexpr QPoint kResetButton{826, 619};
// Where captions are written: the status line left of the command buttons, the first panel
// header, the Apply button's face.
constexpr QRect kStatusLine{560, 604, 230, 30};
constexpr QRect kAssignCaption{24, 110, 110, 15};
constexpr QRect kApplyCaption{930, 610, 45, 18};
constexpr QRgb kMessageBoxBack = 0x1C1C20;  // the skinned message boxes' background
constexpr QPoint kAway{600, 470};  // a spot where the pointer lights nothing
constexpr int kSliderLeft = 37;
constexpr int kSliderLength = 208;
constexpr int kSliderRow = 3;

class MainWindowEndToEnd : public ProgramTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartDesktop(/*tray=*/true));
    assign_height_ = Skin("ButtonAssignment/BK_ButtonAssignment.png").height();
    ASSERT_GT(assign_height_, 0);
  }

  // A control copies its images opaquely: the stored colour, alpha ignored.
  static QRgb Stored(const QImage& image, QPoint at) { return Shown(image, at); }

  QPoint SliderOrigin(bool assign_open, bool y_slider) const {
    return {kSliderLeft, kAxisBase + (assign_open ? assign_height_ : 0) + (y_slider ? 100 : 40)};
  }
  // Where a drag must end for the slider to take `value` (1..11).
  static int OffsetFor(int value) { return (value - 1) * kSliderLength / 10 + 1; }
  // The slider's fill ends between the columns either side of where `value` puts it.
  bool SliderShows(const QImage& shot, QPoint origin, int value) const {
    const QImage empty = Skin("XYSensitivity/1.png");
    const QImage full = Skin("XYSensitivity/2.png");
    const int fill = std::min(kSliderLength, kSliderLength * (value - 1) / 9);
    const int before = fill - 3;
    const int after = fill + 3;
    bool ok = true;
    if (before >= 0) ok &= Shown(shot, origin + QPoint(before, kSliderRow)) == Stored(full, {before, kSliderRow});
    if (after < empty.width()) ok &= Shown(shot, origin + QPoint(after, kSliderRow)) == Stored(empty, {after, kSliderRow});
    return ok;
  }
  bool Latched(const QImage& shot, QPoint button_corner) const {
    return Shown(shot, button_corner + QPoint(2, 2)) ==
           Stored(Skin("button-mouse-leave.png"), {2, 2});
  }

  // Waits for a message box over the main window, checks it is drawn in the program's look,
  // keeps a screenshot of it and answers it with `key`.
  void AnswerMessageBox(const QString& shot_name, const QString& key) {
    unsigned long box = 0;
    ASSERT_TRUE(WaitFor([&] { return (box = WindowSized({0, 0}, window_)) != 0; }, 15s))
        << "no message box for " << shot_name.toStdString();
    ASSERT_TRUE(ShotShows([&](const QImage& s) {
      return Shown(s, {3, 3}) == kMessageBoxBack && TextPixels(s, s.rect()) > 50;
    }, box)) << "the message box is not in the program's look";
    SaveLastShot(shot_name);
    run_->Xdo({"windowfocus", "--sync", QString::number(box)});
    run_->Xdo({"key", key});
    ASSERT_TRUE(WaitFor([&] { return WindowSized({0, 0}, window_) == 0; }, 15s)) << "the message box stayed";
  }

  std::optional<ProfileSettings> Stored0() const {
    return ReadSettingsFile(run_->ProgramFolder() / "config0.bin");
  }

  int assign_height_ = 0;
};

TEST_F(MainWindowEndToEnd, PanelsViewsSliderApplyCancelCloseAndASecondStart) {
  const auto installed = Stored0();
  ASSERT_TRUE(installed);
  ASSERT_TRUE(run_->Start(Artifact("quellmark.log")));
  WaitForMainWindow();
  ASSERT_TRUE(ShotShows([&](const QImage& s) { return Latched(s, {425, 527}) && !Latched(s, {500, 527}); }))
      << "the top view is not latched at start-up";

  // Both panels open.
  run_->Click(origin_, kAssignHeader);
  const QImage label = Skin("ButtonAssignment/DropdownBox-normal.png");
  ASSERT_TRUE(ShotShows([&](const QImage& s) {
    return Shown(s, {121, 155}) == Stored(label, {1, 1}) && Shown(s, {121, 275}) == Stored(label, {1, 1});
  })) << "the button rows did not appear";
  run_->Click(origin_, {100, kAxisHeaderY + assign_height_});
  const QPoint x_slider = SliderOrigin(true, false);
  const QPoint y_slider = SliderOrigin(true, true);
  ASSERT_TRUE(ShotShows([&](const QImage& s) { return SliderShows(s, x_slider, installed->SensitivityX); }))
      << "the X slider did not appear with the stored value";

  // Drag the X slider to 8 (a value the installed profile does not hold).
  const int x_value = installed->SensitivityX == 8 ? 9 : 8;
  run_->Drag(origin_, x_slider + QPoint(5, 4), x_slider + QPoint(OffsetFor(x_value), 4));
  run_->MoveTo(origin_, kAway);
  ASSERT_TRUE(ShotShows([&](const QImage& s) { return SliderShows(s, x_slider, x_value); }));
  Save("main-top-panels-open.png");

  // Both views, each with its screenshot.
  run_->Click(origin_, kSideViewButton);
  run_->MoveTo(origin_, kAway);
  ASSERT_TRUE(ShotShows([&](const QImage& s) { return Latched(s, {500, 527}) && !Latched(s, {425, 527}); }));
  Save("main-side-view.png");
  run_->Click(origin_, kTopViewButton);
  run_->MoveTo(origin_, kAway);
  ASSERT_TRUE(ShotShows([&](const QImage& s) { return Latched(s, {425, 527}); }));
  Save("main-top-view.png");

  // Apply: the mouse and the profile file get the new value. The window paints meanwhile (kept
  // as a picture of the upload's progress, for a look).
  run_->Click(origin_, kApplyButton);
  run_->MoveTo(origin_, kAway);
  Save("main-applying.png");
  std::string why;
  ASSERT_TRUE(WaitFor([&] {
    const auto stored = Stored0();
    return stored && stored->SensitivityX == x_value && MouseHolds(run_->EmulatorState(), *stored, &why);
  }, 30s)) << "after Apply: " << why;
  // It ends with the buttons usable again and a confirmation in the status line, for a while.
  const QImage enabled = Skin("button-cancel-normal.png");
  ASSERT_TRUE(ShotShows([&](const QImage& s) {
    return Shown(s, {925, 606}) == Stored(enabled, {2, 2}) && TextPixels(s, kStatusLine) > 20;
  })) << "Apply did not come back with its confirmation";
  SaveLastShot("main-apply-confirmation.png");

  // Reset asks first, in a message box of the program's look; declined, nothing changes.
  run_->Click(origin_, kResetButton);
  ASSERT_NO_FATAL_FAILURE(AnswerMessageBox("main-reset-question.png", "Escape"));
  EXPECT_EQ(Stored0()->SensitivityX, x_value);

  // Cancel after another drag: the window goes to the tray, nothing is saved.
  run_->Drag(origin_, x_slider + QPoint(5, 4), x_slider + QPoint(OffsetFor(3), 4));
  run_->MoveTo(origin_, kAway);
  ASSERT_TRUE(ShotShows([&](const QImage& s) { return SliderShows(s, x_slider, 3); }));
  run_->Click(origin_, kCancelButton);
  ASSERT_TRUE(MainWindowGone()) << "Cancel did not hide the window";
  EXPECT_EQ(Stored0()->SensitivityX, x_value);

  // A second start brings the window back, refreshed from the record with both panels closed:
  // the value applied last, not the cancelled one.
  EXPECT_EQ(run_->RunSecondInstance(15s), 0);
  WaitForMainWindow();
  run_->Click(origin_, {100, kAxisHeaderY});
  run_->MoveTo(origin_, kAway);
  const QPoint x_closed = SliderOrigin(false, false);
  const QPoint y_closed = SliderOrigin(false, true);
  ASSERT_TRUE(ShotShows([&](const QImage& s) { return SliderShows(s, x_closed, x_value); }))
      << "Cancel did not restore the applied value";

  // Close keeps an edit: drag Y, close, come back by a second start, and it is still there.
  const int y_value = installed->SensitivityY == 3 ? 4 : 3;
  run_->Drag(origin_, y_closed + QPoint(5, 4), y_closed + QPoint(OffsetFor(y_value), 4));
  run_->MoveTo(origin_, kAway);
  ASSERT_TRUE(ShotShows([&](const QImage& s) { return SliderShows(s, y_closed, y_value); }));
  run_->Click(origin_, kCloseButton);
  ASSERT_TRUE(MainWindowGone()) << "Close did not hide the window";
  EXPECT_EQ(run_->RunSecondInstance(15s), 0);
  WaitForMainWindow();
  run_->Click(origin_, {100, kAxisHeaderY});
  run_->MoveTo(origin_, kAway);
  ASSERT_TRUE(ShotShows([&](const QImage& s) { return SliderShows(s, y_closed, y_value); }))
      << "Close lost the edit";
  (void)y_slider;

  run_->Click(origin_, kApplyButton);
  run_->MoveTo(origin_, kAway);
  ASSERT_TRUE(WaitFor([&] {
    const auto stored = Stored0();
    return stored && stored->SensitivityY == y_value && stored->SensitivityX == x_value &&
           MouseHolds(run_->EmulatorState(), *stored, &why);
  }, 30s)) << "after the second Apply: " << why;
  EXPECT_EQ(GetPrivateProfileString("Skins", "Lan", "", run_->ProgramFolder() / "str0.ini"), "EN");

  // The program ends cleanly and lets go of its instance lock.
  EXPECT_EQ(run_->Stop(15s), 0);
  const int lock = ::open((run_->RuntimeFolder() / "Quellmark_Mutex.lock").c_str(), O_RDWR);
  ASSERT_GE(lock, 0);
  EXPECT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
  ::close(lock);
}

// Without the profile list the first profile's files are used as they are: its settings show with
// every caption, and a notice in the program's look names the file that could not be read.
TEST_F(MainWindowEndToEnd, WithoutAProfileListTheFirstProfileShowsWithItsCaptions) {
  std::filesystem::remove(File("str.ini"));
  const auto installed = Stored0();
  ASSERT_TRUE(installed);
  ASSERT_TRUE(run_->Start(Artifact("quellmark-no-list.log")));
  WaitForMainWindow();

  ASSERT_NO_FATAL_FAILURE(AnswerMessageBox("main-unreadable-list-notice.png", "Return"));

  run_->Click(origin_, {100, kAxisHeaderY});
  run_->MoveTo(origin_, kAway);
  ASSERT_TRUE(ShotShows([&](const QImage& s) {
    return TextPixels(s, kAssignCaption) > 20 && TextPixels(s, kApplyCaption) > 10 &&
           SliderShows(s, SliderOrigin(false, false), installed->SensitivityX) &&
           SliderShows(s, SliderOrigin(false, true), installed->SensitivityY);
  })) << "captions or the first profile's settings are missing";
  Save("main-without-profile-list.png");
  EXPECT_EQ(run_->Stop(15s), 0);
  // Nothing was written: the mouse and the files keep what they had.
  EXPECT_EQ(Stored0()->SensitivityX, installed->SensitivityX);
}

}  // namespace
}  // namespace qm::e2e
