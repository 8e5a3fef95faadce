#include "platform/linux/pointer_settings_linux.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include <X11/Xlib.h>

#include "platform/linux/glib_messages.h"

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

// dconf stores through the session bus, and a write it cannot deliver fails only after the call
// (and GLib's sync) has returned; so the bus is checked first, the way dconf reaches it.
bool SessionBusReachable(std::string* reason) {
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (bus != nullptr) {
    g_object_unref(bus);
    return true;
  }
  *reason = std::string("dconf cannot reach the session bus: ") +
            (error != nullptr ? error->message : "no reason given");
  g_clear_error(&error);
  return false;
}

// Writes one key; on failure says why in *reason.
bool WriteSetting(const std::string& schema_id, const char* key, GVariant* value,
                  std::string* reason) {
  g_variant_ref_sink(value);
  bool ok = false;
  // Anything GLib or its settings backend warns about meanwhile (a backend module that is
  // missing, a write the backend refuses) means the value did not get stored. A failure a
  // backend reports only after the sync has returned reaches the trace alone.
  GLibWarningCapture warnings;
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  GSettingsSchema* schema =
      source ? g_settings_schema_source_lookup(source, schema_id.c_str(), TRUE) : nullptr;
  if (schema == nullptr) {
    *reason = "the GSettings schema " + schema_id + " is not installed";
  } else if (!g_settings_schema_has_key(schema, key)) {
    *reason = "the GSettings schema " + schema_id + " has no key \"" + key + "\"";
  } else {
    GSettingsBackend* backend = g_settings_backend_get_default();
    const char* kind = G_OBJECT_TYPE_NAME(backend);
    if (std::strcmp(kind, "GMemorySettingsBackend") == 0) {
      *reason = "GSettings keeps its values only in memory here";
    } else if (std::strcmp(kind, "DConfSettingsBackend") != 0 || SessionBusReachable(reason)) {
      GSettings* settings = g_settings_new_full(schema, backend, nullptr);
      GSettingsSchemaKey* schema_key = g_settings_schema_get_key(schema, key);
      if (!g_settings_schema_key_range_check(schema_key, value)) {
        *reason = std::string("the value is outside the range of \"") + key + "\"";
      } else if (!g_settings_is_writable(settings, key)) {
        *reason = std::string("\"") + key + "\" is locked";
      } else {
        ok = g_settings_set_value(settings, key, value);
        if (!ok) *reason = std::string("\"") + key + "\" was not written";
      }
      g_settings_schema_key_unref(schema_key);
      g_settings_sync();
      g_object_unref(settings);
    }
    g_object_unref(backend);
  }
  if (schema) g_settings_schema_unref(schema);
  g_variant_unref(value);
  const std::vector<std::string> warned = warnings.Warnings();
  if (!warned.empty()) {
    if (ok || reason->empty()) *reason = warned.front();
    ok = false;
  }
  return ok;
}

}  // namespace

LinuxPointerSettings::LinuxPointerSettings(std::string display, std::string schema)
    : display_(std::move(display)), schema_(std::move(schema)) {
  RouteGLibMessagesToTrace();
}

bool LinuxPointerSettings::SetMouse(int threshold1, int /*threshold2*/, int level) {
  const bool on = level > 0 && threshold1 > 0;
  // In a Wayland session the compositor moves the pointer; an X server there (XWayland) serves
  // only X clients, so acceleration goes to the desktop's setting, which is on or off.
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (display_.empty() && wayland != nullptr && *wayland != '\0') {
    std::string reason;
    if (WriteSetting(schema_, "accel-profile", g_variant_new_string(on ? "adaptive" : "flat"), &reason))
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
  if (WriteSetting(schema_, "speed", g_variant_new_double(GnomeSpeedOf(speed)), &reason)) return true;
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
      WriteSetting(schema_, "double-click", g_variant_new_int32(milliseconds), &reason))
    return true;
  Refuse(DesktopName(), reason);
  return false;
}

void LinuxPointerSettings::Refuse(std::string desktop, std::string reason, bool unsupported) {
  last_refusal_ = {std::move(desktop), std::move(reason), unsupported};
}

}  // namespace qm
