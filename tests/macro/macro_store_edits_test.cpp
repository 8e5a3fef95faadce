#include "macro/macro_store_edits.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "tests/macro/macro_test_files.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using test::StoreText;

// The store file, with one of its writes failing: the edit stops there, as it would after a
// crash at that point.
class FailingWrites : public MacroStoreWrites {
 public:
  FailingWrites(std::filesystem::path path, int failing_write)
      : file_(std::move(path)), failing_write_(failing_write) {}
  bool StoreExists() const override { return file_.StoreExists(); }
  bool WriteNames(std::span<const std::string> names) override {
    return Next() && file_.WriteNames(names);
  }
  bool WriteSection(const MacroRecord& macro) override { return Next() && file_.WriteSection(macro); }
  bool DeleteSection(std::string_view name) override { return Next() && file_.DeleteSection(name); }

 private:
  bool Next() { return ++writes_ != failing_write_; }
  MacroStoreFile file_;
  int failing_write_;
  int writes_ = 0;
};

class MacroStoreEditsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteText(store_, StoreText({{"Macro_1", "1", {"A   Dn", "A   Up"}},
                                       {"Macro_2", "3", {"B   Dn", "120 ms", "B   Up"}}}));
  }

  // The lines a reader finds for each listed macro.
  std::vector<std::vector<std::string>> ListedLines() const {
    std::vector<std::vector<std::string>> lines;
    for (const std::string& name : ReadMacroNames(store_)) {
      lines.push_back(ReadMacroSection(store_, name).lines);
    }
    return lines;
  }

  test::TempFolder folder_;
  std::filesystem::path store_ = folder_.File("record.ini");
  const MacroRecord renamed_{"Renamed", false, "3", {"B   Dn", "120 ms", "B   Up"}};
};

TEST_F(MacroStoreEditsTest, RenameWritesTheNewNameBeforeRemovingTheOld) {
  MacroStoreFile file(store_);
  std::vector<std::string> names = {"Macro_1", "Macro_2"};
  ASSERT_TRUE(RenameMacro(file, names, 1, renamed_));
  EXPECT_THAT(names, ElementsAre("Macro_1", "Renamed"));
  EXPECT_THAT(ReadMacroNames(store_), ElementsAre("Macro_1", "Renamed"));
  EXPECT_THAT(ReadMacroSection(store_, "Renamed").lines, ElementsAre("B   Dn", "120 ms", "B   Up"));
  EXPECT_THAT(ReadMacroSection(store_, "Macro_2").lines, IsEmpty());
}

TEST_F(MacroStoreEditsTest, RenameInterruptedAtAnyWriteLosesNothing) {
  const std::vector<std::vector<std::string>> before = ListedLines();
  for (int failing = 1; failing <= 3; ++failing) {
    SetUp();
    FailingWrites writes(store_, failing);
    std::vector<std::string> names = {"Macro_1", "Macro_2"};
    bool renamed = RenameMacro(writes, names, 1, renamed_);
    // Every listed macro still reads with all its lines, under its old or its new name.
    EXPECT_EQ(ListedLines(), before) << "write " << failing << " failed";
    EXPECT_EQ(names, ReadMacroNames(store_)) << "write " << failing << " failed";
    // Up to the name list the rename has not happened; a failed clean-up does not undo it.
    EXPECT_EQ(renamed, failing == 3) << "write " << failing << " failed";
  }
}

TEST_F(MacroStoreEditsTest, RenameChangingOnlyTheCaseKeepsTheSection) {
  MacroStoreFile file(store_);
  std::vector<std::string> names = {"Macro_1", "Macro_2"};
  MacroRecord macro = renamed_;
  macro.name = "MACRO_2";
  ASSERT_TRUE(RenameMacro(file, names, 1, macro));
  EXPECT_THAT(ReadMacroNames(store_), ElementsAre("Macro_1", "MACRO_2"));
  EXPECT_THAT(ReadMacroSection(store_, "MACRO_2").lines, ElementsAre("B   Dn", "120 ms", "B   Up"));
}

