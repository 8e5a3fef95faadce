/*
 * Wraps a PointerSettings so that each refused call becomes one readable line, which is either
 * passed to the report callback or only traced. The wrapped object is held by reference and must
 * outlive the wrapper.
 */
#include "config/pointer_refusals.h"

#include "base/trace.h"

namespace qm {
namespace {

// Indexed by Setting, so the order must match kAcceleration .. kDoubleClick.
constexpr const char* kSettingNames[] = {"pointer acceleration", "pointer speed",
                                         "wheel scroll lines", "double-click time"};

}  // namespace

std::string RefusalLine(std::string_view setting, const PointerRefusal& refusal) {
  std::string line(setting);
  line += " not set on ";
  line += refusal.desktop.empty() ? "this desktop" : refusal.desktop;
  // An empty reason adds nothing after the desktop.
  if (!refusal.reason.empty()) line += ": " + refusal.reason;
  return line;
}

ReportingPointerSettings::ReportingPointerSettings(PointerSettings& desktop, Report report,
                                                   bool once_per_setting)
    : desktop_(desktop), report_(std::move(report)), once_(once_per_setting) {}

bool ReportingPointerSettings::SetMouse(int threshold1, int threshold2, int level) {
  return Check(desktop_.SetMouse(threshold1, threshold2, level), kAcceleration);
}

bool ReportingPointerSettings::SetMouseSpeed(int speed) {
  return Check(desktop_.SetMouseSpeed(speed), kSpeed);
}

bool ReportingPointerSettings::SetWheelScrollLines(int lines) {
  return Check(desktop_.SetWheelScrollLines(lines), kWheelLines);
}

bool ReportingPointerSettings::SetDoubleClickTime(int milliseconds) {
  return Check(desktop_.SetDoubleClickTime(milliseconds), kDoubleClick);
}

bool ReportingPointerSettings::Check(bool ok, Setting setting) {
  if (ok) return true;
  const PointerRefusal refusal = desktop_.LastRefusal();
  const std::string line = RefusalLine(kSettingNames[setting], refusal);
  // Unsupported settings never set reported_, so they are traced every time. With once_, a
  // supported setting reaches report_ only on its first refusal.
  if (refusal.unsupported || (once_ && reported_[setting])) {
    Trace(line);
  } else {
    reported_[setting] = true;
    report_(line);
  }
  return false;
}

}  // namespace qm
