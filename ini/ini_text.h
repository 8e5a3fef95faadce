#pragma once
// The text layer under the private-profile functions: file encodings, line splitting and the
// character counting of values. Internal to ini/ (and to tests, fuzz targets and benchmarks).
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

// Reads a file whole, or decodes it as well. nullopt when it cannot be read; error (if given)
// then holds errno: ENOENT for a missing file, EFBIG for a file above max_bytes, which is not
// read at all (a trace line names it).
std::optional<std::vector<uint8_t>> LoadBytes(const std::filesystem::path& file,
                                              std::uintmax_t max_bytes, int* error);
std::optional<IniText> Load(const std::filesystem::path& file, std::uintmax_t max_bytes,
                            int* error);

// True when text (as decoded) holds no control character other than tab, line feed, vertical
// tab, form feed and carriage return. Text in any 8-bit code page or in UTF-8 passes; the zero
// bytes of UTF-16 read without its byte-order mark, and binary data, do not.
bool IsText(std::string_view text);

// How much reading this process has done, for tests and benchmarks that bound an operation's
// reads by counting them: files loaded (every Load or LoadBytes call) and lines parsed (every
// line a LineCursor returned).
struct ReadCounts {
  uint64_t files = 0;
  uint64_t lines = 0;
};
ReadCounts Counts();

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
  ~LineCursor();
  LineCursor(const LineCursor&) = delete;
  LineCursor& operator=(const LineCursor&) = delete;
  bool Next(Line& line);

 private:
  std::string_view text_;
  size_t pos_ = 0;
  uint64_t lines_ = 0;  // added to Counts().lines at the end
};

// Blanks are space, tab, CR, vertical tab and form feed.
bool IsBlank(char c);
std::string_view TrimBlanks(std::string_view text);

// Section and key names compare ASCII letters without case and a CR or LF as a space (as
// CleanName writes them); other bytes (Chinese macro names) must match exactly.
bool NamesEqual(std::string_view a, std::string_view b);
size_t NameHash(std::string_view name);  // equal names hash alike

// A name as the caller gives it, in the form the file holds it: one line, no outer blanks.
std::string CleanName(std::string_view name);

// A value as a read returns it from a key line's trimmed value: one pair of enclosing quotes
// ('...' or "...") taken off.
std::string_view StripQuotes(std::string_view value);

// text with every CR and LF turned into a space, so a written name or value stays on its line.
std::string OneLine(std::string_view text);

// The longest prefix of text with at most max_units UTF-16 code units that ends on a whole
// UTF-8 sequence (a 4-byte sequence counts 2; a stray byte counts 1).
std::string_view CutToUnits(std::string_view text, size_t max_units);

}  // namespace qm::ini_text
