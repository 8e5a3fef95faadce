/*
 * Whole-file helpers for the profile list. CopyProfileFile reads the source whole and writes the
 * target atomically; if the source is missing, it removes the target instead.
 * DefaultSettingsFileBytes builds a fresh settings file from the installed defaults. The two Reset
 * functions touch only files that already exist. Failures are traced with an error code and
 * returned as false.
 */
#include "store/profile_files.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>

#include "base/data_folder.h"
#include "base/file_io.h"
#include "base/profile_file_names.h"
#include "base/trace.h"
#include "config/profile_settings.h"
#include "ini/private_profile.h"
#include "store/profile_list_file.h"
#include "store/profile_store.h"

namespace qm {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  // Compares case-insensitively byte by byte; the unsigned char cast keeps bytes above 127 valid
  // for tolower.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

bool CopyProfileFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (!FileExists(from)) {
    std::error_code error;
    // Removing a target that does not exist sets no error, so a missing source with a missing
    // target returns true.
    std::filesystem::remove(to, error);
    if (error) TraceF("Error Code is: %d \n", error.value());
    return !error;
  }
  int error = 0;
  std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(from, &error);
  if (bytes && WriteFileAtomic(to, *bytes, &error)) return true;
  // A failed read or a failed write both land here with the code set by whichever step failed.
  TraceF("Error Code is: %d \n", error);
  return false;
}

std::vector<std::uint8_t> DefaultSettingsFileBytes() {
  ProfileSettings record{};
  // config.bin counts only as a whole settings file, as the profile load takes it.
  const std::vector<std::uint8_t> factory =
      ReadWholeSettingsFile(DataFile(kInstalledDefaultsName), "Default config file is not exist.\n");
  // The record starts after the leading flag byte; an empty result leaves the record all zero
  // before the reset.
  if (!factory.empty()) std::memcpy(&record, factory.data() + 1, kProfileSettingsSize);
  ResetSettings(record);
  std::vector<std::uint8_t> bytes(kSettingsFileSize);
  bytes[0] = 1;  // FirstRunFlag
  std::memcpy(bytes.data() + 1, &record, kProfileSettingsSize);
  return bytes;
}

bool ResetSettingsFile(const std::filesystem::path& path) {
  if (!FileExists(path)) return true;
  int error = 0;
  if (WriteFileAtomic(path, DefaultSettingsFileBytes(), &error)) return true;
  TraceF("Error Code is: %d \n", error);
  return false;
}

bool ResetProfileIni(const std::filesystem::path& path) {
  if (!FileExists(path)) return true;
  const std::filesystem::path defaults = ProfileListFilePath();
  for (const std::string& section : GetPrivateProfileSectionNames(defaults)) {
    // The profile list section is skipped under any letter case.
    if (SameName(section, "Profile")) continue;
    std::vector<IniKeyWrite> keys;
    for (std::string& key : GetPrivateProfileKeys(section, defaults)) {
      std::string value = GetPrivateProfileString(section, key, "", defaults);
      keys.emplace_back(std::move(key), std::move(value));
    }
    if (!ReplacePrivateProfileSection(section, keys, path)) return false;
  }
  return true;
}

}  // namespace qm
