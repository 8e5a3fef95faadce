/*
 * Tests the pure macro-list rules: naming a new macro, choosing the selection after a row is
 * deleted, clamping the loop count, checking a typed name, counting the bytes a macro's lines
 * compile to, and editing lines without overflowing the slot. Each test feeds a free function a
 * table of cases, or edits a line vector with a selection index passed by reference. The byte
 * count ties the tests together: an event line takes 2 bytes, or 6 when the delay line right after
 * it exceeds 1270 ms, and edits that would pass 126 bytes return kSlotFull.
 */
#include "macro/macro_list_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm {
namespace {

using ::testing::ElementsAre;
using Lines = std::vector<std::string>;

// New names continue after the numeric suffixes already in use and count upward while a name would
// repeat one, ignoring case. The suffix can pass INT_MAX, since 2147483647 yields 2147483648.
TEST(MacroListRulesTest, NewMacroNames) {
  struct Case {
    Lines names;
    const char* word;
    const char* expected;
  } cases[] = {
      {{}, "Macro", "Macro_1"},
      {{"Macro_1", "Macro_3"}, "Macro", "Macro_4"},
      {{"Macro_1", "Test"}, "Macro", "Macro_3"},  // no "_": count + 1
      {{"A_B"}, "Macro", "Macro_1"},              // no number after "_"
      {{"Makro_5"}, "Makro", "Makro_6"},
      {{"X_2147483647"}, "Macro", "Macro_2147483648"},
      // The number would repeat a name: counted on until it is free, ignoring case.
      {{"Macro_2", "Macro_3", "Macro_1"}, "Macro", "Macro_4"},
      {{"macro_2", "Macro_1"}, "Macro", "Macro_3"},
      {{"Test", "宏_3"}, "宏", "宏_4"},
  };
  for (const Case& c : cases) {
    // The name count in the message tells which case failed.
    EXPECT_EQ(NewMacroName(c.names, c.word), c.expected) << c.names.size() << " names";
  }
}

// Deleting the only row leaves no selection (-1). Otherwise the same index stays selected, or the
// new last row when the last row went, as 12 rows with row 11 deleted gives 10.
TEST(MacroListRulesTest, SelectionAfterDelete) {
  struct Case {
    int count, deleted, expected;
  } cases[] = {{1, 0, -1}, {3, 0, 0}, {3, 1, 1}, {3, 2, 1}, {12, 11, 10}};
  for (const Case& c : cases) {
    EXPECT_EQ(SelectionAfterDelete(c.count, c.deleted), c.expected)
        << c.count << " rows, deleted " << c.deleted;
  }
}

// Empty, zero, overflowing and above-65535 text all fall back to 1, with reset_field set so the
// caller rewrites the field; text from 1 to 65535 keeps its value.
TEST(MacroListRulesTest, LoopCountClamping) {
  struct Case {
    const char* text;
    int value;
    bool reset;
  } cases[] = {{"", 1, true},       {"0", 1, true},     {"70000", 1, true},
               {"65536", 1, true},  {"99999999999", 1, true}, {"1", 1, false},
               {"5", 5, false},     {"65535", 65535, false}};
  for (const Case& c : cases) {
    LoopCount count = ClampLoopCount(c.text);
    EXPECT_EQ(count.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(count.reset_field, c.reset) << '"' << c.text << '"';
  }
}

TEST(MacroListRulesTest, TypedNameValidation) {
  const Lines others = {"Macro_1", "宏_2"};
  // A row holds ten characters in this test.
  const FitsListRow fits = [](std::string_view name) { return name.size() <= 10; };
  struct Case {
    std::string name;
    MacroNameError expected;
  } cases[] = {
      {"", MacroNameError::kEmpty},
      {"MacroName", MacroNameError::kReserved},
      {"MACRONAME", MacroNameError::kReserved},
      {"macro_1", MacroNameError::kDuplicate},
      {"宏_2", MacroNameError::kDuplicate},
      {"Eleven_char", MacroNameError::kTooLong},
      {std::string(1024, 'x'), MacroNameError::kTooLong},
      {"a]b", MacroNameError::kForbiddenCharacter},
      {"a=b", MacroNameError::kForbiddenCharacter},
      {" lead", MacroNameError::kSurroundingBlanks},
      {"\"q\"", MacroNameError::kQuoted},
      {"Macro_2", MacroNameError::kNone},
      {"宏_1", MacroNameError::kNone},
  };
  for (const Case& c : cases) {
    // Duplicates are found ignoring case ("macro_1" against "Macro_1"), and "MacroName" is
    // reserved in any case.
    EXPECT_EQ(CheckTypedMacroName(c.name, others, fits), c.expected) << c.name;
  }
  // Without a row measure only the store's rules apply.
  EXPECT_EQ(CheckTypedMacroName("Eleven_char", others), MacroNameError::kNone);
}

// Each event line costs 2 bytes, delay lines cost nothing, and only the delay directly after an
// event can make it a 6-byte long record. So "A Dn", "1271 ms", "A Up" is 6 + 2 = 8.
TEST(MacroListRulesTest, EventBytesFollowTheCompiler) {
  struct Case {
    Lines lines;
    int bytes;
  } cases[] = {
      {{}, 0},
      {{"50 ms", "x"}, 0},                         // lines of no kind take nothing
      {{"A   Dn", "120 ms", "A   Up"}, 4},
      {{"A   Dn", "1270 ms", "A   Up"}, 4},
      {{"A   Dn", "1271 ms", "A   Up"}, 8},        // long record
      {{"A   Dn", "50 ms", "9000 ms", "A   Up"}, 4},  // only the line right after counts
  };
  for (const Case& c : cases) EXPECT_EQ(MacroEventBytes(c.lines), c.bytes);
}

// `events` down/up lines of A, alternating, with no delay lines: 2 bytes each.
Lines Events(int events) {
  Lines lines;
  // Even indices are down lines, so an even count ends on an up line.
  for (int i = 0; i < events; ++i) lines.push_back(i % 2 ? "A   Up" : "A   Dn");
  return lines;
}

// The click pair goes after the selected line. Selection moves to the new down line when a delay
// line was selected, or to the new up line when an event line was.
TEST(MacroListRulesTest, InsertClick) {
  Lines lines = {"A   Dn", "50 ms", "A   Up"};
  int selected = 1;  // the delay line: the down line gets selected
  EXPECT_EQ(InsertClickLines(lines, selected, MouseClick::kLeft), LineEditResult::kChanged);
  EXPECT_THAT(lines, ElementsAre("A   Dn", "50 ms", "L-Button   Dn", "L-Button   Up", "A   Up"));
  EXPECT_EQ(selected, 2);

  selected = 4;  // an event line: the up line gets selected
  EXPECT_EQ(InsertClickLines(lines, selected, MouseClick::kRight), LineEditResult::kChanged);
  EXPECT_THAT(lines, ElementsAre("A   Dn", "50 ms", "L-Button   Dn", "L-Button   Up", "A   Up",
                                 "R-Button   Dn", "R-Button   Up"));
  EXPECT_EQ(selected, 6);

  selected = -1;
  EXPECT_EQ(InsertClickLines(lines, selected, MouseClick::kMiddle), LineEditResult::kUnchanged);
  EXPECT_EQ(lines.size(), 7u);
}

TEST(MacroListRulesTest, InsertsStopAtAFullSlot) {
  // 124 + 4 = 128 exceeds the slot, so neither the lines nor the selection change.
  Lines lines = Events(62);  // 124 bytes: one more click (4 bytes) does not fit
  int selected = 10;
  EXPECT_EQ(InsertClickLines(lines, selected, MouseClick::kLeft), LineEditResult::kSlotFull);
  EXPECT_EQ(lines, Events(62));
  EXPECT_EQ(selected, 10);

  lines = Events(60);  // 120 bytes: one more click fits, a second does not
  EXPECT_EQ(InsertClickLines(lines, selected, MouseClick::kLeft), LineEditResult::kChanged);
  EXPECT_EQ(MacroEventBytes(lines), 124);
  EXPECT_EQ(InsertClickLines(lines, selected, MouseClick::kLeft), LineEditResult::kSlotFull);

  // A delay line makes the event before it a long record when it exceeds 1270 ms.
  lines = Events(61);
  // A 50 ms delay after the first down line costs nothing. Replacing it with 2000 ms turns that
  // down line into a 6-byte record.
  lines.insert(lines.begin() + 1, "50 ms");
  EXPECT_EQ(ReplaceEventLine(lines, 1, "2000 ms"), LineEditResult::kChanged);  // 122 + 4
  EXPECT_EQ(MacroEventBytes(lines), 126);
  lines = Events(62);
  lines.insert(lines.begin() + 1, "50 ms");
  // The refused replacement keeps the old delay text.
  EXPECT_EQ(ReplaceEventLine(lines, 1, "2000 ms"), LineEditResult::kSlotFull);  // 124 + 4
  EXPECT_EQ(lines[1], "50 ms");
}

// A delay is inserted only before an up line that directly follows an event line, and that up line
// stays selected at its shifted index.
TEST(MacroListRulesTest, InsertDelay) {
  struct Case {
    const char* what;
    Lines lines;
    int selected;
    LineEditResult result;
    Lines expected;
    int expected_selection;
  } cases[] = {
      {"up line right after its down line", {"A   Dn", "A   Up"}, 1, LineEditResult::kChanged,
       {"A   Dn", "50 ms", "A   Up"}, 2},
      {"up line after a delay line", {"A   Dn", "50 ms", "A   Up"}, 2,
       LineEditResult::kUnchanged, {"A   Dn", "50 ms", "A   Up"}, 2},
      {"a delay line selected", {"A   Dn", "50 ms", "A   Up"}, 1, LineEditResult::kUnchanged,
       {"A   Dn", "50 ms", "A   Up"}, 1},
      {"the first line", {"A   Dn", "A   Up"}, 0, LineEditResult::kUnchanged,
       {"A   Dn", "A   Up"}, 0},
      {"no selection", {"A   Dn", "A   Up"}, -1, LineEditResult::kUnchanged,
       {"A   Dn", "A   Up"}, -1},
  };
  for (Case& c : cases) {
    EXPECT_EQ(InsertDelayLine(c.lines, c.selected), c.result) << c.what;
    EXPECT_EQ(c.lines, c.expected) << c.what;
    EXPECT_EQ(c.selected, c.expected_selection) << c.what;
  }
  // A macro already too long for its slot takes no further line.
  Lines lines = Events(64);
  int selected = 3;
  // A 50 ms delay would add no bytes, yet it is refused, because 64 events (128 bytes) already
  // exceed the slot. The selected up line at index 3 would otherwise qualify.
  EXPECT_EQ(InsertDelayLine(lines, selected), LineEditResult::kSlotFull);
}

TEST(MacroListRulesTest, DeleteLine) {
  Lines lines = {"A   Dn", "50 ms", "A   Up"};
  int selected = 1;
  // Deleting clears the selection to -1, so the second call has nothing to delete.
  EXPECT_EQ(DeleteEventLine(lines, selected), LineEditResult::kChanged);
  EXPECT_THAT(lines, ElementsAre("A   Dn", "A   Up"));
  EXPECT_EQ(selected, -1);
  EXPECT_EQ(DeleteEventLine(lines, selected), LineEditResult::kUnchanged);
  EXPECT_EQ(lines.size(), 2u);
}

}  // namespace
}  // namespace qm
