#include "macro/macro_recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "macro/macro_list_rules.h"
#include "tests/macro/fake_macro_manager.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr uint32_t kA = 0x41;
constexpr uint32_t kB = 0x42;
constexpr uint32_t kC = 0x43;
constexpr uint32_t kReturn = 0x0D;
constexpr uint32_t kUp = kKeyFlagReleased;
constexpr uint32_t kExt = kKeyFlagExtended;

// A key source driven by the test.
class ScriptedKeyCapture : public KeyCapture {
 public:
  int Install(KeyCaptureHandler handler) override {
    ++installs;
    if (error != 0) return error;
    handler_ = std::move(handler);
    return 0;
  }
  void Uninstall() override { handler_ = nullptr; }
  bool Installed() const override { return handler_ != nullptr; }

  // Sends one key; returns whether it was swallowed (a key with no capture is not).
  bool Key(uint32_t virtual_key, uint32_t flags = 0) {
    KeyCaptureHandler handler = handler_;
    return handler && handler(CapturedKey{virtual_key, flags});
  }

  int error = 0;
  int installs = 0;

 private:
  KeyCaptureHandler handler_;
};

class MacroRecorderTest : public ::testing::Test {
 protected:
  MacroRecorderTest() { recorder_.SetTarget(&manager_); }

  // Presses (or releases) at a clock time and lets the manager receive it at once.
  void KeyAt(uint32_t time, uint32_t virtual_key, uint32_t flags = 0) {
    now_ = time;
    capture_.Key(virtual_key, flags);
    manager_.Pump(recorder_);
  }

  uint32_t now_ = 0;
  ScriptedKeyCapture capture_;
  test::FakeManager manager_;
  MacroRecorder recorder_{capture_, [this] { return now_; }};
};

TEST_F(MacroRecorderTest, RecordsKeysWithMeasuredDelays) {
  manager_.record_delays = true;
  recorder_.StartRecording();
  ASSERT_TRUE(recorder_.Recording());
  EXPECT_TRUE(manager_.button_latched);
  EXPECT_THAT(manager_.events, IsEmpty());
  // The clock wraps between the first two keys.
  KeyAt(0xFFFFFFA0u, kA);
  KeyAt(0x18, kA, kUp);
  KeyAt(0x18 + 180, kB);
  KeyAt(0x18 + 180 + 7, kB, kUp);
  EXPECT_THAT(manager_.events, ElementsAre("A   Dn", "120 ms", "A   Up", "180 ms", "B   Dn",
                                           "7 ms", "B   Up"));
  EXPECT_EQ(manager_.selected_line, 6);
  EXPECT_EQ(recorder_.RecordingBuffer().lines, manager_.events);
  recorder_.StopRecording();
  EXPECT_FALSE(recorder_.Recording());
  EXPECT_FALSE(capture_.Installed());
  EXPECT_FALSE(manager_.button_latched);
  ASSERT_EQ(manager_.saved.size(), 1u);
  EXPECT_THAT(manager_.saved[0].lines, ElementsAre("A   Dn", "120 ms", "A   Up", "180 ms", "B   Dn",
                                                   "7 ms", "B   Up"));
  EXPECT_THAT(manager_.stored, IsEmpty());
}

TEST_F(MacroRecorderTest, OptionIsReadAtEveryEvent) {
  recorder_.StartRecording();
  KeyAt(100, kA);
  KeyAt(200, kA, kUp);
  manager_.record_delays = true;
  KeyAt(300, kB);
  manager_.record_delays = false;
  KeyAt(400, kB, kUp);
  EXPECT_THAT(manager_.events, ElementsAre("A   Dn", "A   Up", "100 ms", "B   Dn", "B   Up"));
}

TEST_F(MacroRecorderTest, RepeatsAreHandedOnAndRecordedOnce) {
  recorder_.StartRecording();
  EXPECT_TRUE(capture_.Key(kA));
  EXPECT_FALSE(capture_.Key(kA));  // auto-repeat: not swallowed, not recorded
  EXPECT_FALSE(capture_.Key(kA));
  EXPECT_TRUE(capture_.Key(kA, kUp));
  // Only the extended and released bits take part in the comparison.
  EXPECT_FALSE(capture_.Key(kA, kUp | 0x10));
  // A held keypad Enter repeats as 0x0D extended and is recorded once, as "Num Enter".
  EXPECT_TRUE(capture_.Key(kReturn, kExt));
  EXPECT_FALSE(capture_.Key(kReturn, kExt));
  EXPECT_TRUE(capture_.Key(kReturn, kExt | kUp));
  EXPECT_TRUE(capture_.Key(kReturn));
  EXPECT_TRUE(capture_.Key(kReturn, kUp));
  EXPECT_TRUE(capture_.Key(0x6C));  // the separator code names the same key
  manager_.Pump(recorder_);
  EXPECT_THAT(manager_.events,
              ElementsAre("A   Dn", "A   Up", "Num Enter   Dn", "Num Enter   Up", "Enter   Dn",
                          "Enter   Up", "Num Enter   Dn"));
}

