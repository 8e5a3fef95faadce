/*
 * Loads, decodes, parses and re-encodes ini text. A file is read only within a byte limit, and a
 * leading BOM picks UTF-8 or UTF-16, with the text always held as UTF-8. Encode writes it back in
 * the same encoding with its BOM. LineCursor walks the text one line at a time, marking each line
 * as a section header, a key or neither. The name helpers fold ASCII case and treat CR and LF as a
 * space, so lookups match such names alike. CutToUnits caps a value at a count of UTF-16 units.
 * Two process-wide counters record files loaded and lines parsed, and Counts reads them.
 */
#include "ini/ini_text.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <initializer_list>
#include <string>

#include "base/file_io.h"
#include "base/trace.h"

namespace qm::ini_text {
namespace {

// Relaxed atomics: in this file they are only added to and read as statistics, so no ordering with
// other memory is needed.
std::atomic<uint64_t> g_files_loaded{0};
std::atomic<uint64_t> g_lines_parsed{0};

// Folds one name byte for comparing and hashing: A-Z to lower case, and CR or LF to a space as
// OneLine does, so "Item\n1" and "item 1" match. Bytes above 0x7F stay as they are.
unsigned char FoldName(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return static_cast<unsigned char>(u + ('a' - 'A'));
  if (u == '\r' || u == '\n') return ' ';
  return u;
}

void TraceTooLarge(const std::filesystem::path& file, std::uintmax_t size, std::uintmax_t limit) {
  Trace("Ini file too large, read as empty and never rewritten: " + file.string() + " (" +
        std::to_string(size) + " bytes, limit " + std::to_string(limit) + ")");
}

// True for 10xxxxxx bytes, the continuation bytes of a UTF-8 sequence.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Length of the UTF-8 sequence at text[i]; a byte that starts no complete sequence counts 1.
size_t SequenceLength(std::string_view text, size_t i) {
  unsigned char lead = static_cast<unsigned char>(text[i]);
  // The lead byte sets the expected length. C0, C1, F5 to FF and stray continuation bytes count as
  // one byte.
  size_t length = lead < 0x80                      ? 1
                  : (lead >= 0xC2 && lead <= 0xDF) ? 2
                  : (lead >= 0xE0 && lead <= 0xEF) ? 3
                  : (lead >= 0xF0 && lead <= 0xF4) ? 4
                                                   : 1;
  // A sequence cut off by the end of the text, or with a non-continuation byte inside it, counts
  // as 1. Callers then step a single byte and never read past the end: E5 41 gives 1.
  if (i + length > text.size()) return 1;
  for (size_t k = 1; k < length; ++k) {
    if (!IsContinuation(text[i + k])) return 1;
  }
  return length;
}

// Writes code as 1 to 4 UTF-8 bytes, chosen by its range. 0xE9 gives C3 A9.
void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// Converts the UTF-16 units from start onward, joining a high surrogate with a low one that
// follows it. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
std::string Utf16ToUtf8(const std::vector<uint8_t>& bytes, size_t start, bool little_endian) {
  std::string out;
  out.reserve(bytes.size());
  auto unit = [&](size_t i) -> uint32_t {
    return little_endian ? bytes[i] | (bytes[i + 1] << 8) : (bytes[i] << 8) | bytes[i + 1];
  };
  // An odd last byte is no character and is dropped.
  for (size_t i = start; i + 1 < bytes.size(); i += 2) {
    uint32_t code = unit(i);
    // The i + 3 test makes sure both bytes of the second unit exist. A high surrogate in the last
    // unit stays unpaired.
    if (code >= 0xD800 && code <= 0xDBFF && i + 3 < bytes.size()) {
      uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        // Skips the low unit as well. The loop's own step moves past the high unit.
        i += 2;
      }
    }
    AppendUtf8(out, code);  // an unpaired surrogate keeps its own 3-byte form
  }
  return out;
}

void AppendUnit(std::vector<uint8_t>& out, uint32_t unit, bool little_endian) {
  uint8_t low = static_cast<uint8_t>(unit & 0xFF);
  uint8_t high = static_cast<uint8_t>(unit >> 8);
  out.push_back(little_endian ? low : high);
  out.push_back(little_endian ? high : low);
}

// Decodes each sequence that SequenceLength accepts. A lone invalid byte becomes U+FFFD, and a
// code above 0xFFFF becomes a surrogate pair.
void AppendUtf16(std::vector<uint8_t>& out, std::string_view text, bool little_endian) {
  out.reserve(out.size() + text.size() * 2);
  for (size_t i = 0; i < text.size();) {
    size_t length = SequenceLength(text, i);
    const auto* b = reinterpret_cast<const unsigned char*>(text.data() + i);
    uint32_t code = 0;
    switch (length) {
      case 1: code = b[0] < 0x80 ? b[0] : 0xFFFD; break;
      case 2: code = ((b[0] & 0x1Fu) << 6) | (b[1] & 0x3Fu); break;
      case 3: code = ((b[0] & 0x0Fu) << 12) | ((b[1] & 0x3Fu) << 6) | (b[2] & 0x3Fu); break;
      default:
        code = ((b[0] & 0x07u) << 18) | ((b[1] & 0x3Fu) << 12) | ((b[2] & 0x3Fu) << 6) |
               (b[3] & 0x3Fu);
        // F4 followed by continuation bytes can still exceed the Unicode range: F4 90 80 80 gives
        // 0x110000, which has no UTF-16 form.
        if (code > 0x10FFFF) code = 0xFFFD;
        break;
    }
    if (code >= 0x10000) {
      AppendUnit(out, 0xD800 + ((code - 0x10000) >> 10), little_endian);
      AppendUnit(out, 0xDC00 + ((code - 0x10000) & 0x3FF), little_endian);
    } else {
      AppendUnit(out, code, little_endian);
    }
    i += length;
  }
}

}  // namespace

