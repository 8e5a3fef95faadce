#include "ini/private_profile.h"

#include <algorithm>
#include <cerrno>
#include <span>
#include <utility>
#include <vector>

#include "base/file_io.h"
#include "ini/ini_snapshot.h"
#include "ini/ini_text.h"

namespace qm {
namespace {

using ini_text::CleanName;
using ini_text::IniText;
using ini_text::Line;
using ini_text::LineKind;
using ini_text::NamesEqual;
using ini_text::StripQuotes;

// Where a value of section/key sits in text, if anywhere. Only the first section of that name
// is searched, and its first key of that name counts.
std::optional<std::string_view> FindValue(std::string_view text, std::string_view section,
                                          std::string_view key) {
  ini_text::LineCursor cursor(text);
  Line line;
  bool in_section = false;
  bool seen_section = false;
  while (cursor.Next(line)) {
    if (line.kind == LineKind::kSection) {
      if (seen_section) return std::nullopt;
      in_section = NamesEqual(line.name, section);
      seen_section = in_section;
    } else if (in_section && line.kind == LineKind::kKey && NamesEqual(line.name, key)) {
      return line.value;
    }
  }
  return std::nullopt;
}

// The file's lines, to be cut and spliced by the writers.
std::vector<Line> AllLines(std::string_view text) {
  std::vector<Line> lines;
  lines.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  ini_text::LineCursor cursor(text);
  Line line;
  while (cursor.Next(line)) lines.push_back(line);
  return lines;
}

// Index of the first header of section, or lines.size().
size_t FindSection(const std::vector<Line>& lines, std::string_view section) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind == LineKind::kSection && NamesEqual(lines[i].name, section)) return i;
  }
  return lines.size();
}

// One past the last line of the section whose header is at index header.
size_t SectionEnd(const std::vector<Line>& lines, size_t header) {
  size_t i = header + 1;
  while (i < lines.size() && lines[i].kind != LineKind::kSection) ++i;
  return i;
}

std::string DeleteSections(std::string_view text, std::string_view section) {
  std::vector<Line> lines = AllLines(text);
  std::string out;
  out.reserve(text.size());
  size_t copied = 0;  // text before this offset is settled
  for (size_t i = 0; i < lines.size();) {
    if (lines[i].kind == LineKind::kSection && NamesEqual(lines[i].name, section)) {
      size_t end = SectionEnd(lines, i);
      out.append(text.substr(copied, lines[i].begin - copied));
      copied = end < lines.size() ? lines[end].begin : text.size();
      i = end;
    } else {
      ++i;
    }
  }
  out.append(text.substr(copied));
  return out;
}

std::string DeleteKey(std::string_view text, std::string_view section, std::string_view key) {
  std::vector<Line> lines = AllLines(text);
  size_t header = FindSection(lines, section);
  if (header == lines.size()) return std::string(text);
  size_t end = SectionEnd(lines, header);
  std::string out;
  out.reserve(text.size());
  size_t copied = 0;
  for (size_t i = header + 1; i < end; ++i) {
    if (lines[i].kind == LineKind::kKey && NamesEqual(lines[i].name, key)) {
      out.append(text.substr(copied, lines[i].begin - copied));
      copied = lines[i].next;
    }
  }
  out.append(text.substr(copied));
  return out;
}

std::string SetKey(std::string_view text, std::string_view section, std::string_view key,
                   std::string_view value, std::string_view eol) {
  const std::string stored = IniStoredValue(value);
  std::string entry = std::string(key) + "=" + stored;
  std::vector<Line> lines = AllLines(text);
  size_t header = FindSection(lines, section);
  std::string out;
  out.reserve(text.size() + entry.size() + section.size() + 8);
  if (header == lines.size()) {
    // New section at the end of the file.
    out.append(text);
    if (!out.empty() && out.back() != '\n') out.append(eol);
    out.append("[").append(section).append("]").append(eol);
    out.append(entry).append(eol);
    return out;
  }
  size_t end = SectionEnd(lines, header);
  size_t last = header;  // a new key goes after the section's last entry
  for (size_t i = header + 1; i < end; ++i) {
    const Line& line = lines[i];
    if (line.kind == LineKind::kKey && NamesEqual(line.name, key)) {
      // A key that already reads as the value keeps its line, however it is spelt.
      if (StripQuotes(line.value) == ini_text::OneLine(value)) return std::string(text);
      // Replace in place; the file's spelling of the key and the line ending stay.
      out.append(text.substr(0, line.begin));
      out.append(line.name).append("=").append(stored);
      out.append(text.substr(line.end));
      return out;
    }
    // Blank lines and comments at the end of a section usually belong to what follows.
    std::string_view content = ini_text::TrimBlanks(text.substr(line.begin, line.end - line.begin));
    if (!content.empty() && content.front() != ';') last = i;
  }
  const Line& after = lines[last];
  out.append(text.substr(0, after.next));
  if (after.next == after.end) out.append(eol);  // the file's last line had no line break
  out.append(entry).append(eol);
  out.append(text.substr(after.next));
  return out;
}

