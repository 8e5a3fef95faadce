/*
 * Tests how macros in an ini store are compiled into fixed-size slot bytes. Each test writes a
 * store through the shared helpers, runs CompileMacros or CompileMacrosIntoClearedSlots over a
 * buffer prefilled with kGarbage, and compares every byte. The expected slot, as SlotWith builds
 * it, is a big-endian loop count, then event records, then zeros up to kMacroSlotBytesSent, then
 * two tail bytes that the load path leaves as they were and the cleared path zeroes. A short
 * record is two bytes: the first holds the release bit 0x80 and the delay in tens of ms, the
 * second the device code; longer delays take six bytes. Further tests cover overflow, the
 * twelve-slot limit, the settings record, read counts and an oversized store.
 */
#include "macro/macro_compiler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

#include "base/trace.h"
#include "ini/private_profile.h"
#include "macro/macro_lines.h"
#include "tests/ini/read_counter.h"
#include "tests/macro/macro_test_files.h"

namespace qm {
namespace {

using ::testing::ElementsAreArray;
using test::StoreMacro;
using test::StoreText;

// Fill byte for untouched memory, so any byte the compiler writes or skips shows up in the
// comparisons.
constexpr uint8_t kGarbage = 0xAA;

// Twelve slots on the heap at their exact size, so ASan sees any write past the last one.
struct Slots {
  // Every byte starts as kGarbage, so bytes the compiler skips can be told apart from bytes it
  // zeroes.
  Slots() : bytes(std::make_unique<uint8_t[]>(kMacroAllSlotsSize)) {
    std::fill_n(bytes.get(), kMacroAllSlotsSize, kGarbage);
  }
  MacroSlotBytes span() { return MacroSlotBytes(bytes.get(), kMacroAllSlotsSize); }
  // Copies slot i, from byte i*kMacroSlotSize up to the next slot; i must be below
  // kMacroSlotCount.
  std::vector<uint8_t> slot(int i) const {
    return std::vector<uint8_t>(bytes.get() + i * kMacroSlotSize,
                                bytes.get() + (i + 1) * kMacroSlotSize);
  }
  std::unique_ptr<uint8_t[]> bytes;
};

// The 130 bytes a slot should hold: the given head, zeros to byte 127, the untouched tail.
std::vector<uint8_t> SlotWith(std::vector<uint8_t> head, uint8_t tail = kGarbage) {
  // Pads the head with zeros up to kMacroSlotBytesSent, then adds the two tail bytes; with the
  // default tail, those bytes must be left unwritten.
  head.resize(kMacroSlotBytesSent, 0);
  head.push_back(tail);
  head.push_back(tail);
  return head;
}

class MacroCompilerTest : public ::testing::Test {
 protected:
  // Writes a single macro named Macro_1 into the store and returns slot 0 of a fresh buffer.
  std::vector<uint8_t> CompileOne(const std::string& loop_text,
                                  const std::vector<std::string>& lines) {
    test::WriteText(store_, StoreText({{"Macro_1", loop_text, lines}}));
    Slots slots;
    CompileMacros(store_, slots.span());
    return slots.slot(0);
  }

