// The real program started without its mouse, on an X server of its own: the notice that says
// so is the only window, and plugging the emulated mouse in replaces it with the main window.
// Screenshots go to e2e-artifacts beside the built program folder.
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include "tests/e2e/program_test.h"

namespace qm::e2e {
namespace {

using namespace std::chrono_literals;

constexpr int kNoticeWidth = 460;  // NoMouseNotice::kWidth
constexpr QRgb kRedLine = 0x6F2929;  // under the notice's title strip
constexpr int kRedLineY = 30;
constexpr QPoint kCancelFace{925, 606};  // two pixels into the main window's Cancel button

class NoMouseEndToEnd : public ProgramTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartDesktop(/*tray=*/false)); }
};

TEST_F(NoMouseEndToEnd, TheNoticeStandsInForTheWindowUntilTheMouseIsPluggedIn) {
  ProgramRun& run = *run_;
  const int main_width = Skin("main.png").width();
  ASSERT_GT(main_width, 0);

  run.SetMousePlugged(false);
  const QString log_file = Artifact("quellmark-no-mouse.log");
  ASSERT_TRUE(run.Start(log_file));
  unsigned long notice = 0;
  ASSERT_TRUE(WaitFor([&] { return (notice = run.VisibleWindow(kNoticeWidth)) != 0; }, 20s))
      << "the no-mouse notice did not appear";
  QImage shot;
  ASSERT_TRUE(WaitFor([&] {
    shot = run.Grab(notice);
    return !shot.isNull() && (shot.pixel(kNoticeWidth / 2, kRedLineY) & 0xFFFFFF) == kRedLine;
  }, 15s)) << "the notice was not painted";
  shot.save(Artifact("no-mouse-notice.png"));
  EXPECT_EQ(run.VisibleWindow(main_width), 0u);

  run.SetMousePlugged(true);
  unsigned long window = 0;
  ASSERT_TRUE(WaitFor([&] { return (window = run.VisibleWindow(main_width)) != 0; }, 20s))
      << "the main window did not appear when the mouse arrived";
  EXPECT_TRUE(WaitFor([&] { return run.VisibleWindow(kNoticeWidth) == 0; }, 15s))
      << "the notice stayed";
  // Painted: the Cancel button shows its skin.
  const QImage cancel_face = Skin("button-cancel-normal.png");
  ASSERT_FALSE(cancel_face.isNull());
  QImage main;
  ASSERT_TRUE(WaitFor([&] {
    main = run.Grab(window);
    return !main.isNull() && (main.pixel(kCancelFace) & 0xFFFFFF) == (cancel_face.pixel(2, 2) & 0xFFFFFF);
  }, 15s)) << "the main window was not painted";
  main.save(Artifact("main-after-arrival.png"));

  EXPECT_EQ(run.Stop(15s), 0);

  // The start-up's desktop settings that GLib's in-memory store cannot keep: one warning each,
  // naming the setting; the wheel lines, which Linux desktops lack, only in the trace.
  QFile log(log_file);
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString output = QString::fromUtf8(log.readAll());
  EXPECT_EQ(output.count("Quellmark: warning: pointer speed not set on "), 1) << output.toStdString();
  EXPECT_EQ(output.count("Quellmark: warning: double-click time not set on "), 1);
  EXPECT_EQ(output.count("Quellmark: warning: "), 2);
}

}  // namespace
}  // namespace qm::e2e
