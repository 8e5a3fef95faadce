#include "macro/macro_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "macro/macro_lines.h"
#include "tests/ini/read_counter.h"
#include "tests/macro/macro_test_files.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MacroStoreTest : public ::testing::Test {
 protected:
  test::TempFolder folder_;
  std::filesystem::path store_ = folder_.File("record.ini");
};

TEST_F(MacroStoreTest, WritesTheDocumentedLayout) {
  const std::vector<std::string> names = {"Macro_1", "Macro_2"};
  ASSERT_TRUE(WriteMacroNames(store_, names));
  ASSERT_TRUE(WriteMacroSection(store_, {"Macro_1", true, "1", {"A   Dn", "120 ms", "A   Up"}}));
  EXPECT_EQ(test::ReadText(store_),
            "[MacroName]\nMacroCount=2\n0=Macro_1\n1=Macro_2\n"
            "[Macro_1]\nDelayTimeSelStatus=1\nMacroLoopTimes=1\nItemCount=3\n"
            "Item0=A   Dn\nItem1=120 ms\nItem2=A   Up\n");
  // Rewriting the list deletes and appends its section; the macro's keys are untouched.
  ASSERT_TRUE(WriteMacroNames(store_, std::vector<std::string>{"Macro_1"}));
  EXPECT_EQ(test::ReadText(store_),
            "[Macro_1]\nDelayTimeSelStatus=1\nMacroLoopTimes=1\nItemCount=3\n"
            "Item0=A   Dn\nItem1=120 ms\nItem2=A   Up\n"
            "[MacroName]\nMacroCount=1\n0=Macro_1\n");
  EXPECT_THAT(ReadMacroNames(store_), ElementsAre("Macro_1"));
}

TEST_F(MacroStoreTest, EmptyListIsCountZeroAndAnEmptyKey) {
  ASSERT_TRUE(WriteMacroNames(store_, std::vector<std::string>{"Macro_1"}));
  ASSERT_TRUE(WriteMacroNames(store_, {}));
  EXPECT_EQ(test::ReadText(store_), "[MacroName]\nMacroCount=0\n0=\n");
  EXPECT_THAT(ReadMacroNames(store_), IsEmpty());
}

TEST_F(MacroStoreTest, MissingFileHasNoMacros) {
  EXPECT_THAT(ReadMacroNames(store_), IsEmpty());
  MacroSection section = ReadMacroSection(store_, "Macro_1");
  EXPECT_EQ(section.loop_text, "");
  EXPECT_EQ(section.delay_status, 0);
  EXPECT_THAT(section.lines, IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(store_));
}

TEST_F(MacroStoreTest, MacroWithoutLinesLosesItsSection) {
  ASSERT_TRUE(WriteMacroSection(store_, {"Macro_1", true, "3", {"A   Dn"}}));
  ASSERT_TRUE(WriteMacroSection(store_, {"Macro_2", false, "1", {"B   Dn"}}));
  ASSERT_TRUE(WriteMacroSection(store_, {"Macro_1", true, "3", {}}));
  EXPECT_EQ(test::ReadText(store_),
            "[Macro_2]\nDelayTimeSelStatus=0\nMacroLoopTimes=1\nItemCount=1\nItem0=B   Dn\n");
  MacroSection section = ReadMacroSection(store_, "Macro_1");
  EXPECT_EQ(section.loop_text, "");
  EXPECT_FALSE(RecordDelaysAfterRead(section.delay_status, true));
  EXPECT_THAT(section.lines, IsEmpty());
  // A recording that caught no keys keeps its section with no lines.
  ASSERT_TRUE(WriteMacroSection(store_, {"Macro_1", true, "3", {}}, EmptyMacro::kKeepSection));
  section = ReadMacroSection(store_, "Macro_1");
  EXPECT_EQ(section.loop_text, "3");
  EXPECT_THAT(section.lines, IsEmpty());
}

