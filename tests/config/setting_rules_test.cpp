#include "config/setting_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>

namespace qm {
namespace {

ProfileSettings Defaults() {
  ProfileSettings r{};
  ResetSettings(r);
  return r;
}

TEST(SettingRulesTest, TypedDpiIsClampedAndRoundedDownToWholeSteps) {
  struct Case { const char* text; int stage; } cases[] = {
      {"", 1},          {"abc", 1},        {"0", 1},          {"49", 1},
      {"50", 1},        {"99", 1},         {"100", 2},        {"125", 2},
      {"1234", 24},     {"1600", 32},      {"10800", 216},    {"10850", 216},
      {"99999", 216},   {"12a4", 1},       {"99999999999999999999", 216},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StageDpiFromText(c.text), c.stage) << '"' << c.text << '"';
    EXPECT_EQ(StageDpiValue(StageDpiFromText(c.text)) % kDpiUnit, 0);
  }
}

TEST(SettingRulesTest, EnabledIsAnyNonzeroByteAndToggleFlipsIt) {
  ProfileSettings r = Defaults();
  struct Case { std::uint8_t stored; bool enabled; std::uint8_t toggled; } cases[] = {
      {0, false, 1}, {1, true, 0}, {2, true, 0}, {0xFF, true, 0}};
  for (const Case& c : cases) {
    r.StageEnabled[3] = c.stored;
    EXPECT_EQ(IsStageEnabled(r, 3), c.enabled) << int(c.stored);
    ToggleStage(r, 3);
    EXPECT_EQ(r.StageEnabled[3], c.toggled) << int(c.stored);
  }
  // All seven may be off.
  for (int k = 0; k < kDpiStageCount; ++k) {
    r.StageEnabled[k] = 1;
    ToggleStage(r, k);
  }
  for (int k = 0; k < kDpiStageCount; ++k) EXPECT_FALSE(IsStageEnabled(r, k));
  EXPECT_FALSE(IsStageEnabled(r, -1));
  EXPECT_FALSE(IsStageEnabled(r, kDpiStageCount));
}

TEST(SettingRulesTest, SliderReleaseStoresTheStageAndEnablesIt) {
  ProfileSettings r = Defaults();
  r.StageEnabled[4] = 0;
  SetStageDpiFromSlider(r, 4, 1);
  EXPECT_EQ(r.StageDpi[4], 1);
  EXPECT_EQ(r.StageEnabled[4], 1);
  r.StageEnabled[4] = 7;  // already enabled: left as it is
  SetStageDpiFromSlider(r, 4, 216);
  EXPECT_EQ(r.StageDpi[4], 216);
  EXPECT_EQ(r.StageEnabled[4], 7);
  SetStageDpiFromSlider(r, 4, 300);
  EXPECT_EQ(r.StageDpi[4], 216);
  const ProfileSettings before = r;
  SetStageDpiFromSlider(r, 7, 10);  // no such stage
  EXPECT_EQ(std::memcmp(&before, &r, sizeof r), 0);
}

TEST(SettingRulesTest, LightingEffectsAndParameters) {
  ProfileSettings r = Defaults();
  r.LightParam1 = 2;
  r.LightParam2 = 3;
  r.LightParam3 = 4;
  EXPECT_TRUE(SelectLightEffect(r, 2));
  EXPECT_EQ(r.LightMode, 2);
  for (int bad : {0, 4, -1}) {
    EXPECT_FALSE(SelectLightEffect(r, bad));
    EXPECT_EQ(r.LightMode, 2);
  }
  // Switching effects leaves every parameter alone.
  EXPECT_EQ(r.LightParam1, 2);
  EXPECT_EQ(r.LightParam2, 3);
  EXPECT_EQ(r.LightParam3, 4);
  SetLightParam(r, 3, 6);
  EXPECT_EQ(r.LightParam3, 6);
  SetLightParam(r, 1, 9);
  EXPECT_EQ(r.LightParam1, 6);
  SetLightParam(r, 2, 0);
  EXPECT_EQ(r.LightParam2, 1);
  EXPECT_EQ(LightParam(r, 0), nullptr);
  EXPECT_EQ(LightParam(r, 4), nullptr);
}

TEST(SettingRulesTest, DialSectors) {
  // (dx, dy) from the dial's centre, y downwards; the ring is 43..71 pixels out.
  auto at_angle = [](double degrees, double radius) {
    const double a = degrees * 3.14159265358979323846 / 180;
    return std::pair<int, int>(static_cast<int>(std::lround(radius * std::cos(a))),
                               -static_cast<int>(std::lround(radius * std::sin(a))));
  };
  struct Case { double degrees; int step; } cases[] = {
      {0, 11},  {9, 11},   {27, 10},  {45, 9},   {63, 8},   {81, 7},   {90, 7},  {99, 6},
      {117, 5}, {135, 4},  {153, 3},  {165, 2},  {170, 2},  {174, 2},  {176, 1}, {180, 1},
  };
  for (const Case& c : cases) {
    const auto [dx, dy] = at_angle(c.degrees, 60);
    EXPECT_EQ(DialStepAt(dx, dy, 5), c.step) << c.degrees << " degrees (" << dx << ", " << dy << ")";
  }
  // Exactly left, exactly above, exactly right on the ring.
  EXPECT_EQ(DialStepAt(-50, 0, 5), 1);
  EXPECT_EQ(DialStepAt(0, -50, 5), 7);
  EXPECT_EQ(DialStepAt(50, 0, 5), 11);
  // Ring edges are inside; the hole and beyond keep the current step, clamped into 1..11.
  EXPECT_EQ(DialStepAt(0, -43, 3), 7);
  EXPECT_EQ(DialStepAt(0, -71, 3), 7);
  EXPECT_EQ(DialStepAt(0, -42, 3), 3);
  EXPECT_EQ(DialStepAt(0, -72, 3), 3);
  EXPECT_EQ(DialStepAt(0, 0, 0), 1);
  EXPECT_EQ(DialStepAt(0, -20, 40), 11);
  // Below the centre nothing happens, even on the ring.
  EXPECT_EQ(DialStepAt(0, 50, 3), std::nullopt);
  EXPECT_EQ(DialStepAt(-50, 1, 3), std::nullopt);
}

TEST(SettingRulesTest, WheelLineCount) {
  struct Case { const char* text; int lines; } cases[] = {
      {"", 1}, {"0", 1}, {"1", 1}, {"7", 7}, {"100", 100}, {"101", 1}, {"99999999999", 1}, {"x", 1}};
  for (const Case& c : cases) EXPECT_EQ(WheelLinesFromText(c.text), c.lines) << '"' << c.text << '"';
  EXPECT_EQ(WheelLinesUp(99), 100);
  EXPECT_EQ(WheelLinesUp(100), 100);
  EXPECT_EQ(WheelLinesDown(2), 1);
  EXPECT_EQ(WheelLinesDown(1), 1);
  EXPECT_EQ(WheelLinesDown(0), 1);  // a stray stored 0 never goes below 1
}

// What the field takes while it is being typed into: whole counts of 1..100 only, so an emptied
// field or a half-typed 0 leaves the stored count alone.
TEST(SettingRulesTest, WheelLinesTypedTakesOnlyWholeCounts) {
  struct Case { const char* text; std::optional<int> lines; } cases[] = {
      {"8", 8}, {"1", 1}, {"100", 100}, {"08", 8}, {"0000000000042", 42},
      {"", std::nullopt}, {"0", std::nullopt}, {"101", std::nullopt},
      {"99999999999999999999", std::nullopt}, {"-3", std::nullopt}, {"3x", std::nullopt},
      {" 3", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(WheelLinesTyped(c.text), c.lines) << '"' << c.text << '"';
}

TEST(SettingRulesTest, RateDialQuadrantsAndCodes) {
  struct Case { int dx, dy; std::optional<std::uint8_t> code; } cases[] = {
      {30, -30, 1},  {30, 30, 2},   {-30, 30, 4},  {-30, -30, 8},
      {0, -50, std::nullopt},  {50, 0, std::nullopt},   // on an axis
      {0, 0, std::nullopt},    {20, -20, std::nullopt},  // the hole
      {35, 0, std::nullopt},   {46, -46, std::nullopt},  // beyond the ring (r = 65.05)
      {21, -28, 1},            {-28, 21, 4},             // r = 35: the ring starts there
  };
  for (const Case& c : cases) EXPECT_EQ(ReportRateAt(c.dx, c.dy), c.code) << c.dx << ", " << c.dy;
  EXPECT_EQ(ReportRateHz(1), 1000);
  EXPECT_EQ(ReportRateHz(8), 125);
  EXPECT_EQ(ReportRateHz(3), 0);
  EXPECT_EQ(ReportRateHz(0), 0);
}

}  // namespace
}  // namespace qm
