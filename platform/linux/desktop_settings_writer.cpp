#include "platform/linux/desktop_settings_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace qm {
namespace {

template <typename Number>
std::optional<Number> NumberOf(std::string_view text) {
  Number number{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return number;
}

}  // namespace

std::string_view DesktopSettingTypeName(const DesktopSettingValue& value) {
  switch (value.index()) {
    case 0: return "double";
    case 1: return "int32";
    default: return "string";
  }
}

std::string DesktopSettingText(const DesktopSettingValue& value) {
  if (const std::string* text = std::get_if<std::string>(&value)) return *text;
  char buffer[64];
  if (const double* number = std::get_if<double>(&value)) {
    // 17 significant digits read back as the same double. (printf rather than to_chars: the
    // latter's tables would cost the long-running program a third of a megabyte.)
    const int length = std::snprintf(buffer, sizeof buffer, "%.17g", *number);
    return std::string(buffer, size_t(std::clamp(length, 0, int(sizeof buffer) - 1)));
  }
  const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, std::get<int32_t>(value));
  return std::string(buffer, result.ptr);
}

std::optional<DesktopSettingValue> ParseDesktopSettingValue(std::string_view type,
                                                            std::string_view text) {
  if (type == "string") return DesktopSettingValue(std::string(text));
  if (type == "int32") {
    if (auto number = NumberOf<int32_t>(text)) return DesktopSettingValue(*number);
    return std::nullopt;
  }
  if (type == "double") {
    // Only finite numbers: GVariant would take "nan" or "inf", no setting has a use for them.
    if (auto number = NumberOf<double>(text); number && std::isfinite(*number))
      return DesktopSettingValue(*number);
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace qm
