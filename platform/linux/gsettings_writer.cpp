#include "platform/linux/gsettings_writer.h"

#include <cstring>
#include <vector>

#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include "platform/linux/glib_messages.h"

namespace qm {
namespace {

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

GVariant* VariantOf(const DesktopSettingValue& value) {
  if (const double* number = std::get_if<double>(&value)) return g_variant_new_double(*number);
  if (const int32_t* number = std::get_if<int32_t>(&value)) return g_variant_new_int32(*number);
  return g_variant_new_string(std::get<std::string>(value).c_str());
}

}  // namespace

GSettingsWriter::GSettingsWriter() { RouteGLibMessagesToTrace(); }

bool GSettingsWriter::Write(const std::string& schema_id, const std::string& key_name,
                            const DesktopSettingValue& setting, std::string* reason) {
  const char* key = key_name.c_str();
  GVariant* value = g_variant_ref_sink(VariantOf(setting));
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
  } else if (g_settings_schema_get_path(schema) == nullptr) {
    // A relocatable schema needs a path of the caller's choosing; GLib would abort without one.
    *reason = "the GSettings schema " + schema_id + " has no path of its own";
  } else if (!g_settings_schema_has_key(schema, key)) {
    *reason = "the GSettings schema " + schema_id + " has no key \"" + key_name + "\"";
  } else {
    GSettingsBackend* backend = g_settings_backend_get_default();
    const char* kind = G_OBJECT_TYPE_NAME(backend);
    if (std::strcmp(kind, "GMemorySettingsBackend") == 0) {
      *reason = "GSettings keeps its values only in memory here";
    } else if (std::strcmp(kind, "DConfSettingsBackend") != 0 || SessionBusReachable(reason)) {
      GSettings* settings = g_settings_new_full(schema, backend, nullptr);
      GSettingsSchemaKey* schema_key = g_settings_schema_get_key(schema, key);
      if (!g_variant_type_equal(g_settings_schema_key_get_value_type(schema_key),
                                g_variant_get_type(value))) {
        *reason = "\"" + key_name + "\" is not of type " +
                  std::string(DesktopSettingTypeName(setting));
      } else if (!g_settings_schema_key_range_check(schema_key, value)) {
        *reason = "the value is outside the range of \"" + key_name + "\"";
      } else if (!g_settings_is_writable(settings, key)) {
        *reason = "\"" + key_name + "\" is locked";
      } else {
        ok = g_settings_set_value(settings, key, value);
        if (!ok) *reason = "\"" + key_name + "\" was not written";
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

}  // namespace qm
