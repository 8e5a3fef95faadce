#pragma once
// The profile's pointer fields applied to the desktop: acceleration, speed, wheel lines and
// double-click time. The record is the only source; the desktop's values are never read back.
#include "config/profile_settings.h"
#include "platform/pointer_settings.h"

namespace qm {

// The values the four calls receive, in the system's units.
struct PointerValues {
  int threshold1 = 0;
  int threshold2 = 0;
  int level = 0;
  int speed = 0;            // 1..20
  int wheel_lines = 0;      // 1..100, or -1 for one screen per notch
  int double_click_ms = 0;  // 200..900
};

// Maps the record's steps to system values. Steps outside their ranges (a hand-edited or foreign
// file) are clamped first: speed and double-click steps to 1..11, wheel lines to 1..100.
PointerValues MapPointerSettings(const ProfileSettings& record);

// Makes the four calls in order; each failure writes its trace line and the next call is still
// made. Returns true when all four succeeded.
bool ApplyPointerSettings(const ProfileSettings& record, PointerSettings& system);

}  // namespace qm
