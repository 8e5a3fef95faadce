// The real program started without its mouse, on an X server of its own: the notice that says
// so is the only window, and plugging the emulated mouse in replaces it with the main window.
// Screenshots go to e2e-artifacts beside the built program folder.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/e2e/x11_session.h"

namespace qm::e2e {
namespace {

using namespace std::chrono_literals;

constexpr int kNoticeWidth = 460;  // NoMouseNotice::kWidth
constexpr QRgb kRedLine = 0x6F2929;  // under the notice's title strip
constexpr int kRedLineY = 30;
constexpr QPoint kCancelFace{925, 606};  // two pixels into the main window's Cancel button

TEST(NoMouseEndToEnd, TheNoticeStandsInForTheWindowUntilTheMouseIsPluggedIn) {
  QTemporaryDir dir;
  Xvfb x;
  ASSERT_TRUE(x.Start(1280, 800)) << "Xvfb did not start";
  ProgramRun run(dir.path().toStdString(), x.Display());
  const std::filesystem::path built = qgetenv("QM_PROGRAM_DIR").toStdString();
  ASSERT_TRUE(run.Install(built)) << "the built program folder is incomplete";
  run.SetGrabTool(QCoreApplication::applicationDirPath() + "/window_grab");
  const QString artifacts = QString::fromStdString((built.parent_path() / "e2e-artifacts").string());
  QDir().mkpath(artifacts);
  const int main_width = QImage(QString::fromStdString((run.ProgramFolder() / "Skins/main.png").string())).width();
  ASSERT_GT(main_width, 0);

  run.SetMousePlugged(false);
  const QString log_file = QDir(artifacts).filePath("quellmark-no-mouse.log");
  ASSERT_TRUE(run.Start(log_file));
  unsigned long notice = 0;
  ASSERT_TRUE(WaitFor([&] { return (notice = run.VisibleWindow(kNoticeWidth)) != 0; }, 20s))
      << "the no-mouse notice did not appear";
  QImage shot;
  ASSERT_TRUE(WaitFor([&] {
    shot = run.Grab(notice);
    return !shot.isNull() && (shot.pixel(kNoticeWidth / 2, kRedLineY) & 0xFFFFFF) == kRedLine;
  }, 15s)) << "the notice was not painted";
  shot.save(QDir(artifacts).filePath("no-mouse-notice.png"));
  EXPECT_EQ(run.VisibleWindow(main_width), 0u);

  run.SetMousePlugged(true);
  unsigned long window = 0;
  ASSERT_TRUE(WaitFor([&] { return (window = run.VisibleWindow(main_width)) != 0; }, 20s))
      << "the main window did not appear when the mouse arrived";
  EXPECT_TRUE(WaitFor([&] { return run.VisibleWindow(kNoticeWidth) == 0; }, 15s))
      << "the notice stayed";
  // Painted: the Cancel button shows its skin.
  const QImage cancel_face =
      QImage(QString::fromStdString((run.ProgramFolder() / "Skins/button-cancel-normal.png").string()));
  ASSERT_FALSE(cancel_face.isNull());
  QImage main;
  ASSERT_TRUE(WaitFor([&] {
    main = run.Grab(window);
    return !main.isNull() && (main.pixel(kCancelFace) & 0xFFFFFF) == (cancel_face.pixel(2, 2) & 0xFFFFFF);
  }, 15s)) << "the main window was not painted";
  main.save(QDir(artifacts).filePath("main-after-arrival.png"));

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

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
