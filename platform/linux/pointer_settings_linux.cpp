#include "platform/linux/pointer_settings_linux.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <utility>

#include <X11/Xlib.h>

namespace qm {
namespace {

// "the GNOME desktop" from XDG_CURRENT_DESKTOP (or DESKTOP_SESSION); "this desktop" without.
std::string DesktopName() {
  for (const char* variable : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return std::string("the ") + value + " desktop";
  }
  return "this desktop";
}

}  // namespace

LinuxPointerSettings::LinuxPointerSettings(DesktopSettingsWriter& gsettings, std::string display,
                                           std::string schema)
    : gsettings_(gsettings), display_(std::move(display)), schema_(std::move(schema)) {}

bool LinuxPointerSettings::SetMouse(int threshold1, int /*threshold2*/, int level) {
  const bool on = level > 0 && threshold1 > 0;
  // In a Wayland session the compositor moves the pointer; an X server there (XWayland) serves
  // only X clients, so acceleration goes to the desktop's setting, which is on or off.
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (display_.empty() && wayland != nullptr && *wayland != '\0') {
    std::string reason;
    if (gsettings_.Write(schema_, "accel-profile", std::string(on ? "adaptive" : "flat"), &reason))
      return true;
    Refuse(DesktopName(), reason);
    return false;
  }
  const char* name = display_.empty() ? std::getenv("DISPLAY") : display_.c_str();
  if (name == nullptr || *name == '\0') {
    Refuse("the X server", "no X display (DISPLAY is not set)");
    return false;
  }
  const std::string where = std::string("the X display ") + name;
  Display* display = XOpenDisplay(name);
  if (display == nullptr) {
    Refuse(where, "it cannot be reached");
    return false;
  }
  // The X server has one threshold and one factor: above threshold1 the motion is doubled
  // (quadrupled for level 2). Off is a factor of 1.
  const int numerator = on ? (level >= 2 ? 4 : 2) : 1;
  XChangePointerControl(display, True, True, numerator, 1, on ? threshold1 : 0);
  XSync(display, False);
  int got_numerator = 0, got_denominator = 0, got_threshold = 0;
  XGetPointerControl(display, &got_numerator, &got_denominator, &got_threshold);
  XCloseDisplay(display);
  if (got_denominator != 0 && got_numerator == numerator && got_denominator == 1) return true;
  Refuse(where, "the server kept its own acceleration");
  return false;
}

double LinuxPointerSettings::GnomeSpeedOf(int speed) {
  return std::clamp((speed - 10) / 10.0, -1.0, 1.0);
}

bool LinuxPointerSettings::SetMouseSpeed(int speed) {
  std::string reason;
  if (gsettings_.Write(schema_, "speed", GnomeSpeedOf(speed), &reason)) return true;
  Refuse(DesktopName(), reason);
  return false;
}

bool LinuxPointerSettings::SetWheelScrollLines(int /*lines*/) {
  Refuse(DesktopName(), "Linux desktops have no desktop-wide wheel-lines setting", true);
  return false;
}

bool LinuxPointerSettings::SetDoubleClickTime(int milliseconds) {
  std::string reason = "no such time";  // the schema has no range of its own
  if (milliseconds > 0 &&
      gsettings_.Write(schema_, "double-click", int32_t{milliseconds}, &reason))
    return true;
  Refuse(DesktopName(), reason);
  return false;
}

void LinuxPointerSettings::Refuse(std::string desktop, std::string reason, bool unsupported) {
  last_refusal_ = {std::move(desktop), std::move(reason), unsupported};
}

}  // namespace qm
