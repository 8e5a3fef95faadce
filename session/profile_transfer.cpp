#include "session/profile_transfer.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/data_folder.h"
#include "base/file_io.h"
#include "base/profile_file_names.h"
#include "base/trace.h"
#include "assignment/assignment_commands.h"
#include "assignment/button_label.h"

namespace qm {
namespace {

constexpr std::string_view kProfileExtension = ".bin";
constexpr std::string_view kCompanionExtension = ".ini";

// Where ".bin" stands in `name` from `from` on, in any letter case (files copied from other
// systems are often named "GAME.BIN"); npos when nowhere.
size_t FindProfileExtension(const std::string& name, size_t from = 0) {
  for (size_t at = from; at + kProfileExtension.size() <= name.size(); ++at) {
    bool same = true;
    for (size_t i = 0; i < kProfileExtension.size() && same; ++i) {
      same = std::tolower(static_cast<unsigned char>(name[at + i])) == kProfileExtension[i];
    }
    if (same) return at;
  }
  return std::string::npos;
}

bool HoldsProfileExtension(const std::filesystem::path& name) {
  return FindProfileExtension(name.filename().string()) != std::string::npos;
}

}  // namespace

std::filesystem::path CompanionIniPath(const std::filesystem::path& profile_file) {
  std::string name = profile_file.filename().string();
  for (size_t at = FindProfileExtension(name); at != std::string::npos;
       at = FindProfileExtension(name, at + kCompanionExtension.size())) {
    name.replace(at, kProfileExtension.size(), kCompanionExtension);
  }
  return profile_file.parent_path() / name;
}

bool ExportProfileFiles(ProfileStore& store, std::filesystem::path chosen) {
  if (chosen.filename().empty()) return false;
  if (!HoldsProfileExtension(chosen)) chosen += kProfileExtension;
  store.WriteAssignmentLabels(CompanionIniPath(chosen));
  store.ProposeFileName(chosen);
  return WriteSettingsFile(chosen, store.Record());
}

ImportResult ImportProfileFiles(ProfileStore& store, const std::filesystem::path& chosen,
                                std::vector<std::string>* fields_reset) {
  if (!HoldsProfileExtension(chosen)) return ImportResult::kNotAProfile;
  store.ProposeFileName(chosen);
  if (!FileExists(chosen)) {
    Trace("Config file is not exist.\n");
    return ImportResult::kMissing;
  }
  const std::vector<uint8_t> bytes = ReadWholeSettingsFile(chosen, "Config file is not exist.\n");
  if (bytes.empty()) {
    // Not a profile file: its companion's labels would describe settings that were not taken.
    Trace("Profile file refused: not a settings file of 1791 bytes.\n");
    return ImportResult::kRefused;
  }
  const std::vector<std::string> reset = store.TakeImportedFile(chosen, bytes);
  if (fields_reset) *fields_reset = reset;
  store.ReadProfileIni(CompanionIniPath(chosen));
  // Rows the companion does not name (it is missing, or lacks the row) get the label their
  // imported function has in the assignment menu: a blank would be saved by the next Apply.
  const std::vector<std::string> macros = MacroChoiceNames(DataFile(kMacroStoreName));
  for (int row = 0; row < kButtonCount; ++row) {
    if (store.AssignmentLabels()[static_cast<size_t>(row)].empty()) {
      store.SetAssignmentLabel(row, ButtonLabel(store.Record(), row, macros));
    }
  }
  return ImportResult::kImported;
}

}  // namespace qm
