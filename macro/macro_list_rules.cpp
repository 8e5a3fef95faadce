/*
 * Keeps the macro manager's list edits inside one device slot. Each line command builds an edited
 * copy of the lines and hands it to Commit, which measures it with MacroEventBytes (the byte count
 * of the compiler's records) before it replaces the caller's lines and selection, so a refused
 * edit leaves both as they were. Name comparisons ignore ASCII case only.
 */
#include "macro/macro_list_rules.h"

#include <algorithm>

#include "macro/macro_lines.h"

namespace qm {
namespace {

constexpr std::string_view kInsertedDelay = "50 ms";
constexpr int kDefaultDelayMs = 50;
constexpr int kShortFormMaxMs = 1270;
constexpr int kShortRecordBytes = 2;
constexpr int kLongRecordBytes = 6;

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  // Only A-Z are folded; every other byte, non-ASCII included, must match exactly.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  // The four-iterator form of std::equal is false when the lengths differ.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

bool NameTaken(std::span<const std::string> names, std::string_view name) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& other) { return SameIgnoringAsciiCase(other, name); });
}

bool ValidRow(std::span<const std::string> lines, int row) {
  return row >= 0 && static_cast<size_t>(row) < lines.size();
}

// Commits `edited` when it fits in a slot.
LineEditResult Commit(std::vector<std::string>& lines, int& selected,
                      std::vector<std::string> edited, int new_selection) {
  // The fit check comes before either output is touched, so kSlotFull leaves lines and selected as
  // they were.
  if (!MacroFitsSlot(edited)) return LineEditResult::kSlotFull;
  lines = std::move(edited);
  selected = new_selection;
  return LineEditResult::kChanged;
}

}  // namespace

std::string NewMacroName(std::span<const std::string> names, std::string_view macro_word) {
  long long number = static_cast<long long>(names.size()) + 1;
  if (!names.empty()) {
    const std::string& last = names.back();
    size_t underscore = last.find('_');
    if (underscore != std::string::npos) {
      // For example, with last name "Macro_7" the number starts at 8; with names {"A", "B"} it
      // stays at 3.
      number = static_cast<long long>(ReadLeadingInt(last.substr(underscore + 1))) + 1;
    }
  }
  auto name_of = [&](long long n) { return std::string(macro_word) + "_" + std::to_string(n); };
  // At most names.size() numbers can be taken, so this ends.
  while (NameTaken(names, name_of(number))) ++number;
  return name_of(number);
}

int SelectionAfterDelete(int count, int deleted) {
  // For example, with count 3, deleting row 2 gives min(2, 1) = 1, and deleting row 0 gives 0.
  int remaining = count - 1;
  if (remaining <= 0) return -1;
  return std::min(deleted, remaining - 1);
}

LoopCount ClampLoopCount(std::string_view field_text) {
  int value = ReadLeadingInt(field_text);
  // For example, "70000" gives {1, true}, while "300" gives {300, false} and the field keeps its
  // text.
  if (value < 1 || value > kMaxLoopCount) return {1, true};
  return {value, false};
}

MacroNameError CheckTypedMacroName(std::string_view name, std::span<const std::string> others,
                                   const FitsListRow& fits_row) {
  MacroNameError error = CheckMacroName(name, others);
  if (error != MacroNameError::kNone) return error;
  // The width is checked only when fits_row is set and only after the store rules pass.
  if (fits_row && !fits_row(name)) return MacroNameError::kTooLong;
  return MacroNameError::kNone;
}

int MacroEventBytes(std::span<const std::string> lines) {
  int bytes = 0;
  for (size_t j = 0; j < lines.size(); ++j) {
    MacroLineKind kind = ClassifyMacroLine(lines[j]);
    // Delay lines and lines of no kind take no bytes themselves; a delay counts only through the
    // event line just before it.
    if (kind != MacroLineKind::kDown && kind != MacroLineKind::kUp) continue;
    int delay = kDefaultDelayMs;
    // For example, "A   Dn" followed by "1500 ms" takes 6 bytes, since 1500 > 1270, while a lone
    // "A   Up" takes 2 at the 50 ms default; 63 short records fill the 126 bytes exactly.
    if (j + 1 < lines.size() && IsDelayLine(lines[j + 1])) {
      delay = DelayLineMilliseconds(lines[j + 1]);
    }
    bytes += delay > kShortFormMaxMs ? kLongRecordBytes : kShortRecordBytes;
  }
  return bytes;
}

bool MacroFitsSlot(std::span<const std::string> lines) {
  return MacroEventBytes(lines) <= kMacroEventAreaBytes;
}

std::string_view MouseClickKeyName(MouseClick click) {
  switch (click) {
    case MouseClick::kLeft:
      return "L-Button";
    case MouseClick::kMiddle:
      return "M-Button";
    case MouseClick::kRight:
      return "R-Button";
  }
  return "";
}

LineEditResult InsertClickLines(std::vector<std::string>& lines, int& selected, MouseClick click) {
  if (!ValidRow(lines, selected)) return LineEditResult::kUnchanged;
  std::vector<std::string> edited = lines;
  auto at = edited.begin() + selected + 1;
  std::string_view name = MouseClickKeyName(click);
  at = edited.insert(at, MakeDownLine(name));
  // insert returns an iterator to the new down line, so at + 1 places the up line right after it.
  edited.insert(at + 1, MakeUpLine(name));
  // The down line lands at selected + 1 and the up line at selected + 2.
  int selection = IsDelayLine(lines[static_cast<size_t>(selected)]) ? selected + 1 : selected + 2;
  return Commit(lines, selected, std::move(edited), selection);
}

LineEditResult InsertDelayLine(std::vector<std::string>& lines, int& selected) {
  if (!ValidRow(lines, selected) || selected == 0) return LineEditResult::kUnchanged;
  const size_t s = static_cast<size_t>(selected);
  // selected is at least 1 here, so s - 1 is a valid row; refusing keeps two delay lines from
  // standing next to each other.
  if (IsDelayLine(lines[s - 1]) || IsDelayLine(lines[s])) return LineEditResult::kUnchanged;
  std::vector<std::string> edited = lines;
  edited.insert(edited.begin() + selected, std::string(kInsertedDelay));
  // The inserted line pushes the selected row down by one, so selected + 1 keeps the same line
  // selected.
  return Commit(lines, selected, std::move(edited), selected + 1);
}

LineEditResult DeleteEventLine(std::vector<std::string>& lines, int& selected) {
  if (!ValidRow(lines, selected)) return LineEditResult::kUnchanged;
  lines.erase(lines.begin() + selected);
  selected = -1;
  return LineEditResult::kChanged;
}

LineEditResult ReplaceEventLine(std::vector<std::string>& lines, int row, std::string text) {
  if (!ValidRow(lines, row)) return LineEditResult::kUnchanged;
  // An identical text returns early, so no fit check is made.
  if (lines[static_cast<size_t>(row)] == text) return LineEditResult::kUnchanged;
  std::vector<std::string> edited = lines;
  edited[static_cast<size_t>(row)] = std::move(text);
  // There is no selection parameter here, so Commit writes its selection into a local copy that is
  // then dropped.
  int unused = row;
  return Commit(lines, unused, std::move(edited), row);
}

}  // namespace qm
