// The real program from a copy of its program folder, on an X server of its own, with the
// emulated mouse at its factory state: the pixels of its first painted frame (saved by the
// start-up probe from the window's own buffer) equal first_frame.png next to this file, exactly.
// The reference was taken the same way, with Debian's fonts and Qt:
//   QUELLMARK_STARTUP_PROBE=1 QUELLMARK_FIRST_FRAME=first_frame.png Quellmark
// under Xvfb with QUELLMARK_EMULATOR naming a fresh state file.
// Also: what the running program keeps mapped once its start-up is complete.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "tests/e2e/x11_session.h"

namespace qm::e2e {
namespace {

using namespace std::chrono_literals;

// Where two pictures first differ and how many pixels do; empty when they are the same.
std::string Difference(const QImage& shown, const QImage& reference) {
  if (shown.size() != reference.size()) {
    return "size " + std::to_string(shown.width()) + "x" + std::to_string(shown.height()) +
           " instead of " + std::to_string(reference.width()) + "x" +
           std::to_string(reference.height());
  }
  long differing = 0;
  QPoint first;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      if ((shown.pixel(x, y) & 0xFFFFFF) == (reference.pixel(x, y) & 0xFFFFFF)) continue;
      if (differing++ == 0) first = QPoint(x, y);
    }
  }
  if (differing == 0) return {};
  return std::to_string(differing) + " pixels differ, the first at (" + std::to_string(first.x()) +
         ", " + std::to_string(first.y()) + "): " +
         QString::number(shown.pixel(first) & 0xFFFFFF, 16).toStdString() + " instead of " +
         QString::number(reference.pixel(first) & 0xFFFFFF, 16).toStdString();
}

// A copy of the built program folder in a folder of its own, on an X server of its own.
class FirstFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(x_.Start(1280, 800)) << "Xvfb did not start";
    root_ = dir_.path().toStdString();
    run_ = std::make_unique<ProgramRun>(root_, x_.Display());
    ASSERT_TRUE(run_->Install(built_)) << "the built program folder is incomplete";
  }

  QTemporaryDir dir_;
  Xvfb x_;
  std::filesystem::path root_;
  const std::filesystem::path built_ = qgetenv("QM_PROGRAM_DIR").toStdString();
  std::unique_ptr<ProgramRun> run_;
};

TEST_F(FirstFrame, EqualsTheReferencePicture) {
  const QImage reference(QString::fromLocal8Bit(qgetenv("QM_SOURCE_DIR")) +
                         QStringLiteral("/tests/firstframe/first_frame.png"));
  ASSERT_FALSE(reference.isNull()) << "the reference picture is missing";
  ProgramRun& run = *run_;
  run.SetEnvironment(QStringLiteral("QUELLMARK_STARTUP_PROBE"), QStringLiteral("1"));
  // Skin files changed within the last two seconds are decoded at every draw: the copied files
  // are made older than that, as an installed program's are.
  std::this_thread::sleep_for(2100ms);
  // The pointer away from where the window shows: no button is lit in the first frame.
  run.Xdo({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
  const QString frame = QString::fromStdString((root_ / "frame.png").string());
  run.SetEnvironment(QStringLiteral("QUELLMARK_FIRST_FRAME"), frame);
  ASSERT_TRUE(run.Start(QString::fromStdString((root_ / "program.log").string())));
  ASSERT_TRUE(WaitFor([&] { return QFile::exists(frame); }, 30s)) << "no frame was painted";

  const QImage shown(frame);
  ASSERT_FALSE(shown.isNull());
  const std::string difference = Difference(shown, reference);
  if (!difference.empty()) {
    const QString artifacts = QString::fromStdString((built_.parent_path() / "e2e-artifacts").string());
    QDir().mkpath(artifacts);
    shown.save(QDir(artifacts).filePath(QStringLiteral("first-frame-shown.png")));
  }
  EXPECT_EQ(difference, "");
  EXPECT_EQ(run.Stop(10s), 0);
  // The program keeps nothing of its own in the user's cache folder.
  std::error_code error;
  EXPECT_FALSE(std::filesystem::exists(root_ / "home" / ".cache" / "quellmark", error));
}

// The program reads its own PNG files: the toolkit's image reader, which loads every image-format
// plug-in (and the libraries behind them) to ask each whether it wants a file, stays unused. The
// last pictures of the start-up are the window icon's, set after the first paint.
TEST_F(FirstFrame, TheStartedProgramLoadsNoImageFormatPlugIn) {
  ProgramRun& run = *run_;
  ASSERT_TRUE(run.Start(QString::fromStdString((root_ / "program.log").string())));
  unsigned long window = 0;
  ASSERT_TRUE(WaitFor([&] { return (window = run.VisibleWindow(1000)) != 0; }, 30s));
  const auto icon_set = [&] {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-display"), x_.Display(), QStringLiteral("-id"),
                                          QString::number(window), QStringLiteral("_NET_WM_ICON")});
    return xprop.waitForFinished(10000) && xprop.readAllStandardOutput().contains("=");
  };
  ASSERT_TRUE(WaitFor(icon_set, 30s)) << "the window icon was never set";

  std::ifstream maps("/proc/" + std::to_string(run.Pid()) + "/maps");
  ASSERT_TRUE(maps.good());
  std::string line;
  while (std::getline(maps, line)) EXPECT_EQ(line.find("/imageformats/"), std::string::npos) << line;
  EXPECT_EQ(run.Stop(10s), 0);
}

}  // namespace
}  // namespace qm::e2e