  test::TempFolder folder_;
  std::filesystem::path store_ = folder_.File("record.ini");
};

struct ByteCase {
  const char* what;
  std::string loop_text;
  std::vector<std::string> lines;
  std::vector<uint8_t> head;
};

TEST_F(MacroCompilerTest, EventRecordsAndLoopCount) {
  // Worked case: "120 ms" gives 0x0C (120/10) before device code 0x04, and the last A Up, with no
  // delay after it, gets 50 ms as 0x80|5 = 0x85. Past 1270 ms a record takes six bytes: the first
  // holds ms modulo 100 with the release bit, then come 00 03, then the hundreds as 16 bits. So
  // 1271 gives 0x47 (71) and 0x000C (12), and 1399 gives 0xE3 (0x80|99) and 0x000D.
  const ByteCase cases[] = {
      {"press waits 120 ms, last release 50", "1", {"A   Dn", "120 ms", "A   Up"},
       {0x00, 0x01, 0x0C, 0x04, 0x85, 0x04}},
      {"1500 ms takes the long form", "1", {"A   Dn", "1500 ms", "A   Up"},
       {0x00, 0x01, 0x00, 0x04, 0x00, 0x03, 0x00, 0x0F, 0x85, 0x04}},
      {"1234 ms is at most 1270: short form", "1", {"A   Dn", "1234 ms", "A   Up"},
       {0x00, 0x01, 0x7B, 0x04, 0x85, 0x04}},
      {"1270 is the last short delay", "1", {"A   Dn", "1270 ms"}, {0x00, 0x01, 0x7F, 0x04}},
      {"1271 is long, remainder in ms", "1", {"A   Dn", "1271 ms"},
       {0x00, 0x01, 0x47, 0x04, 0x00, 0x03, 0x00, 0x0C}},
      {"long release keeps its direction bit", "1", {"A   Up", "1399 ms"},
       {0x00, 0x01, 0xE3, 0x04, 0x00, 0x03, 0x00, 0x0D}},
      {"quotient written as its low 16 bits", "1", {"A   Dn", "8000000 ms"},
       {0x00, 0x01, 0x00, 0x04, 0x00, 0x03, 0x38, 0x80}},
      {"mouse button lines without delays", "1", {"L-Button   Dn", "L-Button   Up"},
       {0x00, 0x01, 0x05, 0xF0, 0x85, 0xF0}},
      {"delays below 50 count as 50", "1", {"A   Dn", "30 ms", "B   Dn", "0 ms", "C   Dn", "-9 ms"},
       {0x00, 0x01, 0x05, 0x04, 0x05, 0x05, 0x05, 0x06}},
      {"a delay line at the start has no effect", "1", {"500 ms", "A   Dn"},
       {0x00, 0x01, 0x05, 0x04}},
      {"a second delay line in a row has no effect", "1", {"A   Dn", "300 ms", "900 ms", "A   Up"},
       {0x00, 0x01, 0x1E, 0x04, 0x85, 0x04}},
      {"lines of no kind are skipped", "1", {"hello", "A   Dn", "", "A   Up"},
       {0x00, 0x01, 0x05, 0x04, 0x85, 0x04}},
      {"recorder-only and unknown names give code 0", "1",
       {"Select   Dn", "Foo   Up", "\"   Dn\"", "a   Dn"},
       {0x00, 0x01, 0x05, 0x00, 0x85, 0x00, 0x05, 0x00, 0x05, 0x00}},
      {"every suffix is removed from the name", "1", {"A   Dn   Dn"}, {0x00, 0x01, 0x05, 0x04}},
      {"loop count 65535", "65535", {"A   Dn"}, {0xFF, 0xFF, 0x05, 0x04}},
      {"loop count 0 becomes 1", "0", {"A   Dn"}, {0x00, 0x01, 0x05, 0x04}},
      {"loop count 70000 becomes 1", "70000", {"A   Dn"}, {0x00, 0x01, 0x05, 0x04}},
      {"loop count missing becomes 1", "", {"A   Dn"}, {0x00, 0x01, 0x05, 0x04}},
      {"loop count read as a leading integer", " +300x", {"A   Dn"}, {0x01, 0x2C, 0x05, 0x04}},
      {"negative loop count becomes 1", "-5", {"A   Dn"}, {0x00, 0x01, 0x05, 0x04}},
  };
  // SCOPED_TRACE names the failing case, since all cases share one assertion.
  for (const ByteCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THAT(CompileOne(c.loop_text, c.lines), ElementsAreArray(SlotWith(c.head)));
  }
}

TEST_F(MacroCompilerTest, MacroWithoutLinesIsAllZero) {
  // No section at all, and a section whose ItemCount is 0: the loop count goes too.
  test::WriteText(store_, "[MacroName]\nMacroCount=2\n0=Gone\n1=Empty\n"
                          "[Empty]\nMacroLoopTimes=7\nItemCount=0\n");
  Slots slots;
  CompileMacros(store_, slots.span());
  EXPECT_THAT(slots.slot(0), ElementsAreArray(SlotWith({})));
  EXPECT_THAT(slots.slot(1), ElementsAreArray(SlotWith({})));
}

// The missing items between Item0 and Item1999999998 are skipped rather than ending the macro: A
// Dn gets the 50 ms default, and B Dn takes 900 ms as 0x5A (90).
TEST_F(MacroCompilerTest, HugeItemCountReadsOnlyWhatIsThere) {
  test::WriteText(store_, "[MacroName]\nMacroCount=1\n0=M\n"
                          "[M]\nMacroLoopTimes=1\nItemCount=2000000000\nItem0=A   Dn\n"
                          "Item1999999998=B   Dn\nItem1999999999=900 ms\n");
  Slots slots;
  CompileMacros(store_, slots.span());
  EXPECT_THAT(slots.slot(0), ElementsAreArray(SlotWith({0x00, 0x01, 0x05, 0x04, 0x5A, 0x05})));
}

// The event area holds 126 bytes; a macro that needs more keeps the events before the first
// one that does not fit, and nothing from there on.
TEST_F(MacroCompilerTest, OverflowKeepsWholeRecordsOfAPrefix) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<uint8_t> head;
  };
  // Seventy two-byte records need 140 bytes. Only 63 fit in the 126, alternating 0x05 and 0x85 for
  // press and release, each followed by code 0x05.
  std::vector<std::string> seventy_short;
  for (int i = 0; i < 70; ++i) seventy_short.push_back(i % 2 ? "B   Up" : "B   Dn");
  std::vector<uint8_t> sixty_three = {0x00, 0x01};
  for (int i = 0; i < 63; ++i) {
    sixty_three.push_back(i % 2 ? 0x85 : 0x05);
    sixty_three.push_back(0x05);
  }
  // 62 short records end at byte 126; a long one would need 6 bytes and is dropped, and so is
  // the short one after it that alone would still fit.
  std::vector<std::string> long_at_end(62, "C   Dn");
  long_at_end.insert(long_at_end.end(), {"D   Dn", "5000 ms", "E   Dn"});
  std::vector<uint8_t> sixty_two = {0x00, 0x01};
  for (int i = 0; i < 62; ++i) sixty_two.insert(sixty_two.end(), {0x05, 0x06});
  // 21 long records fill exactly 126 bytes.
  std::vector<std::string> all_long;
  std::vector<uint8_t> twenty_one = {0x00, 0x01};
  // Twenty-two 2000 ms records are built, but only 21 are expected: each is 00 09, 00 03, then
  // 0x0014 (20 hundreds).
  for (int i = 0; i < 22; ++i) {
    all_long.insert(all_long.end(), {"F   Dn", "2000 ms"});
    if (i < 21) twenty_one.insert(twenty_one.end(), {0x00, 0x09, 0x00, 0x03, 0x00, 0x14});
  }
  const Case cases[] = {
      {"70 short records", seventy_short, sixty_three},
      {"a long record that does not fit", long_at_end, sixty_two},
      {"22 long records", all_long, twenty_one},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THAT(CompileOne("1", c.lines), ElementsAreArray(SlotWith(c.head)));
  }
}

