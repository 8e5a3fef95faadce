/*
 * Converts the record's pointer steps into the four system values and pushes them through a
 * PointerSettings.
 */
#include "config/pointer_settings.h"

#include <algorithm>

#include "base/trace.h"

namespace qm {

PointerValues MapPointerSettings(const ProfileSettings& r) {
  PointerValues v;
  // When off, thresholds and level stay 0.
  if (r.PointerAccel == 1) {  // every other value, the default 0xFF included, is off
    v.threshold1 = 6;
    v.threshold2 = 10;
    v.level = 1;
  }
  int speed = std::clamp<int>(r.PointerSpeed, 1, 11);
  // Step 1 gives 1, step 6 gives 10 and step 11 gives 20.
  v.speed = speed == 1 ? 1 : 2 * speed - 2;
  // A nonzero WheelPageMode overrides WheelLines with -1, one screen per notch.
  v.wheel_lines = r.WheelPageMode != 0 ? -1 : std::clamp<int>(r.WheelLines, 1, 100);
  // Step 1 gives 900 ms, step 6 gives 550 and step 11 gives 200.
  v.double_click_ms = 970 - 70 * std::clamp<int>(r.DoubleClickSpeed, 1, 11);
  return v;
}

bool ApplyPointerSettings(const ProfileSettings& record, PointerSettings& system) {
  const PointerValues v = MapPointerSettings(record);
  bool all = true;
  if (!system.SetMouse(v.threshold1, v.threshold2, v.level)) {
    Trace("SETMOUSE failed.\n");
    all = false;
  }
  if (!system.SetMouseSpeed(v.speed)) {
    Trace("SETMOUSESPEED failed.\n");
    all = false;
  }
  if (!system.SetWheelScrollLines(v.wheel_lines)) {
    Trace("SETWHEELSCROLLLINES failed.\n");
    all = false;
  }
  if (!system.SetDoubleClickTime(v.double_click_ms)) {
    Trace("SPI_SETDOUBLECLICKTIME failed.\n");
    all = false;
  }
  return all;
}

}  // namespace qm
