// The notice source's thread: notices from its feed reach the handler on the UI side, in order,
// and none after Stop.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <deque>
#include <mutex>

#include "platform/linux/udev_device_notices.h"
#include "tests/support/queue_poster.h"

namespace qm::test {
namespace {

// Notices pushed by the test, signalled through a pipe.
class PipeFeed final : public NoticeFeed {
 public:
  // The read end is non-blocking, so the drain loop in DrainPending stops on EAGAIN once the pipe
  // is empty instead of hanging.
  PipeFeed() { EXPECT_EQ(::pipe2(fds_, O_NONBLOCK | O_CLOEXEC), 0); }
  ~PipeFeed() override {
    ::close(fds_[0]);
    // CloseWriter may already have closed the write end and marked it -1.
    if (fds_[1] >= 0) ::close(fds_[1]);
  }
  // The notice is queued under the lock before the wake-up byte is written, so a reader woken by
  // the byte always finds it in pending_.
  void Push(DeviceNotice notice) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(notice));
    EXPECT_EQ(::write(fds_[1], "n", 1), 1);
  }
  // After this, the read end reports hang-up or end of file to the source's thread.
  void CloseWriter() {
    ::close(fds_[1]);
    fds_[1] = -1;
  }
  int Fd() const override { return fds_[0]; }
  // Every pending byte is read first, then the whole queue is handed over. Notices pushed during
  // the drain are still returned: either in this batch, or in the next one, since their own byte
  // wakes the reader again.
  std::vector<DeviceNotice> DrainPending() override {
    char sink[64];
    while (::read(fds_[0], sink, sizeof sink) > 0) {
    }
    std::lock_guard lock(mutex_);
    std::vector<DeviceNotice> out(pending_.begin(), pending_.end());
    pending_.clear();
    return out;
  }

 private:
  int fds_[2] = {-1, -1};
  std::mutex mutex_;
  std::deque<DeviceNotice> pending_;
};

DeviceNotice Notice(uint32_t event, const char* name) {
  DeviceNotice notice;
  notice.event = event;
  notice.interface_name = name;
  return notice;
}

TEST(UdevNoticeSource, DeliversInOrderOnTheUiSideAndNothingAfterStop) {
  // The source owns the feed it makes through the factory. The test keeps a raw pointer and uses
  // it only after Start.
  PipeFeed* feed = nullptr;
  UdevDeviceNoticeSource source([&] {
    auto made = std::make_unique<PipeFeed>();
    feed = made.get();
    return made;
  });
  QueuePoster ui;
  std::vector<std::string> seen;
  ASSERT_TRUE(source.Start(ui, [&](const DeviceNotice& n) {
    seen.push_back(std::to_string(n.event) + " " + n.interface_name);
  }));
  feed->Push(Notice(kDeviceArrival, "HID#VID_04D9&PID_A116#a"));
  feed->Push(Notice(kDeviceRemoveComplete, "HID#VID_04D9&PID_A116#b"));
  ASSERT_TRUE(ui.RunUntil(2));
  // The handler formats the event as its number, so these strings also fix the values of
  // kDeviceArrival and kDeviceRemoveComplete.
  EXPECT_EQ(seen, (std::vector<std::string>{"32768 HID#VID_04D9&PID_A116#a",
                                            "32772 HID#VID_04D9&PID_A116#b"}));

  // Posted before Stop, run after it: dropped.
  feed->Push(Notice(kDeviceArrival, "late"));
  // Waiting until the third task is posted, then running it only after Stop, checks that Stop
  // makes already queued deliveries do nothing.
  ASSERT_TRUE(ui.WaitPosted(3));
  source.Stop();
  ASSERT_TRUE(ui.RunUntil(3));
  source.Stop();  // twice is fine
  for (const std::string& s : seen) EXPECT_EQ(s.find("late"), std::string::npos);
}

TEST(UdevNoticeSource, StartFailsWithoutAFeedAndAClosedFeedEndsTheThread) {
  QueuePoster ui;
  // A factory that yields no feed must make Start report failure.
  UdevDeviceNoticeSource none([] { return std::unique_ptr<NoticeFeed>(); });
  EXPECT_FALSE(none.Start(ui, [](const DeviceNotice&) {}));

  PipeFeed* feed = nullptr;
  UdevDeviceNoticeSource closing([&] {
    auto made = std::make_unique<PipeFeed>();
    feed = made.get();
    return made;
  });
  ASSERT_TRUE(closing.Start(ui, [](const DeviceNotice&) {}));
  feed->CloseWriter();  // the thread must end instead of spinning on a hung-up descriptor
  closing.Stop();
}

TEST(UdevNoticeSource, RealUdevMonitorStartsAndStops) {
  // Where no monitor can be created, the real-feed test is skipped rather than failed.
  if (!UdevNoticeMonitor::Create()) GTEST_SKIP() << "no udev netlink monitor here";
  QueuePoster ui;
  UdevDeviceNoticeSource source;
  ASSERT_TRUE(source.Start(ui, [](const DeviceNotice&) {}));
  source.Stop();
}

}  // namespace
}  // namespace qm::test
