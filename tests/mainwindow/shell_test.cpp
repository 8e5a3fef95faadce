// The shell's parts: one instance per session, posted work held during an upload, balloons, the
// window buffer made ready before the first paint.
#include <QBackingStore>
#include <QCoreApplication>
#include <QPainter>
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
#include "app/window_buffer.h"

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

// A hidden window's back buffer is let go (a shown one's is left alone), and the window's next
// paint after it shows again has a buffer of its size with every pixel painted anew.
TEST(WindowBufferTest, AHiddenWindowsBufferGoesAndComesBackWhole) {
  class Window : public QWidget {
   protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(10, 200, 30)); }
  } window;
  window.setFixedSize(120, 80);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.repaint();
  QBackingStore* store = window.backingStore();
  ASSERT_NE(store, nullptr);
  ReleaseWindowBuffer(window);
  EXPECT_EQ(store->size(), window.size()) << "a shown window keeps its buffer";

  window.hide();
  ReleaseWindowBuffer(window);
  EXPECT_LT(store->size().width() * store->size().height(), 4);

  window.show();
  EXPECT_TRUE(QTest::qWaitFor([&] { return store->size() == window.size(); }, 5000));
  ASSERT_EQ(store->paintDevice()->devType(), QInternal::Image);
  const auto* image = static_cast<QImage*>(store->paintDevice());
  EXPECT_EQ(image->pixel(0, 0), qRgb(10, 200, 30));
  EXPECT_EQ(image->pixel(119, 79), qRgb(10, 200, 30));
}

TEST(TrayIconTest, ShortBalloonsGetTheDefaultDuration) {
  EXPECT_EQ(TrayIcon::BalloonDuration(100), TrayIcon::kDefaultBalloonMs);
  EXPECT_EQ(TrayIcon::BalloonDuration(0), TrayIcon::kDefaultBalloonMs);
  EXPECT_EQ(TrayIcon::BalloonDuration(5000), 5000);
}

}  // namespace
}  // namespace qm
