/*
 * Each TempFolder makes a unique folder under the system temporary folder with mkdtemp and deletes
 * it, with everything in it, on destruction. The free functions read and write whole files in
 * binary mode. Utf16LeFile builds the bytes of a UTF-16LE file with a BOM, and Bytes views a
 * string's bytes.
 */
#pragma once
// Test support shared by the test folders: a fresh folder under the system's temporary folder,
// removed with everything in it, and whole-file reads and writes.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm::test {

// A text's bytes, for the byte-writing functions.
inline std::span<const uint8_t> Bytes(const std::string& text) {
  // The span points into text, so it stays valid only while that string lives unchanged.
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-test-XXXXXX").string();
    // A constructor cannot return an error, so a failed mkdtemp aborts the test run.
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("cannot create a temporary folder");
      std::abort();
    }
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code error;
    // The error_code overload keeps the destructor from throwing.
    std::filesystem::remove_all(path_, error);
  }
  // Copying is deleted, so two objects can never both delete the same folder.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
  std::filesystem::path File(std::string_view name) const { return path_ / name; }

  // Names of everything in the folder, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives no set order, so names are sorted for stable comparisons.
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Binary mode avoids newline translation; a file that cannot be opened gives an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteText(const std::filesystem::path& file, std::string_view text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Bytes of a UTF-16LE file with BOM holding text.
inline std::string Utf16LeFile(std::u16string_view text) {
  // Starts with the byte-order mark FF FE.
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : text) {
    // Low byte first: u'A' (0x0041) adds 0x41, then 0x00.
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

}  // namespace qm::test