// Fourteen macros are listed, but only the first kMacroSlotCount reach a slot, each with loop
// count i+1 and 63 of its 70 presses.
TEST_F(MacroCompilerTest, MoreThanTwelveNamesFillTwelveSlots) {
  std::vector<StoreMacro> macros;
  for (int i = 0; i < 14; ++i) {
    // Macro i presses the key with device code 4 + i, 70 times (more than fits).
    std::string key(1, static_cast<char>('A' + i));
    std::vector<std::string> lines(70, key + "   Dn");
    macros.push_back({"Macro_" + std::to_string(i + 1), std::to_string(i + 1), lines});
  }
  test::WriteText(store_, StoreText(macros));
  Slots slots;
  CompileMacros(store_, slots.span());
  for (int i = 0; i < kMacroSlotCount; ++i) {
    std::vector<uint8_t> head = {0x00, static_cast<uint8_t>(i + 1)};
    for (int r = 0; r < 63; ++r) head.insert(head.end(), {0x05, static_cast<uint8_t>(4 + i)});
    EXPECT_THAT(slots.slot(i), ElementsAreArray(SlotWith(head))) << "slot " << i;
  }
}

// CompileMacros leaves the slots past the last macro, and every slot tail, as they were;
// CompileMacrosIntoClearedSlots zeroes the whole span first. This holds for an empty name list and
// for a missing store too.
TEST_F(MacroCompilerTest, LoadPathKeepsUnusedSlotsManagerPathClearsThem) {
  const std::vector<StoreMacro> three = {
      {"M1", "1", {"A   Dn"}}, {"M2", "2", {"B   Dn"}}, {"M3", "3", {"C   Dn"}}};
  struct Case {
    const char* what;
    bool store_exists;
    std::vector<StoreMacro> macros;
    int compiled;  // slots 0..compiled-1 hold macros
  };
  const Case cases[] = {
      {"three macros", true, three, 3},
      {"empty name list", true, {}, 0},
      {"no store file", false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(store_);
    if (c.store_exists) test::WriteText(store_, StoreText(c.macros));
    Slots load;
    CompileMacros(store_, load.span());
    Slots manager;
    CompileMacrosIntoClearedSlots(store_, manager.span());
    for (int i = 0; i < kMacroSlotCount; ++i) {
      // Macro i+1 has loop count i+1 and one press of code 4+i; only the manager slot's tail is
      // zero.
      if (i < c.compiled) {
        std::vector<uint8_t> head = {0x00, static_cast<uint8_t>(i + 1), 0x05,
                                     static_cast<uint8_t>(4 + i)};
        EXPECT_THAT(load.slot(i), ElementsAreArray(SlotWith(head))) << "slot " << i;
        EXPECT_THAT(manager.slot(i), ElementsAreArray(SlotWith(head, 0))) << "slot " << i;
      } else {
        EXPECT_THAT(load.slot(i), ::testing::Each(kGarbage)) << "slot " << i;
        EXPECT_THAT(manager.slot(i), ::testing::Each(0)) << "slot " << i;
      }
    }
  }
}

TEST_F(MacroCompilerTest, FillsTheSettingsRecordMacroArea) {
  test::WriteText(store_, StoreText({{"M", "2", {"A   Dn", "120 ms", "A   Up"}}}));
  ProfileSettings record;
  // The whole record is filled with kGarbage, so the checks below show that only the bytes from
  // MacroSlotOffset(0) to MacroSlotOffset(1) were written.
  std::fill_n(reinterpret_cast<uint8_t*>(&record), sizeof record, kGarbage);
  CompileMacros(store_, record);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&record);
  std::vector<uint8_t> slot0(bytes + MacroSlotOffset(0), bytes + MacroSlotOffset(1));
  // Loop count 2 is stored as 0x00 0x02; every byte after slot 0 stays garbage, because the store
  // lists a single macro.
  EXPECT_THAT(slot0, ElementsAreArray(SlotWith({0x00, 0x02, 0x0C, 0x04, 0x85, 0x04})));
  auto untouched = [](uint8_t b) { return b == kGarbage; };
  EXPECT_TRUE(std::all_of(bytes, bytes + MacroSlotOffset(0), untouched));
  EXPECT_TRUE(std::all_of(bytes + MacroSlotOffset(1), bytes + sizeof record, untouched));
}