TEST_F(MacroStoreTest, ReadingRules) {
  test::WriteText(store_,
                  "[MacroName]\nMacroCount= +3 macros\n0=Macro_1\n1=\n2=Macro_3\n"
                  "[Macro_1]\nDelayTimeSelStatus=2\nMacroLoopTimes=12x\nItemCount=4\n"
                  "Item0=A   Dn\nItem2=A   Up\nItem3=\"   Dn\"\nItem4=beyond the count\n"
                  "[macro_3]\nItemCount=900000000\nItem0=A   Dn\nItem1=A   Up\n");
  EXPECT_THAT(ReadMacroNames(store_), ElementsAre("Macro_1", "", "Macro_3"));
  MacroSection one = ReadMacroSection(store_, "Macro_1");
  EXPECT_EQ(one.loop_text, "12x");
  EXPECT_EQ(ReadLeadingInt(one.loop_text), 12);
  EXPECT_THAT(one.lines, ElementsAre("A   Dn", "", "A   Up", "   Dn"));
  // Status 2 leaves the option as it was; 1 and 0 set it.
  EXPECT_TRUE(RecordDelaysAfterRead(one.delay_status, true));
  EXPECT_FALSE(RecordDelaysAfterRead(one.delay_status, false));
  EXPECT_TRUE(RecordDelaysAfterRead(1, false));
  EXPECT_FALSE(RecordDelaysAfterRead(0, true));
  // Section names match without regard to case; a count far beyond the keys stops at the last.
  EXPECT_THAT(ReadMacroSection(store_, "Macro_3").lines, ElementsAre("A   Dn", "A   Up"));
  // A far-away key inside a huge count: the list stops at the readers' limit.
  test::WriteText(store_, "[M]\nItemCount=2000000000\nItem0=A   Dn\nItem1999999999=B   Dn\n");
  std::vector<std::string> lines = ReadMacroSection(store_, "M").lines;
  ASSERT_EQ(lines.size(), static_cast<size_t>(kMaxStoreEntries));
  EXPECT_EQ(lines[0], "A   Dn");
  EXPECT_EQ(lines[1], "");
}

// Each reader reads the file once; on a snapshot the names and every section cost no read.
TEST_F(MacroStoreTest, ReadersReadTheFileOnce) {
  std::vector<test::StoreMacro> macros;
  for (int i = 0; i < 12; ++i) {
    macros.push_back({"Macro_" + std::to_string(i), "1", std::vector<std::string>(300, "A   Dn")});
  }
  test::WriteText(store_, test::StoreText(macros));
  {
    test::ReadCounter counter;
    EXPECT_EQ(ReadMacroNames(store_).size(), 12u);
    EXPECT_EQ(counter.Files(), 1u);
  }
  {
    test::ReadCounter counter;
    EXPECT_EQ(ReadMacroSection(store_, "macro_11").lines.size(), 300u);
    EXPECT_EQ(counter.Files(), 1u);
  }
  test::ReadCounter counter;
  const IniSnapshot snapshot = IniSnapshot::Read(store_);
  const uint64_t lines = counter.Lines();
  for (const std::string& name : ReadMacroNames(snapshot)) {
    EXPECT_EQ(ReadMacroSection(snapshot, name).lines.size(), 300u) << name;
  }
  EXPECT_EQ(counter.Files(), 1u);
  EXPECT_EQ(counter.Lines(), lines);
}

TEST_F(MacroStoreTest, LongValueKeepsItsFirst1023Characters) {
  std::string line(2000, 'x');
  ASSERT_TRUE(WriteMacroSection(store_, {"Macro_1", false, "1", {line}}));
  EXPECT_EQ(ReadMacroSection(store_, "Macro_1").lines.at(0), std::string(1023, 'x'));
}

TEST_F(MacroStoreTest, NamesOfEveryLanguageSurvive) {
  const std::vector<std::string> names = {"宏_1", "巨集_2", "Makro_3 Größe", "Macro_4"};
  ASSERT_TRUE(WriteMacroNames(store_, names));
  for (const std::string& name : names) {
    ASSERT_TRUE(WriteMacroSection(store_, {name, true, "2", {name + "   Dn"}}));
  }
  EXPECT_EQ(ReadMacroNames(store_), names);
  for (const std::string& name : names) {
    MacroSection section = ReadMacroSection(store_, name);
    EXPECT_THAT(section.lines, ElementsAre(name + "   Dn")) << name;
    EXPECT_EQ(section.loop_text, "2");
  }
}

TEST_F(MacroStoreTest, LinesThatAReadWouldChangeRoundTrip) {
  const std::vector<std::string> lines = {"   Dn", "   Up", "'x'", "\"q\"", " 50 ms"};
  ASSERT_TRUE(WriteMacroSection(store_, {"M", false, " 7 ", lines}));
  MacroSection section = ReadMacroSection(store_, "M");
  EXPECT_EQ(section.lines, lines);
  EXPECT_EQ(section.loop_text, " 7 ");
}

