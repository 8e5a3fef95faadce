#pragma once
// The names of the profile files in the data folder, in one place:
//   config.bin       the installed factory-default settings
//   config<n>.bin    settings file of profile n (0..5)
//   str.ini          the profile list and the default labels of every language
//   str<n>.ini       the labels (and language) of profile n
//   record.ini       the macro store shared by every profile
#include <string>
#include <string_view>

namespace qm {

inline constexpr std::string_view kInstalledDefaultsName = "config.bin";
inline constexpr std::string_view kProfileListName = "str.ini";
inline constexpr std::string_view kMacroStoreName = "record.ini";

inline std::string SettingsFileName(int profile) { return "config" + std::to_string(profile) + ".bin"; }
inline std::string ProfileIniName(int profile) { return "str" + std::to_string(profile) + ".ini"; }

}  // namespace qm
