#include "store/profile_store.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "base/file_io.h"
#include "base/program_folder.h"
#include "base/trace.h"
#include "ini/private_profile.h"
#include "macro/macro_compiler.h"
#include "catalogue/text_catalogue.h"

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

bool SameFileContent(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::vector<std::uint8_t> old(bytes.size() + 1);
  size_t read = std::fread(old.data(), 1, old.size(), file);
  std::fclose(file);
  return read == bytes.size() && std::equal(bytes.begin(), bytes.end(), old.begin());
}

}  // namespace

long LeadingInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (value > (LONG_MAX - 9) / 10) {
      value = LONG_MAX;
      break;
    }
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

bool WriteSettingsFile(const std::filesystem::path& path, const ProfileSettings& record) {
  std::uint8_t bytes[kSettingsFileSize];
  bytes[0] = 1;  // FirstRunFlag
  std::memcpy(bytes + 1, &record, kProfileSettingsSize);
  int error = 0;
  // A file that already holds these bytes is left alone: an apply that changed nothing costs no
  // disk flush.
  if (!SameFileContent(path, bytes) && !WriteFileAtomic(path, bytes, &error)) {
    TraceF("Error Code is: %d \n", error);
    return false;
  }
  TraceF("Data num:%d BYTE -%d BYTE\n Struct size:%d BYTE", 1, static_cast<int>(kProfileSettingsSize),
         static_cast<int>(kProfileSettingsSize));
  return true;
}

ProfileStore::ProfileStore(ProfileSettings& live) : live_(&live) {}

std::filesystem::path ProfileStore::SettingsFileOf(int slot) {
  return ProgramFile("config" + std::to_string(slot) + ".bin");
}

std::filesystem::path ProfileStore::ProfileIniOf(int slot) {
  return ProgramFile("str" + std::to_string(slot) + ".ini");
}

std::string ProfileStore::LabelSection() { return CatalogueText(kSlotLabelSection); }

void ProfileStore::ResolveSharedPaths() {
  MacroLibraryPath = ProgramFile("record.ini");
  ProfileListPath = ProgramFile("str.ini");
}

void ProfileStore::ReadSettingsFile(const char* missing_text) {
  if (SettingsFilePath.empty() || !FileExists(SettingsFilePath)) {
    Trace(missing_text);
    return;
  }
  std::FILE* file = std::fopen(SettingsFilePath.c_str(), "rb");
  if (file == nullptr) {
    // Present but unreadable: the record stays as it was.
    TraceF("Error Code is: %d \n", errno);
    return;
  }
  std::uint8_t flag = 0;
  if (std::fread(&flag, 1, 1, file) == 1) FirstRunFlag = flag;
  // Read into a copy first: a shorter file changes only the bytes it holds.
  std::uint8_t body[kProfileSettingsSize];
  size_t read = std::fread(body, 1, sizeof body, file);
  std::fclose(file);
  std::memcpy(live_, body, read);
  TraceF("Program First Run Flag:%d\nRead Size is: %d", FirstRunFlag, static_cast<int>(read));
}

void ProfileStore::LoadCurrentProfile() {
  ResolveSharedPaths();
  if (LoadDefaultsFlag == 1) {
    SettingsFilePath = ProgramFile("config.bin");
    ProfileIniPath = ProfileListPath;
  } else {
    const std::string current = Read(kListSection, "CurProfileName", ProfileListPath);
    const long count = LeadingInteger(Read(kListSection, "ItemCount", ProfileListPath));
    if (count == 0 || count > kMaxProfiles) {
      // No usable list (a first start): nothing is loaded, nothing compiled.
      SettingsFilePath.clear();
      ProfileIniPath.clear();
      return;
    }
    for (int i = 0; i < count; ++i) {  // a negative count examines no names
      if (Read(kListSection, ItemKey(i), ProfileListPath) == current)
        CurrentProfileIndex = static_cast<std::uint8_t>(i);
    }
    SettingsFilePath = SettingsFileOf(CurrentProfileIndex);
    ProfileIniPath = ProfileIniOf(CurrentProfileIndex);
  }
  ReadSettingsFile(kMissingFileTrace);
  // The start-up profile's macros always come from the library, not from the settings file.
  CompileMacros(MacroLibraryPath, *live_);
}

void ProfileStore::LoadProfileSlot(int slot) {
  ResolveSharedPaths();
  SettingsFilePath = SettingsFileOf(slot);
  ProfileIniPath = ProfileIniOf(slot);
  ReadSettingsFile("Config file is not exist.");
}

bool ProfileStore::SaveCurrentProfile() {
  SettingsFilePath = SettingsFileOf(CurrentProfileIndex);
  ProfileIniPath = ProfileIniOf(CurrentProfileIndex);
  if (!FileExists(SettingsFilePath)) {
    Trace(kMissingFileTrace);
    return false;
  }
  return WriteSettingsFile(SettingsFilePath, *live_);
}

void ProfileStore::ReadProfileIni(const std::filesystem::path& path) {
  const std::string section = LabelSection();
  for (int k = 0; k < kButtonCount; ++k) AssignmentLabels[k] = Read(section, ItemKey(k + 1), path);
  RColor = Read(kSkinsSection, "RColor", path);
  GColor = Read(kSkinsSection, "GColor", path);
  BColor = Read(kSkinsSection, "BColor", path);
  SkinPath = Read(kSkinsSection, "Path", path);
  SensitivityXY = Read(kPointSection, "SensitivityX_Y", path);
  SensitivityYY = Read(kPointSection, "SensitivityY_Y", path);
  SensitivityY = Read(kPointSection, "Sensitivity_Y", path);
  MouseSpeedY = Read(kPointSection, "MouseSpeed_Y", path);
}

bool ProfileStore::WriteAssignmentLabels(const std::filesystem::path& path) {
  const std::string section = LabelSection();
  // Without a known language there is no section to write to; a nameless section would only
  // litter the file.
  if (path.empty() || section.empty()) return false;
  // One rewrite for all twelve keys: each rewrite of the file waits for the disk.
  std::vector<IniKeyWrite> labels;
  labels.reserve(kButtonCount);
  for (int k = 0; k < kButtonCount; ++k) labels.emplace_back(ItemKey(k + 1), AssignmentLabels[k]);
  return WritePrivateProfileKeys(section, labels, path);
}

bool ProfileStore::SaveProfileFiles() {
  bool saved = SaveCurrentProfile();
  bool labels = WriteAssignmentLabels(ProfileIniPath);
  return saved && labels;
}

void ProfileStore::ReadLanguageCode() { LanguageCode = Read(kSkinsSection, "Lan", ProfileIniPath); }

}  // namespace qm
