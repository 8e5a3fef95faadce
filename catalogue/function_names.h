#pragma once
// Names of the multimedia, office and system-shortcut functions in the assignment menus, and the
// captions of the three DPI actions. Entry order is the menu index of each submenu.
#include <array>
#include <string>
#include <string_view>

namespace qm {

inline constexpr int kMediaFunctionCount = 8;
inline constexpr int kOfficeFunctionCount = 10;
inline constexpr int kShortcutFunctionCount = 7;

using MediaNameTable = std::array<std::string_view, kMediaFunctionCount>;
using OfficeNameTable = std::array<std::string_view, kOfficeFunctionCount>;
using ShortcutNameTable = std::array<std::string_view, kShortcutFunctionCount>;

// "CHS", "CHT" and "DE" pick their own table; any other code, "EN" included, the English one.
const MediaNameTable& MediaNames(std::string_view languageCode);
const OfficeNameTable& OfficeNames(std::string_view languageCode);
const ShortcutNameTable& ShortcutNames(std::string_view languageCode);

}  // namespace qm
