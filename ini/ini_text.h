#pragma once
// The text layer under the private-profile functions: file encodings, line splitting and the
// character counting of values. Internal to ini/ (and its tests and fuzz target).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::ini_text {

enum class Encoding { kUtf8, kUtf8Bom, kUtf16Le, kUtf16Be };

// A file's text in UTF-8 with its encoding and line-break style. UTF-16 files are held as
// WTF-8 (an unpaired surrogate becomes a 3-byte sequence), so every line that is not edited
// goes back byte for byte.
struct IniText {
  Encoding encoding = Encoding::kUtf8;  // new files: UTF-8 without BOM
  std::string text;
  std::string eol = "\n";  // the file's first line break; new files use "\n"
};

IniText Decode(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> Encode(std::string_view text, Encoding encoding);

// Reads and decodes a file. nullopt when it cannot be read; error (if given) then holds errno,
// ENOENT for a missing file.
std::optional<IniText> Load(const std::filesystem::path& file, int* error);

enum class LineKind { kOther, kSection, kKey };

// One line: content [begin, end), line break [end, next). name is the section name between the
// brackets or the key before the first '=', value what follows the '=', all without outer blanks.
// Comment lines (';'), blank lines and lines without '=' are kOther.
struct Line {
  size_t begin = 0;
  size_t end = 0;
  size_t next = 0;
  LineKind kind = LineKind::kOther;
  std::string_view name;
  std::string_view value;
};

class LineCursor {
 public:
  explicit LineCursor(std::string_view text) : text_(text) {}
  bool Next(Line& line);

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

// Blanks are space, tab, CR, vertical tab and form feed.
std::string_view TrimBlanks(std::string_view text);

// text with every CR and LF turned into a space, so a written name or value stays on its line.
std::string OneLine(std::string_view text);

// The longest prefix of text with at most max_units UTF-16 code units that ends on a whole
// UTF-8 sequence (a 4-byte sequence counts 2; a stray byte counts 1).
std::string_view CutToUnits(std::string_view text, size_t max_units);

}  // namespace qm::ini_text
