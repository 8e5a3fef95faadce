#pragma once
// Ini files with the private-profile semantics the store files were designed around:
// section and key names compare case-insensitively; a missing key reads as the default;
// values are cut to 1023 characters; leading/trailing blanks and one pair of enclosing quotes
// are trimmed on read; writing a key replaces it in place or appends it at the end of its
// section; a new section goes at the end of the file; a null key deletes the section, a null
// value deletes the key; the first write creates the file. Every call re-reads the file.
// Files are read as UTF-8 (with or without BOM) or UTF-16LE with BOM and written back in their
// own encoding; new files are UTF-8. Rewrites are atomic. All strings are UTF-8.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// Longest value a read returns, in characters (UTF-16 code units, as the store's readers count).
inline constexpr size_t kIniValueMaxChars = 1023;

// Reads [section] key. Missing file, section or key: returns def (also cut to 1023 characters).
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view def, const std::filesystem::path& file);

// Writes [section] key=value. key == nullopt deletes the whole section; value == nullopt deletes
// the key. Returns false when the file cannot be written (the old file is then unchanged).
bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value,
                               const std::filesystem::path& file);

// Names of all sections / of all keys of one section, in file order (for diagnostics and tools).
std::vector<std::string> GetPrivateProfileSectionNames(const std::filesystem::path& file);
std::vector<std::string> GetPrivateProfileKeys(std::string_view section,
                                               const std::filesystem::path& file);

}  // namespace qm
