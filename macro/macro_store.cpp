#include "macro/macro_store.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/data_folder.h"
#include "base/profile_file_names.h"
#include "ini/private_profile.h"
#include "macro/macro_lines.h"

namespace qm {
namespace {

constexpr std::string_view kItemPrefix = "Item";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Section and key names compare ASCII letters without case, as the ini module does.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return lower(x) == lower(y);
  });
}

// Characters as the ini module counts them: UTF-16 code units.
size_t Utf16Units(std::string_view text) {
  size_t units = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++units;  // a lead or single byte
    if (c >= 0xF0) ++units;           // a 4-byte sequence is a surrogate pair
  }
  return units;
}

// The index n of a key spelled "<prefix><n>" (n decimal, no leading zeros), if it is one.
std::optional<long long> IndexedKey(std::string_view key, std::string_view prefix) {
  if (key.size() <= prefix.size() ||
      !EqualIgnoringAsciiCase(key.substr(0, prefix.size()), prefix)) {
    return std::nullopt;
  }
  std::string_view digits = key.substr(prefix.size());
  if (digits.size() > 10 || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
  long long value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Entries "<prefix>0".."<prefix><count-1>"; missing ones inside the count read as empty, those
// after the last key present are left out.
std::vector<std::string> ReadEntries(const IniSnapshot& store, std::string_view section,
                                     std::string_view prefix, int count) {
  std::vector<std::string> entries;
  std::vector<IndexedEntry> present = IndexedEntries(store, section, prefix);
  long long size = std::min<long long>(count, kMaxStoreEntries);
  if (present.empty() || size <= 0) return entries;
  entries.resize(static_cast<size_t>(std::min(size, present.back().index + 1)));
  for (IndexedEntry& entry : present) {
    if (entry.index >= static_cast<long long>(entries.size())) break;
    entries[static_cast<size_t>(entry.index)] = std::move(entry.value);
  }
  return entries;
}

bool DeleteSection(const std::filesystem::path& store, std::string_view section) {
  return WritePrivateProfileString(section, std::nullopt, std::nullopt, store);
}

// The keys of the name list: "MacroCount" first, then "0".."n-1" ("0" empty for no names).
std::vector<IniKeyWrite> NameListKeys(std::span<const std::string> names) {
  std::vector<IniKeyWrite> keys;
  keys.reserve(names.size() + 1);
  keys.emplace_back(kMacroCountKey, std::to_string(names.size()));
  if (names.empty()) keys.emplace_back("0", "");
  for (size_t i = 0; i < names.size(); ++i) keys.emplace_back(std::to_string(i), names[i]);
  return keys;
}

// The keys of a macro's section; none for a macro without lines unless it keeps its section.
std::vector<IniKeyWrite> SectionKeys(const MacroRecord& macro, EmptyMacro empty) {
  std::vector<IniKeyWrite> keys;
  if (macro.lines.empty() && empty == EmptyMacro::kNoSection) return keys;
  keys.reserve(macro.lines.size() + 3);
  keys.emplace_back(kDelayStatusKey, macro.record_delays ? "1" : "0");
  keys.emplace_back(kLoopTimesKey, macro.loop_text);
  keys.emplace_back(kItemCountKey, std::to_string(macro.lines.size()));
  for (size_t i = 0; i < macro.lines.size(); ++i) {
    keys.emplace_back(MacroItemKey(static_cast<long long>(i)), macro.lines[i]);
  }
  return keys;
}

}  // namespace

std::filesystem::path MacroStorePath() { return DataFile(kMacroStoreName); }

std::string MacroItemKey(long long index) {
  return std::string(kItemPrefix) + std::to_string(index);
}

std::vector<IndexedEntry> IndexedEntries(const IniSnapshot& store, std::string_view section,
                                         std::string_view prefix) {
  std::vector<IndexedEntry> entries;
  for (const IniSnapshot::Entry& entry : store.Entries(section)) {
    if (std::optional<long long> index = IndexedKey(entry.name, prefix)) {
      entries.push_back({*index, std::string(entry.value)});
    }
  }
  // The writers put keys in order, so sorting is rarely needed. Only the first key of each name
  // is listed, so no index repeats.
  auto by_index = [](const IndexedEntry& a, const IndexedEntry& b) { return a.index < b.index; };
  if (!std::is_sorted(entries.begin(), entries.end(), by_index)) {
    std::sort(entries.begin(), entries.end(), by_index);
  }
  return entries;
}

bool RecordDelaysAfterRead(int delay_status, bool current) {
  if (delay_status == 1) return true;
  if (delay_status == 0) return false;
  return current;
}

MacroNameError CheckMacroName(std::string_view name, std::span<const std::string> others) {
  if (name.empty()) return MacroNameError::kEmpty;
  if (name.find_first_of("[]=\r\n") != std::string_view::npos) {
    return MacroNameError::kForbiddenCharacter;
  }
  if (IsBlank(name.front()) || IsBlank(name.back())) return MacroNameError::kSurroundingBlanks;
  if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') &&
      name.back() == name.front()) {
    return MacroNameError::kQuoted;
  }
  if (Utf16Units(name) > kIniValueMaxChars) return MacroNameError::kTooLong;
  if (EqualIgnoringAsciiCase(name, kMacroNameSection)) return MacroNameError::kReserved;
  for (const std::string& other : others) {
    if (EqualIgnoringAsciiCase(name, other)) return MacroNameError::kDuplicate;
  }
  return MacroNameError::kNone;
}

