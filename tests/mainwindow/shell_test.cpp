// The shell's parts: one instance per session, posted work held during an upload, balloons.
#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "app/gated_ui_poster.h"
#include "app/single_instance.h"
#include "app/tray_icon.h"

namespace qm {
namespace {

TEST(SingleInstanceTest, ASecondStartAsksTheFirstToShowItsWindowAndEnds) {
  QTemporaryDir dir;
  SingleInstance first(QStringLiteral("Quellmark_Mutex"), dir.path());
  ASSERT_TRUE(first.Claim());
  QSignalSpy shows(&first, &SingleInstance::showRequested);

  SingleInstance second(QStringLiteral("Quellmark_Mutex"), dir.path());
  EXPECT_FALSE(second.Claim());
  EXPECT_FALSE(second.IsFirst());
  ASSERT_TRUE(shows.wait(5000));
  EXPECT_EQ(shows.count(), 1);
}

TEST(SingleInstanceTest, ALockLeftByADeadProcessIsTakenOver) {
  QTemporaryDir dir;
  {
    SingleInstance gone(QStringLiteral("Quellmark_Mutex"), dir.path());
    ASSERT_TRUE(gone.Claim());
  }
  // A lock file naming a process of this machine that has ended.
  QProcess ended;
  ended.start(QStringLiteral("true"), {});
  const qint64 pid = ended.processId();
  ASSERT_TRUE(ended.waitForFinished(5000));
  QFile lock(dir.filePath(QStringLiteral("Quellmark_Mutex.lock")));
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  lock.write(QByteArray::number(pid) + "\nQuellmark\n" +
             QSysInfo::machineHostName().toUtf8() + "\n");
  lock.close();
  SingleInstance next(QStringLiteral("Quellmark_Mutex"), dir.path());
  EXPECT_TRUE(next.Claim());
}

TEST(SingleInstanceTest, NobodyListeningMeansNoAnswer) {
  QTemporaryDir dir;
  EXPECT_FALSE(SingleInstance::AskToShow(dir.filePath(QStringLiteral("none")), 100));
}

TEST(GatedUiPosterTest, HeldWorkRunsAfterReleaseInOrderAndBeforeLaterWork) {
  GatedUiPoster poster;
  std::vector<int> ran;
  poster.Hold();
  std::thread worker([&] {
    for (int i = 1; i <= 3; ++i) poster.Post([&ran, i] { ran.push_back(i); });
  });
  worker.join();
  ASSERT_TRUE(QTest::qWaitFor([&] { return poster.Waiting() == 3; }, 5000));
  EXPECT_TRUE(ran.empty());
  poster.Release();
  poster.Post([&] { ran.push_back(4); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return ran.size() == 4; }, 5000));
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));

  poster.Post([&] { ran.push_back(5); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return ran.size() == 5; }, 5000));
}

TEST(TrayIconTest, ShortBalloonsGetTheDefaultDuration) {
  EXPECT_EQ(TrayIcon::BalloonDuration(100), TrayIcon::kDefaultBalloonMs);
  EXPECT_EQ(TrayIcon::BalloonDuration(0), TrayIcon::kDefaultBalloonMs);
  EXPECT_EQ(TrayIcon::BalloonDuration(5000), 5000);
}

}  // namespace
}  // namespace qm