// A line the mouse cannot play would compile to nothing: such keys keep their usual effect, and
// the end of the recording says once that keys were left out.
TEST_F(MacroRecorderTest, KeysTheMouseCannotPlayAreLeftOutAndReportedOnce) {
  constexpr uint32_t kNoName = 0xE8;      // not in the key-name table
  constexpr uint32_t kVolumeMute = 0xAD;  // not in the table either
  constexpr uint32_t kHelp = 0x2F;        // named "Help", but without a device code
  recorder_.StartRecording();
  KeyAt(0, kA);
  for (uint32_t key : {kNoName, kVolumeMute, kHelp}) {
    EXPECT_FALSE(capture_.Key(key)) << key;
    EXPECT_FALSE(capture_.Key(key, kUp)) << key;
  }
  KeyAt(1, kA, kUp);
  EXPECT_THAT(manager_.events, ElementsAre("A   Dn", "A   Up"));
  EXPECT_EQ(manager_.shown_count, 2);
  EXPECT_THAT(manager_.ends, IsEmpty());
  recorder_.StopRecording();
  ASSERT_EQ(manager_.ends.size(), 1u);
  EXPECT_TRUE(manager_.ends[0].keys_left_out);
  EXPECT_FALSE(manager_.ends[0].full);
  EXPECT_EQ(manager_.ends[0].events, 2);

  // The next recording starts without the report.
  recorder_.StartRecording();
  EXPECT_EQ(manager_.shown_count, 0);
  KeyAt(2, kB);
  recorder_.StopRecording();
  ASSERT_EQ(manager_.ends.size(), 2u);
  EXPECT_FALSE(manager_.ends[1].keys_left_out);
}

// Events queued behind each other each keep their own key and direction.
TEST_F(MacroRecorderTest, QueuedEventsKeepTheirOwnKeys) {
  manager_.record_delays = true;
  recorder_.StartRecording();
  now_ = 10;
  capture_.Key(kA);
  now_ = 40;
  capture_.Key(kB);
  now_ = 100;
  capture_.Key(kA, kUp);
  manager_.Pump(recorder_);
  EXPECT_THAT(manager_.events, ElementsAre("A   Dn", "30 ms", "B   Dn", "60 ms", "A   Up"));
}

TEST_F(MacroRecorderTest, ReleaseOfAKeyHeldAtStartComesFirstWithoutDelay) {
  manager_.record_delays = true;
  recorder_.StartRecording();
  KeyAt(1000, kA, kUp);
  KeyAt(1500, kB, kUp);
  KeyAt(2000, kB);
  KeyAt(2300, kB, kUp);
  EXPECT_THAT(manager_.events, ElementsAre("A   Up", "B   Up", "B   Dn", "300 ms", "B   Up"));
}

// The macro is full after its 62nd event: the recording ends there, saves, releases the keyboard
// at once (the next key is not swallowed) and reports how many events it holds. Events the
// capture took before the manager got to them stay out.
TEST_F(MacroRecorderTest, TheSixtySecondEventEndsTheRecordingAtOnce) {
  for (const bool queued : {false, true}) {
    SCOPED_TRACE(queued ? "all queued first" : "each received at once");
    manager_ = test::FakeManager{};
    recorder_.StartRecording();
    if (queued) {
      for (int i = 0; i < 63; ++i) EXPECT_TRUE(capture_.Key(i % 2 ? kB : kA));
      manager_.Pump(recorder_);
    } else {
      for (int i = 0; i < 61; ++i) KeyAt(i, i % 2 ? kB : kA);
      EXPECT_TRUE(recorder_.Recording());
      EXPECT_EQ(manager_.shown_count, 61);
      KeyAt(61, kB);
    }
    EXPECT_FALSE(recorder_.Recording());
    EXPECT_FALSE(capture_.Installed());
    EXPECT_FALSE(capture_.Key(kA));  // the keyboard is free again
    ASSERT_EQ(manager_.saved.size(), 1u);
    ASSERT_EQ(manager_.events.size(), 62u);
    EXPECT_EQ(manager_.saved[0].lines, manager_.events);
    ASSERT_EQ(manager_.ends.size(), 1u);
    EXPECT_TRUE(manager_.ends[0].full);
    EXPECT_EQ(manager_.ends[0].events, 62);
  }
}

