#include "platform/linux/pointer_settings_linux.h"

#include <algorithm>
#include <cstring>

#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include <X11/Xlib.h>

namespace qm {
namespace {

// A GSettings object for `schema_id` when the schema is installed and has `key`, and the values
// would reach a store that outlives the process (not GLib's in-memory fallback).
GSettings* OpenSettings(const std::string& schema_id, const char* key) {
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  if (source == nullptr) return nullptr;
  GSettingsSchema* schema = g_settings_schema_source_lookup(source, schema_id.c_str(), TRUE);
  if (schema == nullptr) return nullptr;
  GSettings* settings = nullptr;
  if (g_settings_schema_has_key(schema, key)) {
    GSettingsBackend* backend = g_settings_backend_get_default();
    const bool memory_only = std::strcmp(G_OBJECT_TYPE_NAME(backend), "GMemorySettingsBackend") == 0;
    if (!memory_only) settings = g_settings_new_full(schema, backend, nullptr);
    g_object_unref(backend);
  }
  g_settings_schema_unref(schema);
  return settings;
}

bool WriteSetting(const std::string& schema_id, const char* key, GVariant* value) {
  g_variant_ref_sink(value);
  bool ok = false;
  if (GSettings* settings = OpenSettings(schema_id, key)) {
    GSettingsSchema* schema = nullptr;
    g_object_get(settings, "settings-schema", &schema, nullptr);
    GSettingsSchemaKey* schema_key = g_settings_schema_get_key(schema, key);
    if (g_settings_schema_key_range_check(schema_key, value) && g_settings_is_writable(settings, key))
      ok = g_settings_set_value(settings, key, value);
    g_settings_schema_key_unref(schema_key);
    g_settings_schema_unref(schema);
    g_settings_sync();
    g_object_unref(settings);
  }
  g_variant_unref(value);
  return ok;
}

}  // namespace

LinuxPointerSettings::LinuxPointerSettings(std::string display, std::string schema)
    : display_(std::move(display)), schema_(std::move(schema)) {}

bool LinuxPointerSettings::SetMouse(int threshold1, int /*threshold2*/, int level) {
  Display* display = XOpenDisplay(display_.empty() ? nullptr : display_.c_str());
  if (display == nullptr) return false;
  // The X server has one threshold and one factor: above threshold1 the motion is doubled
  // (quadrupled for level 2). Off is a factor of 1.
  const bool on = level > 0 && threshold1 > 0;
  const int numerator = on ? (level >= 2 ? 4 : 2) : 1;
  XChangePointerControl(display, True, True, numerator, 1, on ? threshold1 : 0);
  XSync(display, False);
  int got_numerator = 0, got_denominator = 0, got_threshold = 0;
  XGetPointerControl(display, &got_numerator, &got_denominator, &got_threshold);
  XCloseDisplay(display);
  return got_denominator != 0 && got_numerator == numerator && got_denominator == 1;
}

double LinuxPointerSettings::GnomeSpeedOf(int speed) {
  return std::clamp((speed - 10) / 10.0, -1.0, 1.0);
}

bool LinuxPointerSettings::SetMouseSpeed(int speed) {
  return WriteSetting(schema_, "speed", g_variant_new_double(GnomeSpeedOf(speed)));
}

bool LinuxPointerSettings::SetWheelScrollLines(int /*lines*/) { return false; }

bool LinuxPointerSettings::SetDoubleClickTime(int milliseconds) {
  if (milliseconds <= 0) return false;  // the schema has no range of its own
  return WriteSetting(schema_, "double-click", g_variant_new_int32(milliseconds));
}

}  // namespace qm
