#include "store/profile_store.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/data_folder.h"
#include "base/file_io.h"
#include "base/profile_file_names.h"
#include "base/trace.h"
#include "ini/private_profile.h"
#include "catalogue/text_catalogue.h"
#include "config/settings_ranges.h"
#include "macro/macro_compiler.h"
#include "store/profile_list_file.h"
#include "store/profile_files.h"
#include "store/profile_names.h"

namespace qm {
namespace {

constexpr std::string_view kListSection = "Profile";
constexpr std::string_view kSkinsSection = "Skins";
constexpr std::string_view kPointSection = "Point";
constexpr char kMissingFileTrace[] = "Config file is not exist.\n";

std::string Read(std::string_view section, std::string_view key, const std::filesystem::path& file) {
  if (file.empty() || section.empty()) return {};
  return GetPrivateProfileString(section, key, "", file);
}

std::string ItemKey(int n) { return "Item" + std::to_string(n); }

// The label keys of a profile ini, Item1..Item12.
std::vector<IniKeyWrite> LabelKeys(const ButtonLabels& labels) {
  std::vector<IniKeyWrite> keys;
  keys.reserve(kButtonCount);
  for (int k = 0; k < kButtonCount; ++k) keys.emplace_back(ItemKey(k + 1), labels[static_cast<size_t>(k)]);
  return keys;
}

bool SameFileContent(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::vector<std::uint8_t> old(bytes.size() + 1);
  size_t read = std::fread(old.data(), 1, old.size(), file);
  std::fclose(file);
  return read == bytes.size() && std::equal(bytes.begin(), bytes.end(), old.begin());
}


std::array<std::uint8_t, kSettingsFileSize> SettingsFileBytes(const ProfileSettings& record) {
  std::array<std::uint8_t, kSettingsFileSize> bytes;
  bytes[0] = 1;  // the first-run flag
  std::memcpy(bytes.data() + 1, &record, kProfileSettingsSize);
  return bytes;
}

void TraceSettingsWritten() {
  TraceF("Data num:%d BYTE -%d BYTE\n Struct size:%d BYTE", 1, static_cast<int>(kProfileSettingsSize),
         static_cast<int>(kProfileSettingsSize));
}

std::string SaveError(const std::filesystem::path& file, int error) {
  return file.filename().string() + ": " + std::strerror(error != 0 ? error : EIO);
}

}  // namespace

bool WriteSettingsFile(const std::filesystem::path& path, const ProfileSettings& record, int* error_out) {
  const auto bytes = SettingsFileBytes(record);
  int error = 0;
  // A file that already holds these bytes is left alone: an apply that changed nothing costs no
  // disk flush.
  if (!SameFileContent(path, bytes) && !WriteFileAtomic(path, bytes, &error)) {
    TraceF("Error Code is: %d \n", error);
    if (error_out) *error_out = error;
    return false;
  }
  TraceSettingsWritten();
  return true;
}

ProfileStore::ProfileStore(ProfileSettings& live) : live_(&live) {}

std::filesystem::path ProfileStore::SettingsFileOf(int slot) {
  return DataFile(SettingsFileName(slot));
}

std::filesystem::path ProfileStore::ProfileIniOf(int slot) {
  return DataFile(ProfileIniName(slot));
}

std::string ProfileStore::LabelSection() { return CatalogueText(kSlotLabelSection); }

void ProfileStore::ResolveSharedPaths() {
  macro_library_ = DataFile(kMacroStoreName);
  profile_list_ = DataFile(kProfileListName);
}

std::vector<std::uint8_t> ReadWholeSettingsFile(const std::filesystem::path& path, const char* missing_text) {
  if (path.empty() || !FileExists(path)) {
    Trace(missing_text);
    return {};
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    TraceF("Error Code is: %d \n", errno);
    return {};
  }
  // One byte more than a settings file holds tells a longer file apart.
  std::vector<std::uint8_t> bytes(kSettingsFileSize + 1);
  const size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  if (read != kSettingsFileSize) {
    TraceF("Settings file of %d bytes refused: %s\n", static_cast<int>(read), path.c_str());
    return {};
  }
  bytes.resize(kSettingsFileSize);
  return bytes;
}

void ProfileStore::LoadInstalledDefaults() {
  const std::uint8_t device_slot = live_->DeviceSlot;
  const std::vector<std::uint8_t> installed = DefaultSettingsFileBytes();
  std::memcpy(live_, installed.data() + 1, kProfileSettingsSize);
  live_->DeviceSlot = device_slot;
}

void ProfileStore::ReadSettingsFile(const char* missing_text) {
  std::vector<std::uint8_t> bytes = ReadWholeSettingsFile(settings_file_, missing_text);
  if (bytes.empty()) {
    // Never an all-zero or half-read record: it would reach the mouse and the profile file.
    load_problems_.push_back(settings_file_.empty() ? DataFile("config0.bin") : settings_file_);
    KeepDamagedCopy(settings_file_);
    LoadInstalledDefaults();
  } else {
    first_run_flag_ = bytes[0];
    std::memcpy(live_, bytes.data() + 1, kProfileSettingsSize);
    TraceF("Program First Run Flag:%d\nRead Size is: %d", first_run_flag_,
           static_cast<int>(kProfileSettingsSize));
  }
  const std::vector<std::string> reset = NormaliseSettings(*live_);
  for (const std::string& field : reset) {
    TraceF("Settings field out of range, reset: %s\n", field.c_str());
  }
  if (!reset.empty() && !bytes.empty()) {
    // The file is readable but holds values the mouse cannot take: the user is told which.
    reset_fields_.push_back({settings_file_, reset});
    KeepDamagedCopy(settings_file_);
  }
}

void ProfileStore::KeepDamagedCopy(const std::filesystem::path& file) {
  if (file.empty() || !FileExists(file)) return;
  std::filesystem::path copy = file;
  copy += ".damaged";
  // The first damaged version stays: a later one never replaces it.
  if (FileExists(copy) || CopyProfileFile(file, copy)) {
    damaged_copies_.push_back(copy);
  } else {
    TraceF("Could not keep a copy of %s\n", file.c_str());
  }
}

void ProfileStore::LoadCurrentProfile() {
  ResolveSharedPaths();
  const ProfileListFile list = ReadProfileListFile(profile_list_);
  if (list.names.empty()) {
    // No usable list: the first profile is the current one.
    TraceF("Profile list unusable (ItemCount %ld): %s\n",
           LeadingInteger(Read(kListSection, "ItemCount", profile_list_)), profile_list_.c_str());
    load_problems_.push_back(profile_list_);
    current_index_ = 0;
  } else if (const std::optional<int> row = FindCurrentProfile(list.names, list.current_name)) {
    // The profile list page finds the current profile by the same rule.
    current_index_ = *row;
  }
  settings_file_ = SettingsFileOf(current_index_);
  profile_ini_ = ProfileIniOf(current_index_);
  ReadSettingsFile(kMissingFileTrace);
  // A macro store that cannot be read compiles to nothing: the user is told, and a copy is kept
  // before the macro manager writes a clean one.
  if (CheckIniFile(macro_library_) == IniFileState::kUnreadable) {
    TraceF("Macro store unreadable: %s\n", macro_library_.c_str());
    load_problems_.push_back(macro_library_);
    KeepDamagedCopy(macro_library_);
  }
  // The start-up profile's macros always come from the library, not from the settings file.
  CompileMacros(macro_library_, *live_);
}

void ProfileStore::LoadFactoryDefaults() {
  ResolveSharedPaths();
  settings_file_ = DataFile(kInstalledDefaultsName);
  profile_ini_ = profile_list_;
  ReadSettingsFile(kMissingFileTrace);
  CompileMacros(macro_library_, *live_);
}

void ProfileStore::SetCurrentProfileIndex(int index) {
  if (index >= 0 && index < kMaxProfiles) current_index_ = index;
}

void ProfileStore::SetAssignmentLabel(int row, std::string text) {
  if (row >= 0 && row < kButtonCount) labels_[static_cast<size_t>(row)] = std::move(text);
}

std::vector<std::string> ProfileStore::TakeImportedFile(const std::filesystem::path& chosen,
                                                        std::span<const std::uint8_t> bytes) {
  ProposeFileName(chosen);
  if (bytes.size() != kSettingsFileSize) return {};
  first_run_flag_ = bytes[0];
  std::memcpy(live_, bytes.data() + 1, kProfileSettingsSize);
  // The same rule as a load: nothing out of range goes live or reaches the mouse.
  std::vector<std::string> reset = NormaliseSettings(*live_);
  for (const std::string& field : reset) TraceF("Imported field out of range, reset: %s\n", field.c_str());
  return reset;
}

void ProfileStore::ProposeFileName(const std::filesystem::path& chosen) {
  // Only the name the next dialog proposes; loads and saves resolve their paths again.
  settings_file_ = DataFolder() / chosen.filename();
}

void ProfileStore::LoadProfileSlot(int slot) {
  ResolveSharedPaths();
  settings_file_ = SettingsFileOf(slot);
  profile_ini_ = ProfileIniOf(slot);
  ReadSettingsFile("Config file is not exist.");
}

bool ProfileStore::SaveCurrentProfile() {
  settings_file_ = SettingsFileOf(current_index_);
  profile_ini_ = ProfileIniOf(current_index_);
  if (!FileExists(settings_file_)) {
    Trace(kMissingFileTrace);
    last_save_error_ = SaveError(settings_file_, ENOENT);
    return false;
  }
  int error = 0;
  if (!WriteSettingsFile(settings_file_, *live_, &error)) {
    last_save_error_ = SaveError(settings_file_, error);
    return false;
  }
  return true;
}

void ProfileStore::ReadProfileIni() {
  if (!profile_ini_.empty()) ReadProfileIni(profile_ini_);
}

void ProfileStore::ReadProfileIni(const std::filesystem::path& path) {
  const std::string section = LabelSection();
  // A labels file that is not text (UTF-16 without a byte-order mark, binary garbage) would blank
  // every label, and the next Apply would save the blanks: the language's default labels of the
  // profile list stand in.
  std::filesystem::path labels = path;
  if (!path.empty() && CheckIniFile(path) == IniFileState::kUnreadable) {
    TraceF("Label file unreadable, default labels used: %s\n", path.c_str());
    load_problems_.push_back(path);
    KeepDamagedCopy(path);
    labels = profile_list_.empty() ? DataFile(kProfileListName) : profile_list_;
  }
  for (int k = 0; k < kButtonCount; ++k) labels_[k] = Read(section, ItemKey(k + 1), labels);
  ini_values_.RColor = Read(kSkinsSection, "RColor", path);
  ini_values_.GColor = Read(kSkinsSection, "GColor", path);
  ini_values_.BColor = Read(kSkinsSection, "BColor", path);
  ini_values_.SkinPath = Read(kSkinsSection, "Path", path);
  ini_values_.SensitivityXY = Read(kPointSection, "SensitivityX_Y", path);
  ini_values_.SensitivityYY = Read(kPointSection, "SensitivityY_Y", path);
  ini_values_.SensitivityY = Read(kPointSection, "Sensitivity_Y", path);
  ini_values_.MouseSpeedY = Read(kPointSection, "MouseSpeed_Y", path);
}

bool ProfileStore::WriteAssignmentLabels(const std::filesystem::path& path) {
  AtomicFileSet files;
  int error = 0;
  if (StageAssignmentLabels(path, files) && files.Commit(&error)) return true;
  if (error != 0) {
    TraceF("Error Code is: %d \n", error);
    last_save_error_ = SaveError(path, error);
  }
  return false;
}

bool ProfileStore::StageAssignmentLabels(const std::filesystem::path& path, AtomicFileSet& files) {
  const std::string section = LabelSection();
  // Without a known language there is no section to write to; a nameless section would only
  // litter the file.
  if (path.empty() || section.empty()) return false;
  // One rewrite for all twelve keys: each rewrite of the file waits for the disk.
  const std::vector<IniKeyWrite> labels = LabelKeys(labels_);
  std::optional<std::vector<std::uint8_t>> bytes;
  errno = 0;
  int error = 0;
  std::error_code error_code;
  if (std::filesystem::is_regular_file(path, error_code) && CheckIniFile(path) == IniFileState::kUnreadable) {
    // Never written onto its own damage (a copy was kept when it was read): a clean file with
    // the language and the labels takes its place.
    const std::vector<IniKeyWrite> language{{"Lan", language_}};
    bytes = ComposePrivateProfileKeysOnto(
        section, labels, ComposePrivateProfileKeysOnto(kSkinsSection, language, std::nullopt));
    if (files.Stage(path, *bytes, &error)) return true;
  } else if (ComposePrivateProfileKeys(section, labels, path, bytes) &&
             (!bytes || files.Stage(path, *bytes, &error))) {
    return true;
  }
  if (error == 0) error = errno;
  TraceF("Error Code is: %d \n", error);
  last_save_error_ = SaveError(path, error);
  return false;
}

bool ProfileStore::SaveProfileFiles() {
  last_save_error_.clear();
  settings_file_ = SettingsFileOf(current_index_);
  profile_ini_ = ProfileIniOf(current_index_);
  // Both files are written out first and renamed together, so neither a failure nor a crash
  // pairs new settings with old labels (or the reverse), but for the moment between the two
  // renames.
  AtomicFileSet files;
  bool ok = true;
  if (!FileExists(settings_file_)) {
    Trace(kMissingFileTrace);
    last_save_error_ = SaveError(settings_file_, ENOENT);
    ok = false;
  } else {
    const auto bytes = SettingsFileBytes(*live_);
    int error = 0;
    if (!SameFileContent(settings_file_, bytes) && !files.Stage(settings_file_, bytes, &error)) {
      TraceF("Error Code is: %d \n", error);
      last_save_error_ = SaveError(settings_file_, error);
      ok = false;
    }
  }
  ok = StageAssignmentLabels(profile_ini_, files) && ok;
  // Both files or neither: a file that could not be staged leaves the other one old too (the
  // set's temporaries go with it), so settings and labels never disagree after a restart.
  if (!ok) return false;
  int error = 0;
  if (!files.Commit(&error)) {
    TraceF("Error Code is: %d \n", error);
    last_save_error_ = SaveError(settings_file_, error);
    return false;
  }
  if (ok) TraceSettingsWritten();
  return ok;
}

void ProfileStore::ReadLanguageCode() {
  language_ = Read(kSkinsSection, "Lan", profile_ini_);
  if (language_ != kLanguageChs && language_ != kLanguageCht && language_ != kLanguageEn &&
      language_ != kLanguageDe) {
    TraceF("Language code \"%s\" unknown: English is used\n", language_.c_str());
    language_ = kLanguageEn;
  }
}

}  // namespace qm
