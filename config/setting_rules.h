#pragma once
// What the settings pages store in the record: a typed DPI number, a click on a dial, a typed or
// stepped wheel line count, a chosen lighting effect or report rate. The pages call these and only
// draw. The ranges are also what a loaded record is normalised to (config/settings_ranges.h).
#include <cstdint>
#include <optional>
#include <string_view>

#include "config/profile_settings.h"

namespace qm {

// --- DPI stages ----------------------------------------------------------------------------------

inline constexpr int kDpiUnit = 50;       // one StageDpi step
inline constexpr int kStageDpiMin = 1;    // 50 DPI
inline constexpr int kStageDpiMax = 216;  // 10800 DPI
inline constexpr int kDpiTextMaxChars = 5;

// The StageDpi a typed DPI number stores: the number its leading digits spell (0 when it does not
// begin with a digit), clamped to 50..10800 and rounded down to whole steps of 50, so "1234"
// stores 24 (1200 DPI) and "49" stores 1 (50 DPI).
std::uint8_t StageDpiFromText(std::string_view text);

// The DPI number a StageDpi value stands for.
constexpr int StageDpiValue(int stage_dpi) { return stage_dpi * kDpiUnit; }

// A stage takes part in the DPI cycle when its byte is nonzero (painting and clicking alike).
bool IsStageEnabled(const ProfileSettings& record, int stage);

// A click on a stage's mark: an enabled stage becomes 0, a disabled one 1. Nothing keeps at least
// one stage enabled.
void ToggleStage(ProfileSettings& record, int stage);
// True when at least one DPI stage is in the cycle (a mouse without one has no resolution).
bool AnyStageEnabled(const ProfileSettings& record);

// A stage slider released at `value`: stores it (kept in 1..216) and enables the stage.
void SetStageDpiFromSlider(ProfileSettings& record, int stage, int value);

// --- Lighting ------------------------------------------------------------------------------------

inline constexpr int kLightEffectCount = 3;  // effects 1..3; LightMode 0 is "off"
inline constexpr int kLightParamMin = 1;
inline constexpr int kLightParamMax = 6;

constexpr bool IsLightEffect(int mode) { return mode >= 1 && mode <= kLightEffectCount; }

// LightParam1..3 for effect 1..3 (any other effect: nullptr).
std::uint8_t* LightParam(ProfileSettings& record, int effect);
const std::uint8_t* LightParam(const ProfileSettings& record, int effect);

// Chooses effect 1..3; any other number changes nothing and returns false. The parameters stay.
bool SelectLightEffect(ProfileSettings& record, int effect);

// An effect's slider released at `value` (kept in 1..6). Unknown effects change nothing.
void SetLightParam(ProfileSettings& record, int effect, int value);

// --- Pointer-speed and double-click dials ----------------------------------------------------------

inline constexpr int kDialStepMin = 1;
inline constexpr int kDialStepMax = 11;
inline constexpr int kDialRingInner = 43;  // the clickable ring around the dial's centre
inline constexpr int kDialRingOuter = 71;

// The step a click chooses on a half-circle dial; (dx, dy) is the click relative to the dial's
// centre with y growing downwards. A click below the centre (dy > 0) is ignored: no value. On the
// ring, ten 18-degree sectors run from 11 at the right end to 2, and the last five degrees at the
// left end give 1. Off the ring the current step is kept. The result is always within 1..11.
std::optional<int> DialStepAt(int dx, int dy, int current);

// --- Wheel lines ---------------------------------------------------------------------------------

inline constexpr int kWheelLinesMin = 1;
inline constexpr int kWheelLinesMax = 100;

// The line count a typed text stores: its leading digits as a number, or 1 when that is below 1,
// above 100 or missing.
int WheelLinesFromText(std::string_view text);

// The line count the text being typed into the field stands for: a whole number of 1..100 in
// decimal digits (leading zeros allowed), else nullopt (an empty field, 0, 101, a stray sign or
// letter), which leaves the stored count as it is while the user goes on typing.
std::optional<int> WheelLinesTyped(std::string_view text);

// The up and down spots: one more (at most 100), one less (at least 1).
int WheelLinesUp(int lines);
int WheelLinesDown(int lines);

// --- Report rate ---------------------------------------------------------------------------------

// ReportRate is the polling interval in milliseconds: 1, 2, 4 or 8 (1000, 500, 250, 125 Hz; see
// IsReportRate). A loaded record always holds one of them (NormaliseSettings).
inline constexpr int kRateRingInner = 35;
inline constexpr int kRateRingOuter = 64;

// Reports per second of an interval; 0 for a value that is no interval the mouse knows.
int ReportRateHz(int interval_ms);

// The interval a click on the polling-rate dial chooses; (dx, dy) relative to its centre, y
// downwards. Upper right 1, lower right 2, lower left 4, upper left 8; off the ring or on an axis
// nothing is chosen.
std::optional<std::uint8_t> ReportRateAt(int dx, int dy);

}  // namespace qm
