/*
 * Copies the config*.bin and str*.ini files from the folder named by QM_PROGRAM_DIR into a fresh
 * temporary folder, points the program folder at it and builds the "EN" catalogue before each
 * test. TearDown points the program folder back and deletes the copy. The helpers read and write
 * whole files, build settings-file bytes, make records filled with one byte or reset to defaults,
 * and list leftover files. SameRecord compares two records byte for byte.
 */
#pragma once
// A temporary program folder holding a copy of the built store files, with the program folder
// and the catalogue pointed at it for the length of a test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/program_folder.h"
#include "config/profile_settings.h"
#include "catalogue/text_catalogue.h"

namespace qm::test {

class StoreFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* built = std::getenv("QM_PROGRAM_DIR");
    ASSERT_NE(built, nullptr) << "QM_PROGRAM_DIR is not set";
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-store-XXXXXX").string();
    // mkdtemp overwrites the trailing XXXXXX in place, so afterwards pattern holds the created
    // path; a failed ASSERT returns from SetUp at once.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    for (const auto& entry : std::filesystem::directory_iterator(built)) {
      std::string name = entry.path().filename().string();
      // rfind(prefix, 0) == 0 is a prefix test, so "config0.bin" and "str.ini" are copied but
      // "myconfig.bin" is not.
      bool store_file = (name.rfind("config", 0) == 0 && entry.path().extension() == ".bin") ||
                        (name.rfind("str", 0) == 0 && entry.path().extension() == ".ini");
      if (store_file) std::filesystem::copy_file(entry.path(), folder_ / name);
    }
    ASSERT_TRUE(std::filesystem::exists(folder_ / "config0.bin")) << "store files not built";
    // Saved before SetProgramFolder replaces it, so that TearDown can restore it.
    saved_folder_ = ProgramFolder();
    SetProgramFolder(folder_);
    // Runs after SetProgramFolder, so it sees the copied folder as the program folder.
    BuildCatalogue("EN");
  }

  void TearDown() override {
    SetProgramFolder(saved_folder_);
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::filesystem::remove_all(folder_, error);
  }

  std::filesystem::path File(const std::string& name) const { return folder_ / name; }

  static std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  static std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }

  // A settings file: flag byte, then the record.
  static std::vector<uint8_t> SettingsFileBytes(const ProfileSettings& record, uint8_t flag = 1) {
    // One flag byte followed by the raw bytes of the record, so the file is sizeof record plus one
    // bytes long.
    std::vector<uint8_t> bytes(1 + sizeof record);
    bytes[0] = flag;
    std::memcpy(bytes.data() + 1, &record, sizeof record);
    return bytes;
  }

  static ProfileSettings Filled(uint8_t value) {
    ProfileSettings record;
    // Sets every byte, padding included, so a memcmp in SameRecord sees only known bytes.
    std::memset(&record, value, sizeof record);
    return record;
  }

  static ProfileSettings Defaults() {
    ProfileSettings record{};
    ResetSettings(record);
    return record;
  }

  // Files in the folder other than the store's own (temporary leftovers of a rewrite).
  std::vector<std::string> StrayFiles() const {
    std::vector<std::string> stray;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      std::string name = entry.path().filename().string();
      // "config0.bin" is kept; "notes.txt" lacks both extensions and "config0.bin.tmp" has two
      // dots, so both count as stray.
      if (name.find(".bin") == std::string::npos && name.find(".ini") == std::string::npos)
        stray.push_back(name);
      else if (name.find('.') != name.rfind('.'))
        stray.push_back(name);
    }
    return stray;
  }

  std::filesystem::path folder_;
  std::filesystem::path saved_folder_;
};

inline bool SameRecord(const ProfileSettings& a, const ProfileSettings& b) {
  // memcmp compares padding too, which is why Filled sets every byte.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace qm::test