// Compilation reads the store once and parses each of its lines once, however many macros and
// lines it holds: its cost grows with the file, not with the file times its keys.
TEST_F(MacroCompilerTest, ReadsTheStoreOnceWhateverItsSize) {
  // Two store sizes, each compiled by both paths; at either size the counts must stay at one file
  // read and one parse per line.
  for (int lines_per_macro : {10, 1000}) {
    std::vector<StoreMacro> macros;
    for (int i = 0; i < 14; ++i) {
      std::vector<std::string> lines;
      for (int j = 0; j < lines_per_macro; ++j) lines.push_back(j % 2 ? "300 ms" : "A   Dn");
      macros.push_back({"Macro_" + std::to_string(i + 1), "2", lines});
    }
    const std::string text = StoreText(macros);
    test::WriteText(store_, text);
    // The newline count of the written text, which is the number of lines a single parse reads.
    const auto file_lines = static_cast<uint64_t>(std::count(text.begin(), text.end(), '\n'));
    for (bool cleared : {false, true}) {
      SCOPED_TRACE(std::to_string(lines_per_macro) + (cleared ? " lines, cleared" : " lines"));
      Slots slots;
      // Constructed after the store is written and the buffer is set up, so only the compile's own
      // reads are counted.
      test::ReadCounter counter;
      if (cleared) {
        CompileMacrosIntoClearedSlots(store_, slots.span());
      } else {
        CompileMacros(store_, slots.span());
      }
      EXPECT_EQ(counter.Files(), 1u);
      EXPECT_EQ(counter.Lines(), file_lines);
      // Slot 11 holds Macro_12: loop count 2, then A Dn with the 300 ms after it stored as 0x1E.
      const std::vector<uint8_t> last = slots.slot(11);
      EXPECT_THAT(std::vector<uint8_t>(last.begin(), last.begin() + 4),
                  ElementsAreArray({0x00, 0x02, 0x1E, 0x04}));
    }
  }
}

TEST_F(MacroCompilerTest, StoreAboveTheSizeLimitIsReadAsEmpty) {
  std::string text = StoreText({{"M", "1", {"A   Dn"}}});
  // Pads the text with ';' to one byte past kIniFileMaxBytes, keeping the macro text at the start.
  text.resize(kIniFileMaxBytes + 1, ';');
  test::WriteText(store_, text);
  TraceCapture trace;
  Slots load;
  CompileMacros(store_, load.span());
  // The store is read as empty, so the load path writes nothing, the cleared path leaves only
  // zeros, and the trace names the reason.
  EXPECT_THAT(load.slot(0), ::testing::Each(kGarbage));
  Slots manager;
  CompileMacrosIntoClearedSlots(store_, manager.span());
  EXPECT_THAT(manager.slot(0), ::testing::Each(0));
  EXPECT_TRUE(trace.Contains("Ini file too large"));
}

}  // namespace
}  // namespace qm