TEST_F(MacroStoreEditsTest, SaveWritesListThenSectionAndOnlyIntoAnExistingStore) {
  MacroStoreFile file(store_);
  const std::vector<std::string> names = {"Macro_1", "Macro_2"};
  ASSERT_TRUE(SaveMacroEdits(file, names, MacroRecord{"Macro_1", true, "2", {"C   Dn"}}));
  EXPECT_EQ(test::ReadText(store_),
            "[Macro_2]\nDelayTimeSelStatus=0\nMacroLoopTimes=3\nItemCount=3\n"
            "Item0=B   Dn\nItem1=120 ms\nItem2=B   Up\n"
            "[MacroName]\nMacroCount=2\n0=Macro_1\n1=Macro_2\n"
            "[Macro_1]\nDelayTimeSelStatus=1\nMacroLoopTimes=2\nItemCount=1\nItem0=C   Dn\n");
  // A macro without lines has no section.
  ASSERT_TRUE(SaveMacroEdits(file, names, MacroRecord{"Macro_2", false, "3", {}}));
  EXPECT_THAT(ReadMacroSection(store_, "Macro_2").lines, IsEmpty());
  EXPECT_EQ(ReadMacroSection(store_, "Macro_2").loop_text, "");

  MacroStoreFile missing(folder_.File("none.ini"));
  EXPECT_TRUE(SaveMacroEdits(missing, names, MacroRecord{"Macro_1", false, "1", {"A   Dn"}}));
  EXPECT_FALSE(std::filesystem::exists(folder_.File("none.ini")));
}

TEST_F(MacroStoreEditsTest, DeletingEveryMacroCompilesTwelveEmptySlots) {
  MacroStoreFile file(store_);
  std::vector<std::string> names = {"Macro_1", "Macro_2"};
  ASSERT_TRUE(DeleteMacro(file, names, 0));
  EXPECT_THAT(ReadMacroNames(store_), ElementsAre("Macro_2"));
  EXPECT_THAT(ReadMacroSection(store_, "Macro_1").lines, IsEmpty());
  ASSERT_TRUE(DeleteMacro(file, names, 0));
  EXPECT_THAT(names, IsEmpty());
  EXPECT_EQ(test::ReadText(store_), "[MacroName]\nMacroCount=0\n0=\n");

  // The manager's slot buffer still holds what an earlier OK compiled.
  ManagerSlots slots;
  slots.fill(0xAB);
  CompileManagerSlots(store_, slots);
  EXPECT_TRUE(std::all_of(slots.begin(), slots.end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(MacroStoreEditsTest, DeleteStopsWhenTheListCannotBeWritten) {
  FailingWrites writes(store_, 1);
  std::vector<std::string> names = {"Macro_1", "Macro_2"};
  EXPECT_FALSE(DeleteMacro(writes, names, 0));
  EXPECT_THAT(names, ElementsAre("Macro_1", "Macro_2"));
  EXPECT_THAT(ReadMacroSection(store_, "Macro_1").lines, ElementsAre("A   Dn", "A   Up"));
}

TEST_F(MacroStoreEditsTest, NewMacroClearsALeftoverSectionOfItsName) {
  // A rename interrupted after the name list left "Macro_2"'s section behind.
  test::WriteText(store_, StoreText({{"Renamed", "1", {"X   Dn"}}, {"Macro_2", "1", {"Y   Dn"}}}) );
  MacroStoreFile file(store_);
  ASSERT_TRUE(WriteMacroNames(store_, std::vector<std::string>{"Renamed"}));
  ASSERT_TRUE(ClearLeftoverSection(file, "Macro_2"));
  EXPECT_THAT(ReadMacroSection(store_, "Macro_2").lines, IsEmpty());
  EXPECT_THAT(ReadMacroSection(store_, "Renamed").lines, ElementsAre("X   Dn"));
  // Without a store nothing is created.
  MacroStoreFile missing(folder_.File("none.ini"));
  EXPECT_TRUE(ClearLeftoverSection(missing, "Macro_1"));
  EXPECT_FALSE(std::filesystem::exists(folder_.File("none.ini")));
}

}  // namespace
}  // namespace qm