MacroNameError CheckMacroNames(std::span<const std::string> names) {
  for (size_t i = 0; i < names.size(); ++i) {
    MacroNameError error = CheckMacroName(names[i], names.subspan(0, i));
    if (error != MacroNameError::kNone) return error;
  }
  return MacroNameError::kNone;
}

bool SameMacroSection(std::string_view a, std::string_view b) {
  return EqualIgnoringAsciiCase(a, b);
}

std::vector<std::string> ReadMacroNames(const std::filesystem::path& store) {
  return ReadMacroNames(IniSnapshot::Read(store));
}

std::vector<std::string> ReadMacroNames(const IniSnapshot& store) {
  // A missing file reads as empty: no count, no macros.
  int count = ReadLeadingInt(store.Get(kMacroNameSection, kMacroCountKey));
  return ReadEntries(store, kMacroNameSection, "", count);
}

MacroSection ReadMacroSection(const std::filesystem::path& store, std::string_view name) {
  return ReadMacroSection(IniSnapshot::Read(store), name);
}

MacroSection ReadMacroSection(const IniSnapshot& store, std::string_view name) {
  MacroSection section;
  section.delay_status = ReadLeadingInt(store.Get(name, kDelayStatusKey));
  section.loop_text = store.Get(name, kLoopTimesKey);
  int count = ReadLeadingInt(store.Get(name, kItemCountKey));
  section.lines = ReadEntries(store, name, kItemPrefix, count);
  return section;
}

bool WriteMacroNames(const std::filesystem::path& store, std::span<const std::string> names) {
  if (CheckMacroNames(names) != MacroNameError::kNone) return false;
  // The section is written anew at the end of the file, in one rewrite.
  return ReplacePrivateProfileSection(kMacroNameSection, NameListKeys(names), store);
}

bool WriteMacroSection(const std::filesystem::path& store, const MacroRecord& macro,
                       EmptyMacro empty) {
  if (CheckMacroName(macro.name) != MacroNameError::kNone) return false;
  // Without keys this only deletes the section.
  return ReplacePrivateProfileSection(macro.name, SectionKeys(macro, empty), store);
}

bool DeleteMacroSection(const std::filesystem::path& store, std::string_view name) {
  if (CheckMacroName(name) != MacroNameError::kNone) return false;
  return DeleteSection(store, name);
}

std::optional<std::vector<uint8_t>> ComposeMacroStore(std::span<const MacroRecord> macros) {
  std::vector<std::string> names;
  names.reserve(macros.size());
  for (const MacroRecord& macro : macros) names.push_back(macro.name);
  if (CheckMacroNames(names) != MacroNameError::kNone) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes;
  for (const MacroRecord& macro : macros) {
    bytes = ComposePrivateProfileKeysOnto(macro.name, SectionKeys(macro, EmptyMacro::kNoSection),
                                          bytes);
  }
  return ComposePrivateProfileKeysOnto(kMacroNameSection, NameListKeys(names), bytes);
}

}  // namespace qm