// One WritePrivateProfileString call: key nullopt deletes the section, value nullopt the key.
struct WriteStep {
  std::optional<std::string_view> key;
  std::optional<std::string_view> value;
};

WriteStep StepOf(const IniKeyWrite& entry) {
  return {std::string_view(entry.first),
          entry.second ? std::optional<std::string_view>(*entry.second) : std::nullopt};
}

// The text of a file as it reads back after being written in encoding: UTF-16 holds only what
// it can encode (a stray byte reads back as U+FFFD, two surrogate halves as one character).
void AsWritten(std::string& text, ini_text::Encoding encoding) {
  if (encoding == ini_text::Encoding::kUtf16Le || encoding == ini_text::Encoding::kUtf16Be) {
    text = ini_text::Decode(ini_text::Encode(text, encoding)).text;
  }
}

// A file's text cut around the first section of a name: text == head + body + tail, body empty
// when there is no such section (head is then the whole text).
struct SectionSplit {
  std::string head, body, tail;
};

SectionSplit SplitAtSection(const std::string& text, std::string_view section) {
  std::vector<Line> lines = AllLines(text);
  size_t header = FindSection(lines, section);
  if (header == lines.size()) return {text, {}, {}};
  size_t end = SectionEnd(lines, header);
  size_t begin = lines[header].begin;
  size_t stop = end < lines.size() ? lines[end].begin : text.size();
  return {text.substr(0, begin), text.substr(begin, stop - begin), text.substr(stop)};
}

// Applies the steps to [section] in memory, each to the text as the previous one would have
// left the file, and rewrites the file once at the end. The single write and every batch write
// go through here, so a batch leaves the file its sequence of single calls would.
//
// A key step changes only the first section of the name, never the file's first line break
// nor its start (so neither line-break style nor encoding), so a run of key steps works on that
// section's text alone; a new section or a section deletion works on the whole text.
// The bytes `file` holds after `steps`, in `bytes`; nullopt there when the file would not change.
// False (errno set) when the file exists but cannot be read.
// The bytes a file holding `old` (nullopt: a missing file) holds after `steps`, in `bytes`;
// nullopt there when it would not change.
void ComposeStepsOnto(std::string_view section, std::span<const WriteStep> steps,
                      const std::optional<std::vector<uint8_t>>& old,
                      std::optional<std::vector<uint8_t>>& bytes);

bool ComposeSteps(std::string_view section, std::span<const WriteStep> steps,
                  const std::filesystem::path& file, std::optional<std::vector<uint8_t>>& bytes) {
  bytes.reset();
  int error = 0;
  std::optional<std::vector<uint8_t>> old = ini_text::LoadBytes(file, kIniFileMaxBytes, &error);
  // A file that exists but cannot be read (or is too large to be) is left alone rather than
  // replaced by a new one. errno tells the caller why.
  if (!old && error != ENOENT) {
    errno = error;
    return false;
  }
  ComposeStepsOnto(section, steps, old, bytes);
  return true;
}

void ComposeStepsOnto(std::string_view section, std::span<const WriteStep> steps,
                      const std::optional<std::vector<uint8_t>>& old,
                      std::optional<std::vector<uint8_t>>& bytes) {
  bytes.reset();
  IniText ini = old ? ini_text::Decode(*old) : IniText{};  // missing: the first write creates it
  const std::string name = CleanName(section);
  bool changed = false;
  std::optional<SectionSplit> split;  // while set, it holds the text
  auto join = [&] {
    if (split) ini.text = split->head + split->body + split->tail;
    split.reset();
  };
  for (const WriteStep& step : steps) {
    if (!step.key) {
      join();
      std::string out = DeleteSections(ini.text, name);
      if (out == ini.text) continue;  // this call would leave the file untouched
      changed = true;
      // The next call reads the file back: its line-break style is that of the new text's
      // first line break, its encoding what the text now starts with.
      ini = ini_text::Decode(ini_text::Encode(out, ini.encoding));
      continue;
    }
    if (!split) split = SplitAtSection(ini.text, name);
    const std::string key = CleanName(*step.key);
    if (split->body.empty()) {
      if (!step.value) continue;  // no section, no key to delete
      // A new section at the end of the file.
      std::string out = SetKey(split->head, name, key, *step.value, ini.eol);
      split.reset();
      changed = true;
      ini = ini_text::Decode(ini_text::Encode(out, ini.encoding));
      continue;
    }
    std::string out = step.value ? SetKey(split->body, name, key, *step.value, ini.eol)
                                 : DeleteKey(split->body, name, key);
    if (out == split->body) continue;
    changed = true;
    AsWritten(out, ini.encoding);
    split->body = std::move(out);
  }
  join();
  if (!changed) return;  // nothing changes on disk (nor is a file created)
  std::vector<uint8_t> out = ini_text::Encode(ini.text, ini.encoding);
  if (old && out == *old) return;  // steps that undo each other: the same bytes
  bytes = std::move(out);
}