// The BOM sets the encoding and is dropped from text. With no BOM the bytes are taken as they are
// and encoding keeps its default. eol becomes CRLF only when the first '\n' has '\r' before it.
IniText Decode(const std::vector<uint8_t>& bytes) {
  IniText ini;
  auto starts_with = [&](std::initializer_list<uint8_t> bom) {
    return bytes.size() >= bom.size() && std::equal(bom.begin(), bom.end(), bytes.begin());
  };
  if (starts_with({0xEF, 0xBB, 0xBF})) {
    ini.encoding = Encoding::kUtf8Bom;
    ini.text.assign(bytes.begin() + 3, bytes.end());
  } else if (starts_with({0xFF, 0xFE})) {
    ini.encoding = Encoding::kUtf16Le;
    ini.text = Utf16ToUtf8(bytes, 2, true);
  } else if (starts_with({0xFE, 0xFF})) {
    ini.encoding = Encoding::kUtf16Be;
    ini.text = Utf16ToUtf8(bytes, 2, false);
  } else {
    ini.text.assign(bytes.begin(), bytes.end());
  }
  size_t newline = ini.text.find('\n');
  if (newline != std::string::npos && newline > 0 && ini.text[newline - 1] == '\r') {
    ini.eol = "\r\n";
  }
  return ini;
}

// Reverses Decode for the given encoding. UTF-8 is copied as it is, with EF BB BF in front for
// kUtf8Bom. UTF-16 starts with FEFF in the chosen byte order, so Decode reads it back as the same
// encoding.
std::vector<uint8_t> Encode(std::string_view text, Encoding encoding) {
  std::vector<uint8_t> out;
  switch (encoding) {
    case Encoding::kUtf8:
    case Encoding::kUtf8Bom: {
      size_t bom = encoding == Encoding::kUtf8Bom ? 3 : 0;
      out.resize(bom + text.size());
      static constexpr uint8_t kBom[] = {0xEF, 0xBB, 0xBF};
      std::copy_n(kBom, bom, out.begin());
      std::copy(text.begin(), text.end(), out.begin() + static_cast<ptrdiff_t>(bom));
      break;
    }
    case Encoding::kUtf16Le:
      AppendUnit(out, 0xFEFF, true);
      AppendUtf16(out, text, true);
      break;
    case Encoding::kUtf16Be:
      AppendUnit(out, 0xFEFF, false);
      AppendUtf16(out, text, false);
      break;
  }
  return out;
}

std::optional<std::vector<uint8_t>> LoadBytes(const std::filesystem::path& file,
                                              std::uintmax_t max_bytes, int* error) {
  // Each call counts as a loaded file, even one that fails.
  g_files_loaded.fetch_add(1, std::memory_order_relaxed);
  auto too_large = [&](std::uintmax_t size) -> std::optional<std::vector<uint8_t>> {
    TraceTooLarge(file, size, max_bytes);
    if (error) *error = EFBIG;
    return std::nullopt;
  };
  // The size is checked before the read, so a huge file costs neither the time nor the memory.
  std::error_code size_error;
  // If the size cannot be read, this check is skipped and the read below decides.
  const std::uintmax_t size = std::filesystem::file_size(file, size_error);
  // Over the limit gives nullopt, with *error set to EFBIG when error is not null, and a trace
  // line.
  if (!size_error && size > max_bytes) return too_large(size);
  std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(file, error);
  if (bytes && bytes->size() > max_bytes) return too_large(bytes->size());  // it grew meanwhile
  return bytes;
}

