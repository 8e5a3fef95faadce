// The real program from a copy of its program folder, on an X server of its own, with the
// emulated mouse: both panels opened, both views shown, a sensitivity slider dragged, Apply,
// Cancel, Close, and the window brought back by a second start (a bare tray host owns the tray selection, so Close and Cancel hide the window).
// Screenshots of the main window go to e2e-artifacts beside the built program folder.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "ini/private_profile.h"
#include "tests/e2e/mouse_memory.h"
#include "tests/e2e/x11_session.h"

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
constexpr QPoint kAway{600, 470};  // a spot where the pointer lights nothing
constexpr int kSliderLeft = 37;
constexpr int kSliderLength = 208;
constexpr int kSliderRow = 3;

class MainWindowEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x_.Start(1280, 800)) << "Xvfb did not start";
    ASSERT_TRUE(x_.StartTrayHost()) << "no tray selection";
    run_ = std::make_unique<ProgramRun>(Root(), x_.Display());
    ASSERT_TRUE(run_->Install(qgetenv("QM_PROGRAM_DIR").toStdString()))
        << "the built program folder is incomplete";
    run_->SetGrabTool(QCoreApplication::applicationDirPath() + "/window_grab");
    const std::filesystem::path built = qgetenv("QM_PROGRAM_DIR").toStdString();
    artifacts_ = QString::fromStdString((built.parent_path() / "e2e-artifacts").string());
    QDir().mkpath(artifacts_);
    assign_height_ = Skin("ButtonAssignment/BK_ButtonAssignment.png").height();
    ASSERT_GT(assign_height_, 0);
  }

  std::filesystem::path Root() const { return dir_.path().toStdString(); }
  QImage Skin(const QString& relative) const {
    const auto file = run_->ProgramFolder() / "Skins" / relative.toStdString();
    return QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_ARGB32);
  }
  // A control copies its images opaquely: the stored colour, alpha ignored.
  static QRgb Stored(const QImage& image, QPoint at) { return image.pixel(at) & 0xFFFFFF; }
  static QRgb Shown(const QImage& shot, QPoint at) { return shot.pixel(at) & 0xFFFFFF; }

  QImage Shot() const { return run_->Grab(window_); }
  // Waits until a screenshot passes `check`; on a time-out the last one is kept for a look.
  bool ShotShows(const std::function<bool(const QImage&)>& check) const {
    QImage shot;
    const bool shown = WaitFor([&] {
      shot = Shot();
      return !shot.isNull() && check(shot);
    }, 15s);
    if (!shown) shot.save(QDir(artifacts_).filePath("failed-check.png"));
    return shown;
  }
  void Save(const QString& name) const {
    const QImage shot = Shot();
    ASSERT_FALSE(shot.isNull());
    shot.save(QDir(artifacts_).filePath(name));
  }

  void WaitForWindow() {
    const int width = Skin("main.png").width();
    ASSERT_TRUE(WaitFor([&] { return (window_ = run_->VisibleWindow(width)) != 0; }, 20s))
        << "the main window did not appear";
    origin_ = run_->WindowPosition(window_);
  }
  bool WindowGone() const {
    const int width = Skin("main.png").width();
    return WaitFor([&] { return run_->VisibleWindow(width) == 0; }, 15s);
  }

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

  std::optional<ProfileSettings> Stored0() const {
    return ReadSettingsFile(run_->ProgramFolder() / "config0.bin");
  }

  QTemporaryDir dir_;
  Xvfb x_;
  std::unique_ptr<ProgramRun> run_;
  QString artifacts_;
  int assign_height_ = 0;
  unsigned long window_ = 0;
  QPoint origin_;
};

TEST_F(MainWindowEndToEnd, PanelsViewsSliderApplyCancelCloseAndASecondStart) {
  const auto installed = Stored0();
  ASSERT_TRUE(installed);
  ASSERT_TRUE(run_->Start(QDir(artifacts_).filePath("quellmark.log")));
  WaitForWindow();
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
  const QImage enabled = Skin("button-cancel-normal.png");
  ASSERT_TRUE(ShotShows([&](const QImage& s) { return Shown(s, {925, 606}) == Stored(enabled, {2, 2}); }))
      << "Apply did not come back";

  // Cancel after another drag: the window goes to the tray, nothing is saved.
  run_->Drag(origin_, x_slider + QPoint(5, 4), x_slider + QPoint(OffsetFor(3), 4));
  run_->MoveTo(origin_, kAway);
  ASSERT_TRUE(ShotShows([&](const QImage& s) { return SliderShows(s, x_slider, 3); }));
  run_->Click(origin_, kCancelButton);
  ASSERT_TRUE(WindowGone()) << "Cancel did not hide the window";
  EXPECT_EQ(Stored0()->SensitivityX, x_value);

  // A second start brings the window back, refreshed from the record with both panels closed:
  // the value applied last, not the cancelled one.
  EXPECT_EQ(run_->RunSecondInstance(15s), 0);
  WaitForWindow();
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
  ASSERT_TRUE(WindowGone()) << "Close did not hide the window";
  EXPECT_EQ(run_->RunSecondInstance(15s), 0);
  WaitForWindow();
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

}  // namespace
}  // namespace qm::e2e

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
