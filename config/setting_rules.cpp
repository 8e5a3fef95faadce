/*
 * Turns typed text, slider positions and dial clicks from the settings pages into values stored in
 * a ProfileSettings record, always inside the ranges that NormaliseSettings applies to a loaded
 * record. Each stage-indexed function checks the index first, so a bad stage number leaves the
 * record untouched. A dial click is mapped from its offset to a ring and then to an angle sector.
 */
#include "config/setting_rules.h"

#include "base/leading_number.h"
#include "config/settings_ranges.h"

#include <algorithm>
#include <cmath>

namespace qm {
namespace {

// Guards every indexed access to StageEnabled and StageDpi; with a stage outside
// 0..kDpiStageCount-1, the callers return early or report false.
bool IsStage(int stage) { return stage >= 0 && stage < kDpiStageCount; }

// The dials' degree factor, kept as the product has it rather than 180/pi: a click that lands on
// a sector border must pick the same step.
constexpr double kDegreesPerRadian = 57.295780490442965;

}  // namespace

std::uint8_t StageDpiFromText(std::string_view text) {
  // The DPI number is clamped before dividing, so the quotient stays in 1..216 and fits the byte;
  // "99999" clamps to 10800 and stores 216.
  const long dpi = std::clamp<long>(LeadingInteger(text), StageDpiValue(kStageDpiMin),
                                    StageDpiValue(kStageDpiMax));
  return static_cast<std::uint8_t>(dpi / kDpiUnit);
}

bool IsStageEnabled(const ProfileSettings& record, int stage) {
  return IsStage(stage) && record.StageEnabled[stage] != 0;
}

bool AnyStageEnabled(const ProfileSettings& record) {
  for (int stage = 0; stage < kDpiStageCount; ++stage) {
    if (IsStageEnabled(record, stage)) return true;
  }
  return false;
}

void ToggleStage(ProfileSettings& record, int stage) {
  if (!IsStage(stage)) return;
  // Any nonzero byte counts as enabled, so a stored 2 toggles to 0 rather than 3.
  record.StageEnabled[stage] = IsStageEnabled(record, stage) ? 0 : 1;
}

void SetStageDpiFromSlider(ProfileSettings& record, int stage, int value) {
  if (!IsStage(stage)) return;
  // Clamping before the cast keeps the byte from wrapping: 300 stores 216, and 0 stores 1.
  record.StageDpi[stage] = static_cast<std::uint8_t>(std::clamp(value, kStageDpiMin, kStageDpiMax));
  if (record.StageEnabled[stage] == 0) record.StageEnabled[stage] = 1;
}

std::uint8_t* LightParam(ProfileSettings& record, int effect) {
  switch (effect) {
    case 1: return &record.LightParam1;
    case 2: return &record.LightParam2;
    case 3: return &record.LightParam3;
    default: return nullptr;
  }
}

const std::uint8_t* LightParam(const ProfileSettings& record, int effect) {
  // The non-const overload only takes a member's address, so nothing is written through the
  // removed const.
  return LightParam(const_cast<ProfileSettings&>(record), effect);
}

bool SelectLightEffect(ProfileSettings& record, int effect) {
  if (!IsLightEffect(effect)) return false;
  record.LightMode = static_cast<std::uint8_t>(effect);
  return true;
}

void SetLightParam(ProfileSettings& record, int effect, int value) {
  if (std::uint8_t* param = LightParam(record, effect))
    *param = static_cast<std::uint8_t>(std::clamp(value, kLightParamMin, kLightParamMax));
}

std::optional<int> DialStepAt(int dx, int dy, int current) {
  if (dy > 0) return std::nullopt;
  const double ax = std::abs(dx);
  const double ay = std::abs(dy);
  const double r = std::sqrt(ax * ax + ay * ay);
  int step = current;
  // Off the ring, the current step passes through, only clamped.
  if (r >= kDialRingInner && r <= kDialRingOuter) {
    double angle = 90;
    if (dx > 0) {
      // Measures the angle up from the rightward axis: (50, -50) gives 45 degrees and step int(12
      // - 2.5) = 9.
      angle = std::atan(ay / ax) * kDegreesPerRadian;
    } else if (dx < 0) {
      // Straight left (dy = 0) is a quarter turn past the top.
      angle = (ay == 0 ? 90.0 : std::atan(ax / ay) * kDegreesPerRadian) + 90;
      if (angle >= 175) angle = 185;  // the last five degrees belong to step 1
    }
    // Truncation picks the sector. Straight up (90) gives 7, and straight right (0) gives 12,
    // clamped to 11. Straight left becomes 185 and gives int(1.72) = 1.
    step = static_cast<int>(12 - angle / 18);
  }
  return std::clamp(step, kDialStepMin, kDialStepMax);
}

int WheelLinesFromText(std::string_view text) {
  const long lines = LeadingInteger(text);
  // Unlike WheelLinesUp, an out-of-range count is not clamped: "250" stores 1, not 100.
  return lines < kWheelLinesMin || lines > kWheelLinesMax ? kWheelLinesMin : static_cast<int>(lines);
}

std::optional<int> WheelLinesTyped(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int lines = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // Past the largest count the exact value no longer matters (and never overflows).
    lines = std::min(lines * 10 + (c - '0'), kWheelLinesMax + 1);
  }
  // Rejects "0" and any run of zeros; "0050" yields 50, while "200" saturates at 101 and is
  // rejected.
  if (lines < kWheelLinesMin || lines > kWheelLinesMax) return std::nullopt;
  return lines;
}

int WheelLinesUp(int lines) {
  return std::clamp(lines + 1, kWheelLinesMin, kWheelLinesMax);
}

int WheelLinesDown(int lines) {
  return std::clamp(lines - 1, kWheelLinesMin, kWheelLinesMax);
}

// Only the four known intervals reach the division, so it never divides by 0; 8 gives 125 and 3
// gives 0.
int ReportRateHz(int interval_ms) { return IsReportRate(interval_ms) ? 1000 / interval_ms : 0; }

std::optional<std::uint8_t> ReportRateAt(int dx, int dy) {
  const double r = std::sqrt(double(dx) * dx + double(dy) * dy);
  // A click exactly on either axis lies in no quadrant and is ignored.
  if (r < kRateRingInner || r > kRateRingOuter || dx == 0 || dy == 0) return std::nullopt;
  // y grows downwards, so dy < 0 is the upper half.
  if (dy < 0) return static_cast<std::uint8_t>(dx > 0 ? 1 : 8);
  return static_cast<std::uint8_t>(dx > 0 ? 2 : 4);
}

}  // namespace qm