// Long pauses take long records, so fewer events fill the slot. A recording ends as soon as no
// further event fits, or with the event whose pause would push the one before out of the slot.
TEST_F(MacroRecorderTest, LongPausesFillTheSlotWithFewerEvents) {
  struct Case {
    const char* name;
    int quick_events;     // after a first press and a 2-second pause, 1 ms apart
    bool paused_last;     // one more event after another 2-second pause
    int recorded_events;  // what the recording ends with
  };
  const Case cases[] = {
      // 6 + 60 * 2 = 126 bytes: full with the 61st event itself.
      {"exactly full", 60, false, 61},
      // 6 + 59 * 2 = 124 bytes; the pause would make the 60th event long (130 bytes).
      {"pushed out", 59, true, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager_ = test::FakeManager{};
    manager_.record_delays = true;
    recorder_.StartRecording();
    KeyAt(0, kC);  // never the key the case before ended with, which would read as a repeat
    uint32_t time = 2000;
    for (int i = 1; i <= c.quick_events; ++i) KeyAt(time++, i % 2 ? kB : kA);
    if (c.paused_last) {
      EXPECT_TRUE(recorder_.Recording());
      KeyAt(time + 2000, kA);
    }
    EXPECT_FALSE(recorder_.Recording());
    EXPECT_FALSE(capture_.Installed());
    ASSERT_EQ(manager_.saved.size(), 1u);
    EXPECT_LE(MacroEventBytes(manager_.saved[0].lines), kMacroEventAreaBytes);
    ASSERT_EQ(manager_.ends.size(), 1u);
    EXPECT_TRUE(manager_.ends[0].full);
    EXPECT_EQ(manager_.ends[0].events, c.recorded_events);
    EXPECT_EQ(manager_.shown_count, c.recorded_events);
  }
}

TEST_F(MacroRecorderTest, SelectionChangeHandsTheRecordingBackUnderItsOwnMacro) {
  manager_.record_delays = true;
  manager_.loop_text = "3";
  recorder_.StartRecording();
  KeyAt(0, kA);
  KeyAt(20, kA, kUp);
  // The user picks Macro_2 in the list, whose own option and loop count the window now shows.
  manager_.selected = 1;
  manager_.record_delays = false;
  manager_.loop_text = "4";
  recorder_.StopRecordingOnSelectionChange();
  EXPECT_FALSE(recorder_.Recording());
  EXPECT_FALSE(capture_.Installed());
  EXPECT_FALSE(manager_.button_latched);
  EXPECT_THAT(manager_.saved, IsEmpty()) << "the selected macro is not the recorded one";
  ASSERT_EQ(manager_.stored.size(), 1u);
  const MacroRecord& recording = manager_.stored[0];
  EXPECT_EQ(recording.name, "Macro_1");
  EXPECT_TRUE(recording.record_delays);
  EXPECT_EQ(recording.loop_text, "3");
  EXPECT_THAT(recording.lines, ElementsAre("A   Dn", "20 ms", "A   Up"));

  // Without a recording running, a selection change hands nothing back.
  recorder_.StopRecordingOnSelectionChange();
  EXPECT_EQ(manager_.stored.size(), 1u);
}

TEST_F(MacroRecorderTest, FailedInstallShowsTheErrorAndDoesNotRecord) {
  capture_.error = 1001;
  recorder_.StartRecording();
  EXPECT_THAT(manager_.messages, ElementsAre("JournalRecordHook Install error code :1001\n"));
  EXPECT_FALSE(recorder_.Recording());
  EXPECT_FALSE(manager_.button_latched);
  EXPECT_THAT(manager_.events, IsEmpty());  // the list was cleared before the attempt
  recorder_.StopRecording();
  EXPECT_THAT(manager_.saved, IsEmpty());
}

TEST_F(MacroRecorderTest, NothingWithoutSelectionAndNothingAfterTheEnd) {
  manager_.selected = -1;
  recorder_.ToggleRecording();
  EXPECT_EQ(capture_.installs, 0);
  EXPECT_THAT(manager_.events, ElementsAre("old line"));

  manager_.selected = 0;
  recorder_.ToggleRecording();
  ASSERT_TRUE(recorder_.Recording());
  capture_.Key(kA);
  recorder_.ToggleRecording();  // stopped before the manager received the key
  manager_.Pump(recorder_);
  EXPECT_THAT(manager_.events, IsEmpty());
  // An event of the first recording that is still queued stays out of the next one.
  recorder_.StartRecording();
  MacroKeyEvent stale{"Q", false, 0, 1, 0};
  recorder_.OnMacroKeyEvent(stale);
  EXPECT_THAT(manager_.events, IsEmpty());
  KeyAt(5, kB);
  EXPECT_THAT(manager_.events, ElementsAre("B   Dn"));
}

}  // namespace
}  // namespace qm
