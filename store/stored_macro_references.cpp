/*
 * Keeps the profiles stored in the data folder in step with macro deletions and renames.
 * StoredProfiles pairs each slot below kMaxProfiles with its settings file and its label ini.
 * Removal reads each settings file and passes everything after the flag byte to
 * RemoveMacroFromRecordBytes. It writes the bytes back atomically only when that call returns
 * true, then relabels the rows it deactivated. Rename collects the rows playing the macro and
 * relabels them. Both visit every profile even after a failure and return false if any file
 * failed.
 */
#include "store/stored_macro_references.h"

#include <bitset>
#include <cstring>
#include <cerrno>
#include <optional>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "base/data_folder.h"
#include "base/file_io.h"
#include "base/trace.h"
#include "ini/private_profile.h"
#include "macro/macro_references.h"
#include "store/profile_store.h"

namespace qm {
namespace {

struct StoredProfile {
  std::filesystem::path settings;
  std::filesystem::path labels;
};

std::vector<StoredProfile> StoredProfiles() {
  std::vector<StoredProfile> profiles;
  for (int slot = 0; slot < kMaxProfiles; ++slot) {
    profiles.push_back({ProfileStore::SettingsFileOf(slot), ProfileStore::ProfileIniOf(slot)});
  }
  // The installed defaults (config.bin) are never rewritten: a factory reset puts buttons to
  // their defaults, which play no macro.
  return profiles;
}

// Returns true without writing when there is nothing to do: no rows, an empty section name, no ini
// file, or a section holding no keys, so no file or section is created. Row r is written under key
// Item<r+1>; rows 0 and 11 become Item1 and Item12.
bool RelabelRows(const std::filesystem::path& ini, const std::bitset<kButtonCount>& rows,
                 std::string_view label) {
  const std::string section = ProfileStore::LabelSection();
  if (rows.none() || section.empty() || !FileExists(ini)) return true;
  if (GetPrivateProfileKeys(section, ini).empty()) return true;
  std::vector<IniKeyWrite> keys;
  for (int row = 0; row < kButtonCount; ++row) {
    if (rows.test(static_cast<size_t>(row))) {
      keys.emplace_back("Item" + std::to_string(row + 1), std::string(label));
    }
  }
  return WritePrivateProfileKeys(section, keys, ini);
}

// byte 0 of a settings file is its first-run flag; the record follows.
bool RenumberSettingsFile(const StoredProfile& profile, int deleted, std::string_view label) {
  int error = 0;
  std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(profile.settings, &error);
  if (!bytes) {
    // A slot with no settings file has nothing to renumber, so that is not a failure.
    if (error == ENOENT) return true;
    TraceF("Macro renumbering: cannot read %s (error %d)\n", profile.settings.c_str(), error);
    return false;
  }
  if (bytes->size() <= 1) return true;
  std::bitset<kButtonCount> deactivated;
  // The span edits *bytes in place past the flag byte, so the buffer written below keeps the flag
  // as read.
  std::span<uint8_t> record(bytes->data() + 1, bytes->size() - 1);
  if (!RemoveMacroFromRecordBytes(record, deleted, deactivated)) return true;
  if (!WriteFileAtomic(profile.settings, *bytes, &error)) {
    TraceF("Macro renumbering: cannot write %s (error %d)\n", profile.settings.c_str(), error);
    return false;
  }
  if (!RelabelRows(profile.labels, deactivated, label)) {
    TraceF("Macro renumbering: cannot write %s\n", profile.labels.c_str());
    return false;
  }
  return true;
}

// The rows of a whole stored record whose button plays macro `macro`.
std::bitset<kButtonCount> RowsPlaying(const StoredProfile& profile, int macro) {
  std::bitset<kButtonCount> rows;
  std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(profile.settings);
  // Any size other than kSettingsFileSize yields no rows before the record is copied from offset
  // 1.
  if (!bytes || bytes->size() != kSettingsFileSize) return rows;
  ProfileSettings record{};
  std::memcpy(&record, bytes->data() + 1, kProfileSettingsSize);
  for (int row = 0; row < kButtonCount; ++row) {
    if (record.ButtonType[row] == kFnMacro && record.ButtonMacroIndex[row] == macro) {
      rows.set(static_cast<size_t>(row));
    }
  }
  return rows;
}

}  // namespace

bool RelabelMacroInStoredProfiles(int macro, std::string_view label) {
  bool all = true;
  for (const StoredProfile& profile : StoredProfiles()) {
    if (!RelabelRows(profile.labels, RowsPlaying(profile, macro), label)) {
      TraceF("Macro rename: cannot write %s\n", profile.labels.c_str());
      all = false;
    }
  }
  return all;
}

bool RemoveMacroFromStoredProfiles(int deleted, std::string_view deactivated_label) {
  bool all = true;
  for (const StoredProfile& profile : StoredProfiles()) {
    // The call comes before && so it still runs for every profile once all is false.
    all = RenumberSettingsFile(profile, deleted, deactivated_label) && all;
  }
  return all;
}

}  // namespace qm
