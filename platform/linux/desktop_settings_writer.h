#pragma once
// One key of the desktop's GSettings, written by whoever can: GSettingsWriter does it in this
// process with GIO; HelperSettingsWriter has the short-lived helper quellmark-desktop-settings do
// it, so that a long-running program never loads GIO. Both give the same reasons for a refusal.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace qm {

// A value of the GSettings types the pointer settings use: "d", "i" and "s".
using DesktopSettingValue = std::variant<double, int32_t, std::string>;

class DesktopSettingsWriter {
 public:
  virtual ~DesktopSettingsWriter() = default;
  // Writes `key` of the schema `schema`; false when the desktop did not store it, with a reason
  // of a few words in *reason ("the GSettings schema ... is not installed").
  virtual bool Write(const std::string& schema, const std::string& key,
                     const DesktopSettingValue& value, std::string* reason) = 0;
};

// The value on a command line: its type ("double", "int32", "string") and its text, from which
// ParseDesktopSettingValue gives back the same value (doubles to the last bit).
std::string_view DesktopSettingTypeName(const DesktopSettingValue& value);
std::string DesktopSettingText(const DesktopSettingValue& value);
std::optional<DesktopSettingValue> ParseDesktopSettingValue(std::string_view type,
                                                            std::string_view text);

}  // namespace qm