// Nullopt when the file could not be read or is over max_bytes; otherwise its decoded text.
std::optional<IniText> Load(const std::filesystem::path& file, std::uintmax_t max_bytes,
                            int* error) {
  std::optional<std::vector<uint8_t>> bytes = LoadBytes(file, max_bytes, error);
  if (!bytes) return std::nullopt;
  return Decode(*bytes);
}

// False when text holds DEL or a control byte other than a blank or '\n'. Bytes from 0x80 up pass,
// so UTF-8 is accepted.
bool IsText(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return (u < 0x20 && !IsBlank(c) && c != '\n') || u == 0x7F;
  });
}

// The two counts are loaded one after the other, so while other threads load files they may not
// come from the same moment.
ReadCounts Counts() {
  return {g_files_loaded.load(std::memory_order_relaxed),
          g_lines_parsed.load(std::memory_order_relaxed)};
}

// Lines are counted in the cursor and added to the global count once, when the cursor is
// destroyed.
LineCursor::~LineCursor() { g_lines_parsed.fetch_add(lines_, std::memory_order_relaxed); }

bool LineCursor::Next(Line& line) {
  if (pos_ >= text_.size()) return false;
  ++lines_;
  line = Line{};
  line.begin = pos_;
  size_t newline = text_.find('\n', pos_);
  if (newline == std::string_view::npos) {
    line.end = line.next = text_.size();
  } else {
    line.end = newline;
    line.next = newline + 1;
    if (line.end > line.begin && text_[line.end - 1] == '\r') --line.end;
  }
  pos_ = line.next;

  std::string_view content = TrimBlanks(text_.substr(line.begin, line.end - line.begin));
  if (content.empty() || content.front() == ';') return true;
  // A '[' line with no ']' falls through and can still be a key: "[a=b" reads as key "[a" with
  // value "b".
  if (content.front() == '[') {
    // The name runs to the last ']', so a name holding ']' reads back as written.
    size_t close = content.rfind(']');
    if (close != std::string_view::npos && close > 0) {
      line.kind = LineKind::kSection;
      line.name = TrimBlanks(content.substr(1, close - 1));
      return true;
    }
  }
  // The first '=' splits the line, so a value may hold '=': "k = a=b" gives key "k" and value
  // "a=b". A line with no '=' keeps the kind that Line{} gives.
  size_t equals = content.find('=');
  if (equals != std::string_view::npos) {
    line.kind = LineKind::kKey;
    line.name = TrimBlanks(content.substr(0, equals));
    line.value = TrimBlanks(content.substr(equals + 1));
  }
  return true;
}

// Space, tab, CR, VT and FF. LF is not a blank, since it ends lines.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Equal when the lengths match and every byte matches after FoldName, so only ASCII letters fold:
// "Item1" equals "ITEM1".
bool NamesEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldName(a[i]) != FoldName(b[i])) return false;
  }
  return true;
}

// Hashes the folded bytes, so any two names that NamesEqual accepts hash alike, as a hash table
// keyed by these names needs.
size_t NameHash(std::string_view name) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a over the folded bytes
  for (char c : name) {
    hash ^= FoldName(c);
    hash *= 1099511628211ull;
  }
  return static_cast<size_t>(hash);
}

// CR and LF become spaces before the outer blanks are cut, so "\n key \r" becomes "key".
std::string CleanName(std::string_view name) { return std::string(TrimBlanks(OneLine(name))); }

// Removes one pair of matching outer quotes, double or single. "'a\"" stays as it is, and a lone
// quote is kept because two characters are needed.
std::string_view StripQuotes(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Returns a view into text, valid only while text's storage is.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string OneLine(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

// Keeps the longest prefix of whole sequences whose UTF-16 length fits max_units. A 4-byte
// sequence costs two units and every other sequence or invalid byte costs one. With max 3, a
// 4-byte sequence followed by "ab" keeps the sequence and "a", 5 bytes.
std::string_view CutToUnits(std::string_view text, size_t max_units) {
  if (text.size() <= max_units) return text;  // never more units than bytes
  size_t units = 0;
  size_t i = 0;
  while (i < text.size()) {
    size_t length = SequenceLength(text, i);
    size_t cost = length == 4 ? 2 : 1;
    // Stops before the first sequence that would overflow, so a surrogate pair is never split.
    if (units + cost > max_units) break;
    units += cost;
    i += length;
  }
  return text.substr(0, i);
}

}  // namespace qm::ini_text
