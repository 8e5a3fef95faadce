/*
 * Tests how the pointer fields of a profile record become four operating-system pointer calls,
 * using a recording double in place of the system. Each test builds a record from Defaults(),
 * changes a few fields and runs ApplyPointerSettings. It then compares the recorded calls in their
 * fixed order: SetMouse, SetMouseSpeed, SetWheelScrollLines, SetDoubleClickTime.
 * MapPointerSettings is checked on its own for clamping. TraceCapture collects the failure lines
 * written when the double refuses a call.
 */
#include "config/pointer_settings.h"

#include <gtest/gtest.h>

#include "base/trace.h"
#include "tests/support/recording_pointer_settings.h"

namespace qm {
namespace {

using test::RecordingPointerSettings;
using Call = RecordingPointerSettings::Call;

// Value-initialises the record and then applies ResetSettings, so every test starts from the reset
// values rather than from leftover bytes.
ProfileSettings Defaults() {
  ProfileSettings r{};
  ResetSettings(r);
  return r;
}

TEST(PointerSettingsTest, DefaultsMakeTheFourCallsInOrder) {
  RecordingPointerSettings system;
  // With the reset record, acceleration is off (0, 0, 0), the speed is 10, the wheel scrolls 3
  // lines and the double-click time is 550 ms. The order of the expected vector is part of the
  // check.
  EXPECT_TRUE(ApplyPointerSettings(Defaults(), system));
  std::vector<Call> expected = {{"SetMouse", {0, 0, 0}},
                                {"SetMouseSpeed", {10}},
                                {"SetWheelScrollLines", {3}},
                                {"SetDoubleClickTime", {550}}};
  EXPECT_EQ(system.calls, expected);
}

TEST(PointerSettingsTest, AllElevenStepsMapToSpeedAndDoubleClickTime) {
  // Step 1 gives speed 1 and every later step gives 2 * (step - 1), so step 6 gives 10. The
  // double-click time is 900 - 70 * (step - 1), so step 6 gives 550 ms and step 11 gives 200 ms.
  const int speeds[] = {1, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20};
  const int times[] = {900, 830, 760, 690, 620, 550, 480, 410, 340, 270, 200};
  for (int step = 1; step <= 11; ++step) {
    ProfileSettings r = Defaults();
    r.PointerSpeed = static_cast<uint8_t>(step);
    r.DoubleClickSpeed = static_cast<uint8_t>(step);
    RecordingPointerSettings system;
    ApplyPointerSettings(r, system);
    // Asserting the count first keeps the indexing of calls[1] and calls[3] below inside the
    // vector.
    ASSERT_EQ(system.calls.size(), 4u);
    EXPECT_EQ(system.calls[1].values, std::vector<int>{speeds[step - 1]}) << "step " << step;
    EXPECT_EQ(system.calls[3].values, std::vector<int>{times[step - 1]}) << "step " << step;
  }
}

TEST(PointerSettingsTest, OnlyValueOneSwitchesAccelerationOn) {
  // Only a stored 1 produces the nonzero triple; 0, 2 and 0xFF all send zeros, so acceleration is
  // not "any nonzero byte".
  struct Case { uint8_t accel; std::vector<int> expected; } cases[] = {
      {1, {6, 10, 1}}, {0, {0, 0, 0}}, {2, {0, 0, 0}}, {0xFF, {0, 0, 0}}};
  for (const Case& c : cases) {
    ProfileSettings r = Defaults();
    r.PointerAccel = c.accel;
    RecordingPointerSettings system;
    ApplyPointerSettings(r, system);
    EXPECT_EQ(system.calls[0].values, c.expected) << int(c.accel);
  }
}

// Any nonzero page mode, here 7, replaces the line count with -1, and the stored 42 lines are
// ignored.
TEST(PointerSettingsTest, PageModeSendsMinusOneWhateverTheLines) {
  ProfileSettings r = Defaults();
  r.WheelPageMode = 7;
  r.WheelLines = 42;
  RecordingPointerSettings system;
  ApplyPointerSettings(r, system);
  EXPECT_EQ(system.calls[2].values, std::vector<int>{-1});
}

TEST(PointerSettingsTest, OutOfRangeStepsAreClampedBeforeMapping) {
  // Speed and double-click steps are clamped to 1..11 and wheel lines to 1..100 before mapping.
  // For example, 255 becomes step 11, which gives speed 20 and 200 ms.
  struct Case { uint8_t speed, lines, dclick; int want_speed, want_lines, want_ms; } cases[] = {
      {0, 0, 0, 1, 1, 900},          // zeros from a short or blank file
      {14, 200, 14, 20, 100, 200},   // a stored 14 would give a negative double-click time
      {255, 101, 255, 20, 100, 200},
      {11, 100, 11, 20, 100, 200},   // the upper ends themselves pass unchanged
  };
  for (const Case& c : cases) {
    ProfileSettings r = Defaults();
    r.PointerSpeed = c.speed;
    r.WheelLines = c.lines;
    r.DoubleClickSpeed = c.dclick;
    PointerValues v = MapPointerSettings(r);
    EXPECT_EQ(v.speed, c.want_speed) << int(c.speed);
    EXPECT_EQ(v.wheel_lines, c.want_lines) << int(c.lines);
    EXPECT_EQ(v.double_click_ms, c.want_ms) << int(c.dclick);
  }
}

// A refused call does not stop the sequence: all four calls are still made, the result is false,
// and each refusal adds exactly one trace line with the text shown.
TEST(PointerSettingsTest, EachFailureIsTracedAndTheNextCallStillMade) {
  RecordingPointerSettings system;
  system.refuse = {"SetMouse", "SetWheelScrollLines"};
  TraceCapture trace;
  EXPECT_FALSE(ApplyPointerSettings(Defaults(), system));
  EXPECT_EQ(system.calls.size(), 4u);
  EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"SETMOUSE failed.\n", "SETWHEELSCROLLLINES failed.\n"}));

  // The recorded calls and the captured trace are both cleared, so the second run's counts and
  // lines come only from that run.
  system.calls.clear();
  system.refuse = {"SetMouseSpeed", "SetDoubleClickTime"};
  trace.Clear();
  EXPECT_FALSE(ApplyPointerSettings(Defaults(), system));
  EXPECT_EQ(system.calls.size(), 4u);
  EXPECT_EQ(trace.Lines(),
            (std::vector<std::string>{"SETMOUSESPEED failed.\n", "SPI_SETDOUBLECLICKTIME failed.\n"}));
}

}  // namespace
}  // namespace qm
