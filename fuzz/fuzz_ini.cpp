// Arbitrary bytes as an ini file: every section and key it holds is read, then keys are added,
// replaced and deleted, and every other value must read the same before and after each write.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ini/ini_text.h"
#include "ini/private_profile.h"

namespace {

using Entry = std::pair<std::string, std::string>;  // section, key
using Values = std::vector<std::pair<Entry, std::string>>;

constexpr char kDefault[] = "\x01<none>";

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "ini fuzz: %s\n", what);
    std::abort();
  }
}

// One file in a private temporary folder, removed when the process ends.
struct TempIni {
  TempIni() {
    std::filesystem::path root = std::filesystem::temp_directory_path();
    if (std::filesystem::is_directory("/dev/shm")) root = "/dev/shm";  // no disk syncs per run
    std::string pattern = (root / "qm-fuzz-ini-XXXXXX").string();
    Check(::mkdtemp(pattern.data()) != nullptr, "no temporary folder");
    folder = pattern;
    file = folder / "fuzz.ini";
  }
  ~TempIni() {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
  }
  std::filesystem::path folder;
  std::filesystem::path file;
};

const std::filesystem::path& IniFile() {
  static const TempIni ini;
  return ini.file;
}

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto fold = [](char c) {
      if (c >= 'A' && c <= 'Z') return static_cast<char>(c + 32);
      return (c == '\r' || c == '\n') ? ' ' : c;
    };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

// Every entry of the first few sections with its current value.
Values ReadAll(const std::filesystem::path& file) {
  Values values;
  std::vector<std::string> sections = qm::GetPrivateProfileSectionNames(file);
  if (sections.size() > 8) sections.resize(8);
  for (const std::string& section : sections) {
    std::vector<std::string> keys = qm::GetPrivateProfileKeys(section, file);
    if (keys.size() > 8) keys.resize(8);
    for (const std::string& key : keys) {
      std::string value = qm::GetPrivateProfileString(section, key, kDefault, file);
      Check(value != kDefault, "a listed key does not read");
      Check(qm::ini_text::CutToUnits(value, qm::kIniValueMaxChars).size() == value.size(),
            "value longer than 1023 characters");
      values.push_back({{section, key}, value});
    }
  }
  return values;
}

// The values of before, except those of the entry just written, must read the same.
void ExpectUnchanged(const Values& before, const Entry& written,
                     const std::filesystem::path& file) {
  for (const auto& [entry, value] : before) {
    if (SameName(entry.first, written.first) && SameName(entry.second, written.second)) continue;
    Check(qm::GetPrivateProfileString(entry.first, entry.second, kDefault, file) == value,
          "a write changed another value");
  }
}

// A value that reads back exactly as written: no outer blanks, no quotes, no line breaks, no ']'
// (which could turn a line whose key starts with '[' into a section header).
std::string CleanValue(const uint8_t* data, size_t size) {
  static const char kAlphabet[] = "abcXYZ019_-+*/.,:;=#!?()&%$";
  std::string value = "v";
  for (size_t i = 0; i < size && i < 24; ++i) {
    value += kAlphabet[data[i] % (sizeof kAlphabet - 1)];
    if (data[i] > 0xF0) value += "\xE5\xAE\x8F";     // a Chinese character
    if (data[i] == 0xF0) value += "\xF0\x9F\x98\x80";  // two UTF-16 units
  }
  return value;
}

void WriteAndCheck(const Entry& entry, const std::string& value,
                   const std::filesystem::path& file) {
  Values before = ReadAll(file);
  Check(qm::WritePrivateProfileString(entry.first, entry.second, value, file), "write failed");
  Check(qm::GetPrivateProfileString(entry.first, entry.second, kDefault, file) == value,
        "written value does not read back");
  ExpectUnchanged(before, entry, file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path& file = IniFile();
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  // The names the program itself reads, whatever the file holds.
  qm::GetPrivateProfileString("Profile", "ItemCount", "", file);
  qm::GetPrivateProfileString("MacroName", "0", "", file);
  qm::GetPrivateProfileString("Setting-CHS", "Item1", "", file);

  Values values = ReadAll(file);
  const std::string value = CleanValue(data, size);

  // A new key in a new section.
  const Entry fresh{"fuzz section \xE5\xAE\x8F", "NewKey"};
  bool fresh_exists = false;
  for (const auto& [entry, unused] : values) fresh_exists |= SameName(entry.first, fresh.first);
  if (!fresh_exists) WriteAndCheck(fresh, value, file);

  if (!values.empty()) {
    // A new key in the first section, then a new value for its first key.
    const std::string& section = values.front().first.first;
    WriteAndCheck({section, "fuzz~key"}, value, file);
    WriteAndCheck(values.front().first, value + "2", file);

    // Deleting that key, then its whole section.
    Values before = ReadAll(file);
    Check(qm::WritePrivateProfileString(section, "fuzz~key", std::nullopt, file), "delete key");
    Check(qm::GetPrivateProfileString(section, "fuzz~key", kDefault, file) == kDefault,
          "deleted key still reads");
    ExpectUnchanged(before, {section, "fuzz~key"}, file);
    Check(qm::WritePrivateProfileString(section, std::nullopt, std::nullopt, file),
          "delete section");
    for (const auto& [entry, unused] : before) {
      if (SameName(entry.first, section)) {
        Check(qm::GetPrivateProfileString(entry.first, entry.second, kDefault, file) == kDefault,
              "key of a deleted section still reads");
      }
    }
  }
  return 0;
}
