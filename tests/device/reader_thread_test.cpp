// The event reader thread: events through the reader, unplug and replug, handles let go,
// stopping and waking. Built a second time for the ThreadSanitizer run.
#include <gtest/gtest.h>

#include "config/device_image.h"
#include "config/profile_settings.h"
#include "session/device_session.h"
#include "device/discovery.h"
#include "device/event_reader.h"
#include "device/hid_link.h"
#include "emulator/mouse_emulator.h"
#include "session_fakes.h"
#include "catalogue/text_catalogue.h"

namespace qm {
namespace {

// The device session's slot reports land in `record`, as they land in the editing session's.
DeviceSession::DeviceSlotSink SlotInto(ProfileSettings& record) {
  return [&record](std::uint8_t slot) { record.DeviceSlot = slot; };
}


using Bytes = std::vector<uint8_t>;

class ReaderTest : public ::testing::Test {
 protected:
  ReaderTest() { BuildCatalogue("EN"); }

  void Start() {
    session = std::make_unique<DeviceSession>(link, owner, ui, &emulator.Notices(), image, SlotInto(live),
                                              applied);
    ASSERT_TRUE(session->StartSession());
  }

  // Waits for the reader to post, then runs what it posted on this (the UI) thread.
  void RunPostedEvent() {
    ASSERT_TRUE(ui.WaitForTask()) << "the reader posted nothing";
    ui.RunPending();
  }

  std::vector<std::string> BalloonTexts() {
    std::vector<std::string> texts;
    for (const auto& balloon : owner.balloons) texts.push_back(balloon.text);
    return texts;
  }

  MouseEmulator emulator;
  HidLink link{emulator.Platform(), emulator.Clock()};
  test::QueuePoster ui;
  test::RecordingOwner owner;
  DeviceImage image{};
  ProfileSettings live{};
  ProfileSettings applied{};
  std::unique_ptr<DeviceSession> session;
};

TEST_F(ReaderTest, EventReportsReachTheUiThreadAndOthersAreDropped) {
  Start();
  // Not 06 07: dropped. A report of another collection on the same interface: never seen.
  emulator.Firmware().SendInput(kEventInterface, {0x06, 0x08, 0x09, 0x01, 0, 0, 0, 0});
  emulator.Firmware().SendInput(kEventInterface, {0x02, 0xE2, 0x00});
  emulator.Firmware().SendEvent(9, 2);
  RunPostedEvent();
  EXPECT_EQ(BalloonTexts(), std::vector<std::string>{"Switch to macro key2"});
  EXPECT_EQ(ui.Queued(), 0u);
}

TEST_F(ReaderTest, EventsStillArriveAfterAnUnplugAndAReplug) {
  Start();
  emulator.Firmware().SendEvent(9, 1);
  RunPostedEvent();

  emulator.Firmware().Unplug();
  ui.RunPending();  // the removal notices
  EXPECT_EQ(link.Connected, 0);
  EXPECT_GE(owner.hides, 1);

  emulator.Firmware().Plug();
  ui.RunPending();  // the arrival notices: discovery, then the reader is woken
  EXPECT_EQ(link.Connected, 1);
  EXPECT_GE(owner.reloads, 1);
  owner.balloons.clear();

  emulator.Firmware().SendEvent(9, 4);
  RunPostedEvent();
  EXPECT_EQ(BalloonTexts(), std::vector<std::string>{"Switch to macro key4"});
}

TEST_F(ReaderTest, AMouseFoundOnlyAfterStartUpIsReadToo) {
  emulator.Firmware().Unplug();
  Start();
  EXPECT_EQ(link.Connected, 0);
  emulator.Firmware().Plug();
  ui.RunPending();
  ASSERT_EQ(link.Connected, 1);
  owner.balloons.clear();

  emulator.Firmware().SendEvent(9, 6);
  RunPostedEvent();
  EXPECT_EQ(BalloonTexts(), std::vector<std::string>{"Switch to macro key6"});
}

TEST_F(ReaderTest, RediscoveryClosesTheOldHandlesOnceTheReaderLetsGo) {
  Start();
  EXPECT_EQ(emulator.Platform().OpenHandles(), 2);
  // An arrival of another collection while the mouse stays: both handles are opened again while
  // the reader is blocked on the old input handle.
  session->OnDeviceChange(0x8000, 5, "HID#VID_04D9&PID_A116&MI_00");
  ui.RunPending();
  emulator.Firmware().SendEvent(9, 3);
  RunPostedEvent();  // the reader has moved to the new handle
  EXPECT_EQ(emulator.Platform().OpenHandles(), 2);
}

TEST_F(ReaderTest, StoppingWakesTheReaderAndClosesEverything) {
  for (bool present : {true, false}) {
    SCOPED_TRACE(present);
    if (present) emulator.Firmware().Plug();
    else emulator.Firmware().Unplug();
    ui.RunPending();
    Start();  // the reader is now blocked: in a read, or waiting for a mouse
    session.reset();
    EXPECT_EQ(emulator.Platform().OpenHandles(), 0);
    // Notices and events after the session is gone reach nobody.
    emulator.Firmware().Plug();
    ui.RunPending();
    EXPECT_EQ(emulator.Platform().OpenHandles(), 0);
    link.Connected = 0;
  }
}

// A report longer than the reader's 40-byte buffer (and than the collection declared) is cut to
// the buffer, never written past it.
TEST(EventReader, ClampsReportsToItsBuffer) {
  MouseEmulator emulator;
  HidLink link(emulator.Platform(), emulator.Clock());
  link.ReaderEvent = emulator.Platform().CreateReaderEvent();
  ASSERT_EQ(DiscoverDevice(link), 1);
  link.EventInputLength = 64;

  std::mutex mutex;
  std::condition_variable arrived;
  std::vector<std::pair<uint8_t, uint8_t>> events;
  EventReader reader(link, [&](uint8_t kind, uint8_t value) {
    std::lock_guard lock(mutex);
    events.emplace_back(kind, value);
    arrived.notify_all();
  });
  reader.Start();

  Bytes long_report(64, 0xFF);
  long_report[0] = 0x06;
  long_report[1] = 0x07;
  long_report[2] = 0x09;
  long_report[3] = 0x07;
  emulator.Firmware().SendInput(kEventInterface, long_report);
  std::unique_lock lock(mutex);
  ASSERT_TRUE(arrived.wait_for(lock, std::chrono::seconds(30), [&] { return !events.empty(); }));
  EXPECT_EQ(events, (std::vector<std::pair<uint8_t, uint8_t>>{{9, 7}}));
  lock.unlock();
  reader.Stop();
  reader.Stop();  // twice is harmless
}

}  // namespace
}  // namespace qm