bool WriteSteps(std::string_view section, std::span<const WriteStep> steps,
                const std::filesystem::path& file) {
  std::optional<std::vector<uint8_t>> bytes;
  if (!ComposeSteps(section, steps, file, bytes)) return false;
  return !bytes || WriteFileAtomic(file, *bytes);
}

}  // namespace

std::string IniStoredValue(std::string_view value) {
  std::string line = ini_text::OneLine(value);
  if (ini_text::TrimBlanks(line).size() == line.size() && StripQuotes(line).size() == line.size()) {
    return line;
  }
  return "\"" + line + "\"";
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view def, const std::filesystem::path& file) {
  std::optional<IniText> ini = ini_text::Load(file, kIniFileMaxBytes, nullptr);
  if (ini) {
    std::optional<std::string_view> value =
        FindValue(ini->text, CleanName(section), CleanName(key));
    if (value) return std::string(ini_text::CutToUnits(StripQuotes(*value), kIniValueMaxChars));
  }
  return std::string(ini_text::CutToUnits(def, kIniValueMaxChars));
}

bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value,
                               const std::filesystem::path& file) {
  const WriteStep step{key, value};
  return WriteSteps(section, std::span(&step, 1), file);
}

bool WritePrivateProfileKeys(std::string_view section, std::span<const IniKeyWrite> entries,
                             const std::filesystem::path& file) {
  if (entries.empty()) return true;  // no call, no read
  std::vector<WriteStep> steps;
  steps.reserve(entries.size());
  for (const IniKeyWrite& entry : entries) steps.push_back(StepOf(entry));
  return WriteSteps(section, steps, file);
}

bool ComposePrivateProfileKeys(std::string_view section, std::span<const IniKeyWrite> entries,
                               const std::filesystem::path& file,
                               std::optional<std::vector<uint8_t>>& bytes) {
  std::vector<WriteStep> steps;
  steps.reserve(entries.size());
  for (const IniKeyWrite& entry : entries) steps.push_back(StepOf(entry));
  return ComposeSteps(section, steps, file, bytes);
}

std::optional<std::vector<uint8_t>> ComposePrivateProfileKeysOnto(
    std::string_view section, std::span<const IniKeyWrite> entries,
    const std::optional<std::vector<uint8_t>>& base) {
  std::vector<WriteStep> steps;
  steps.reserve(entries.size());
  for (const IniKeyWrite& entry : entries) steps.push_back(StepOf(entry));
  std::optional<std::vector<uint8_t>> bytes;
  ComposeStepsOnto(section, steps, base, bytes);
  return bytes ? bytes : base;
}

bool ReplacePrivateProfileSection(std::string_view section, std::span<const IniKeyWrite> entries,
                                  const std::filesystem::path& file) {
  std::vector<WriteStep> steps;
  steps.reserve(entries.size() + 1);
  steps.push_back({std::nullopt, std::nullopt});  // the section deletion
  for (const IniKeyWrite& entry : entries) steps.push_back(StepOf(entry));
  return WriteSteps(section, steps, file);
}

std::vector<std::string> GetPrivateProfileSectionNames(const std::filesystem::path& file) {
  return IniSnapshot::Read(file).SectionNames();
}

std::vector<std::string> GetPrivateProfileKeys(std::string_view section,
                                               const std::filesystem::path& file) {
  return IniSnapshot::Read(file).Keys(section);
}

IniFileState CheckIniFile(const std::filesystem::path& file) {
  int error = 0;
  std::optional<IniText> ini = ini_text::Load(file, kIniFileMaxBytes, &error);
  if (!ini) return error == ENOENT ? IniFileState::kMissing : IniFileState::kUnreadable;
  return ini_text::IsText(ini->text) ? IniFileState::kText : IniFileState::kUnreadable;
}

}  // namespace qm
