#pragma once
// Whole profiles in and out of the store's record and labels: export to a file pair, import from
// one.
//
// An exported profile is a settings file (".bin", 1791 bytes: byte 1, then the record) and a
// companion ini beside it holding the labels of the language in use: the file's name with
// ".bin" replaced by ".ini" (only in the file name; the folder is the file's own).
#include <filesystem>
#include <string>
#include <vector>

#include "store/profile_store.h"

namespace qm {

enum class ImportResult {
  kCancelled,    // the dialog was cancelled
  kNotAProfile,  // the file name holds no ".bin": nothing happens
  kMissing,      // the file does not exist
  kRefused,      // not exactly 1791 bytes (or unreadable): nothing taken over, labels neither
  kImported,     // settings and labels taken over
};

// The companion ini of an exported profile file.
std::filesystem::path CompanionIniPath(const std::filesystem::path& profile_file);

// Writes the store's record and labels as `chosen` and its companion; a name without ".bin" gets
// ".bin" appended. The store's SettingsFilePath then names the file in the data folder that the
// next dialog proposes. True when the profile file was written.
bool ExportProfileFiles(ProfileStore& store, std::filesystem::path chosen);

// Reads `chosen` and its companion into the store's record and labels. The record's fields out
// of range take their reset values, as a load does; their names go to `fields_reset`. A row the
// companion does not name gets the label of its imported function, as the assignment menu
// composes it. ".bin" is matched in any letter case.
ImportResult ImportProfileFiles(ProfileStore& store, const std::filesystem::path& chosen,
                                std::vector<std::string>* fields_reset = nullptr);

}  // namespace qm
