#pragma once
// Ini files with the private-profile semantics the store files were designed around:
// section and key names compare case-insensitively; a missing key reads as the default;
// values are cut to 1023 characters; leading/trailing blanks and one pair of enclosing quotes
// are trimmed on read; writing a key replaces it in place or appends it at the end of its
// section; a new section goes at the end of the file; a null key deletes the section, a null
// value deletes the key; the first write creates the file. Every call re-reads the file
// (IniSnapshot reads it once for an operation that reads many keys).
// Files are read as UTF-8 (with or without BOM) or UTF-16 (LE or BE) with BOM and written back
// in their own encoding; new files are UTF-8 without BOM. Rewrites are atomic. All strings are
// UTF-8.
//
// Details callers may rely on:
// - Names compare with ASCII case folding; other characters (Chinese macro names) must match
//   exactly. Blanks around names are ignored. Only the first section of a name is read and
//   written to; deleting a section removes every section of that name.
// - "k=v" lines count as keys; comment lines (';'), blank lines and lines without '=' are
//   ignored on read and kept on rewrite, as is every line a write does not touch, byte for byte.
// - Line breaks: CRLF and LF both read; a rewrite keeps the file's style (that of its first line
//   break); new files use LF.
// - A value reads back as written: it is written verbatim unless a read would change it (outer
//   blanks, as in the label "Scroll ", or one pair of enclosing quotes), and then inside a pair
//   of double quotes, which the read takes off. A line break inside a name or value is written
//   as a space, so one call never produces more than one line.
// - A new key goes after the last entry of its section (before trailing blank and comment lines).
// - A write that would change nothing leaves the file untouched (a key that already reads as the
//   new value keeps its line as it is); a deletion never creates a file.
// - The folder of a new file must exist; it is never created.
// - A file larger than kIniFileMaxBytes is never read: reads give their defaults, writes fail
//   and leave it as it is, and each attempt writes a trace line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {

// Longest value a read returns, in characters (UTF-16 code units, as the store's readers count).
inline constexpr size_t kIniValueMaxChars = 1023;

// Largest file read, 4 MiB. The largest file the program writes is the macro store: twelve full
// recorded macros take about 20 KB, and the readers take at most 10000 entries of a list, which
// at the usual line length stays under 2.5 MB. Parsing 4 MiB takes some tens of milliseconds;
// the limit keeps a damaged or hostile file from holding the start-up or filling the memory.
inline constexpr std::uintmax_t kIniFileMaxBytes = std::uintmax_t{4} << 20;

// Reads [section] key. Missing file, section or key: returns def (also cut to 1023 characters).
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view def, const std::filesystem::path& file);

// Writes [section] key=value. key == nullopt deletes the whole section; value == nullopt deletes
// the key. Returns false, with errno set, when the file cannot be written or exists but cannot be
// read (EFBIG: above kIniFileMaxBytes); the old file is then unchanged.
bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value,
                               const std::filesystem::path& file);

// What a key line holds for value, so that a read gives value back: value on one line, inside
// double quotes when a read would change it ("Scroll " is written "\"Scroll \""). For tools that
// write ini text themselves.
std::string IniStoredValue(std::string_view value);

// One key of a batch write and its new value; a value of nullopt deletes the key.
using IniKeyWrite = std::pair<std::string, std::optional<std::string>>;

// Writes the entries into [section] in their order, with exactly the file a sequence of
// WritePrivateProfileString calls (one per entry) would leave, but with one read and at most
// one rewrite: a key written twice ends with its last value, a deleted key that a later entry
// writes again goes to the end of the section. Nothing is written when nothing changes.
// All or nothing: on false (the file exists but cannot be read, or the rewrite fails) the old
// file is unchanged, where a sequence of single calls may have left part of it written.
bool WritePrivateProfileKeys(std::string_view section, std::span<const IniKeyWrite> entries,
                             const std::filesystem::path& file);

// What WritePrivateProfileKeys would write, without writing: the file's new bytes in `bytes`, or
// nullopt there when the file would stay as it is. False (errno set) when the file exists but
// cannot be read. For callers that replace several files together (AtomicFileSet).
bool ComposePrivateProfileKeys(std::string_view section, std::span<const IniKeyWrite> entries,
                               const std::filesystem::path& file,
                               std::optional<std::vector<uint8_t>>& bytes);

// The same without any file: the bytes a file holding `base` (nullopt: a missing file) holds
// after the entries (nullopt only when `base` is nullopt and nothing was written). For composing
// a new file in place of one that cannot be read.
std::optional<std::vector<uint8_t>> ComposePrivateProfileKeysOnto(
    std::string_view section, std::span<const IniKeyWrite> entries,
    const std::optional<std::vector<uint8_t>>& base);

// Deletes every section of that name, then writes the entries as above, all in one rewrite: the
// same file as a section deletion followed by one call per entry, so the section is written
// anew at the end of the file. Without entries it only deletes the section.
bool ReplacePrivateProfileSection(std::string_view section, std::span<const IniKeyWrite> entries,
                                  const std::filesystem::path& file);

// Names of all sections / of all keys of one section, in file order (for diagnostics and tools).
std::vector<std::string> GetPrivateProfileSectionNames(const std::filesystem::path& file);
std::vector<std::string> GetPrivateProfileKeys(std::string_view section,
                                               const std::filesystem::path& file);

// Whether a file can be read as ini text at all, so a caller can fall back to defaults instead
// of showing what such a file reads as (mostly empty values).
enum class IniFileState {
  kText,        // read and decoded as text (an empty file too)
  kMissing,     // no such file
  kUnreadable,  // cannot be opened or read, larger than kIniFileMaxBytes, or not text: control
                // characters such as the zero bytes of UTF-16 without a byte-order mark, or
                // binary data
};
IniFileState CheckIniFile(const std::filesystem::path& file);

}  // namespace qm