TEST_F(MacroStoreTest, SectionDeletionFindsTheSectionIgnoringCase) {
  ASSERT_TRUE(WriteMacroSection(store_, {"Macro_1", true, "1", {"A   Dn"}}));
  ASSERT_TRUE(WriteMacroSection(store_, {"Macro_2", false, "1", {"B   Dn"}}));
  ASSERT_TRUE(DeleteMacroSection(store_, "macro_1"));
  EXPECT_EQ(test::ReadText(store_),
            "[Macro_2]\nDelayTimeSelStatus=0\nMacroLoopTimes=1\nItemCount=1\nItem0=B   Dn\n");
}

// Names that would break the name list or merge two macros' sections are refused and nothing
// is written.
TEST_F(MacroStoreTest, RefusedNamesWriteNothing) {
  const std::string before =
      "[MacroName]\nMacroCount=1\n0=Macro_1\n"
      "[Macro_1]\nMacroLoopTimes=1\nItemCount=1\nItem0=A   Dn\n";
  struct Case {
    std::string name;
    MacroNameError error;
  };
  const Case cases[] = {
      {"", MacroNameError::kEmpty},
      {"MacroName", MacroNameError::kReserved},
      {"MACRONAME", MacroNameError::kReserved},
      {"macro_1", MacroNameError::kDuplicate},
      {"a]b", MacroNameError::kForbiddenCharacter},
      {"[a", MacroNameError::kForbiddenCharacter},
      {"a=b", MacroNameError::kForbiddenCharacter},
      {"a\nb", MacroNameError::kForbiddenCharacter},
      {"a\rb", MacroNameError::kForbiddenCharacter},
      {" a", MacroNameError::kSurroundingBlanks},
      {"a\t", MacroNameError::kSurroundingBlanks},
      {"\"a\"", MacroNameError::kQuoted},
      {std::string(1024, 'n'), MacroNameError::kTooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteText(store_, before);
    std::vector<std::string> list = {"Macro_1", c.name};
    EXPECT_EQ(CheckMacroNames(list), c.error);
    EXPECT_FALSE(WriteMacroNames(store_, list));
    if (c.error != MacroNameError::kDuplicate) {
      EXPECT_EQ(CheckMacroName(c.name), c.error);
      EXPECT_FALSE(WriteMacroSection(store_, {c.name, false, "1", {"B   Dn"}}));
      EXPECT_FALSE(DeleteMacroSection(store_, c.name));
    }
    EXPECT_EQ(test::ReadText(store_), before);
  }
  const std::vector<std::string> accepted = {"宏_1", "Ärger", "a-b c", std::string(1023, 'n')};
  for (const std::string& name : accepted) {
    EXPECT_EQ(CheckMacroName(name, std::vector<std::string>{"Macro_1", "ärger"}),
              MacroNameError::kNone)
        << name;
  }
}

TEST(MacroLinesTest, KindsNamesAndNumbers) {
  struct Case {
    std::string line;
    MacroLineKind kind;
    std::string key_name;
  };
  const Case cases[] = {
      {"A   Dn", MacroLineKind::kDown, "A"},
      {"A   Dn   Dn", MacroLineKind::kDown, "A"},
      {"Num Enter   Up", MacroLineKind::kUp, "Num Enter"},
      {"   Dn", MacroLineKind::kDown, ""},
      {"ms   Up   Dn", MacroLineKind::kDown, "ms   Up"},  // "   Dn" is tested first
      {"120 ms", MacroLineKind::kDelay, "120 ms"},
      {"A  Dn", MacroLineKind::kNone, "A  Dn"},            // two blanks are not the suffix
      {"", MacroLineKind::kNone, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyMacroLine(c.line), c.kind) << c.line;
    EXPECT_EQ(MacroLineKeyName(c.line), c.key_name) << c.line;
  }
  EXPECT_EQ(MakeDownLine("A"), "A   Dn");
  EXPECT_EQ(MakeUpLine(""), "   Up");
  EXPECT_EQ(MakeDelayLine(120), "120 ms");
  EXPECT_EQ(DelayLineMilliseconds("12 ms3"), 123);  // every " ms" goes before the number is read
  const std::pair<const char*, int> numbers[] = {
      {"", 0}, {"abc", 0}, {"  42x", 42}, {"\t-7", -7}, {"+8", 8}, {"- 8", 0},
      {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1},
  };
  for (const auto& [text, value] : numbers) EXPECT_EQ(ReadLeadingInt(text), value) << text;
}

}  // namespace
}  // namespace qm
