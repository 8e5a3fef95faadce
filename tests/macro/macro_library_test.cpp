// The macro library the manager edits: what a committed copy leaves in the store, what its edits
// mean for macro numbers, a commit that fails at any of its writes, and a copy that is dropped.
// Writes fail through this program's own fsync, which takes the place of the C library's for
// the whole test program and passes every call on to the kernel unless a test has armed a fault.
#include "macro/macro_library.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ini/ini_snapshot.h"
#include "ini/private_profile.h"
#include "tests/macro/macro_test_files.h"

namespace {

std::atomic<int> g_file_syncs{0};  // file (not folder) syncs since the last Arm
std::atomic<int> g_failing_sync{0};  // the file sync that fails; 0 for none

void Arm(int failing_sync) {
  g_file_syncs = 0;
  g_failing_sync = failing_sync;
}

bool IsFolder(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

// Every store write is one atomic file rewrite, and each syncs its file once.
extern "C" int fsync(int fd) {
  if (!IsFolder(fd) && ++g_file_syncs == g_failing_sync) {
    errno = EIO;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace qm {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using test::StoreText;

using Edits = std::function<void(MacroLibrary&)>;

const std::string kTwoMacros = StoreText({{"Macro_1", "1", {"A   Dn", "A   Up"}},
                                          {"Macro_2", "3", {"B   Dn", "120 ms", "B   Up"}}});

// The store as the program reads it, one line per item: the name list first, then every macro
// section of the file (listed or not) in name order.
std::vector<std::string> Contents(const std::filesystem::path& store) {
  const IniSnapshot snapshot = IniSnapshot::Read(store);
  std::string list = "list:";
  for (const std::string& name : ReadMacroNames(snapshot)) list += " " + name;
  std::vector<std::string> sections;
  for (const std::string& name : snapshot.SectionNames()) {
    if (SameMacroSection(name, kMacroNameSection)) continue;
    const MacroSection section = ReadMacroSection(snapshot, name);
    std::string lines;
    for (const std::string& line : section.lines) lines += (lines.empty() ? "" : "|") + line;
    sections.push_back("[" + name + "] delays=" + std::to_string(section.delay_status) +
                       " loops=" + section.loop_text + " lines=" + lines);
  }
  std::sort(sections.begin(), sections.end());
  sections.insert(sections.begin(), list);
  return sections;
}

// Whether the section of `name` holds the macro's option, loop count and lines (a macro without
// lines has no section).
bool Holds(const std::filesystem::path& store, const std::string& name, const MacroRecord& macro) {
  const MacroSection section = ReadMacroSection(store, name);
  if (macro.lines.empty()) return section.lines.empty();
  return section.lines == macro.lines && section.loop_text == macro.loop_text &&
         section.delay_status == (macro.record_delays ? 1 : 0);
}

struct EditCase {
  const char* what;
  std::optional<std::string> store;  // nullopt: no store file
  Edits edits;
  std::vector<std::string> after;  // Contents after the commit
  bool swaps_names = false;        // names swapped round: no write order keeps both whole
};

const std::vector<EditCase>& EditCases() {
  static const std::vector<EditCase> cases = {
      {"a saved macro takes its option, loop count and lines", kTwoMacros,
       [](MacroLibrary& l) { l.SetContent(1, true, "5", {"C   Dn", "C   Up"}); },
       {"list: Macro_1 Macro_2", "[Macro_1] delays=0 loops=1 lines=A   Dn|A   Up",
        "[Macro_2] delays=1 loops=5 lines=C   Dn|C   Up"}},
      {"a macro saved without lines loses its section", kTwoMacros,
       [](MacroLibrary& l) { l.SetContent(0, true, "4", {}); },
       {"list: Macro_1 Macro_2", "[Macro_2] delays=0 loops=3 lines=B   Dn|120 ms|B   Up"}},
      {"a rename moves the section", kTwoMacros,
       [](MacroLibrary& l) { l.Rename(1, "Fight"); },
       {"list: Macro_1 Fight", "[Fight] delays=0 loops=3 lines=B   Dn|120 ms|B   Up",
        "[Macro_1] delays=0 loops=1 lines=A   Dn|A   Up"}},
      {"a rename that changes only the case keeps the section", kTwoMacros,
       [](MacroLibrary& l) { l.Rename(0, "MACRO_1"); },
       {"list: MACRO_1 Macro_2", "[MACRO_1] delays=0 loops=1 lines=A   Dn|A   Up",
        "[Macro_2] delays=0 loops=3 lines=B   Dn|120 ms|B   Up"}},
      {"a delete drops the name and the section", kTwoMacros,
       [](MacroLibrary& l) { l.Delete(0); },
       {"list: Macro_2", "[Macro_2] delays=0 loops=3 lines=B   Dn|120 ms|B   Up"}},
      {"deleting every macro leaves an empty list", kTwoMacros,
       [](MacroLibrary& l) {
         l.Delete(1);
         l.Delete(0);
       },
       {"list:"}},
      {"a new macro is listed, its section waits for lines", kTwoMacros,
       [](MacroLibrary& l) { l.AddNew("Macro"); },
       {"list: Macro_1 Macro_2 Macro_3", "[Macro_1] delays=0 loops=1 lines=A   Dn|A   Up",
        "[Macro_2] delays=0 loops=3 lines=B   Dn|120 ms|B   Up"}},
      {"a new macro clears a section its name left behind",
       kTwoMacros + "[Macro_3]\nItemCount=1\nItem0=Z   Dn\n",
       [](MacroLibrary& l) { l.AddNew("Macro"); },
       {"list: Macro_1 Macro_2 Macro_3", "[Macro_1] delays=0 loops=1 lines=A   Dn|A   Up",
        "[Macro_2] delays=0 loops=3 lines=B   Dn|120 ms|B   Up"}},
      {"delete, new and edit", kTwoMacros,
       [](MacroLibrary& l) {
         l.Delete(0);
         l.AddNew("Macro");
         l.SetContent(1, true, "2", {"D   Dn"});
       },
       {"list: Macro_2 Macro_3", "[Macro_2] delays=0 loops=3 lines=B   Dn|120 ms|B   Up",
        "[Macro_3] delays=1 loops=2 lines=D   Dn"}},
      {"a name freed by a delete is taken by another macro", kTwoMacros,
       [](MacroLibrary& l) {
         l.Delete(0);
         l.Rename(0, "Macro_1");
       },
       {"list: Macro_1", "[Macro_1] delays=0 loops=3 lines=B   Dn|120 ms|B   Up"}},
      {"a name freed by a rename is taken by the next one", kTwoMacros,
       [](MacroLibrary& l) {
         l.Rename(1, "Last");
         l.Rename(0, "Macro_2");
       },
       {"list: Macro_2 Last", "[Last] delays=0 loops=3 lines=B   Dn|120 ms|B   Up",
        "[Macro_2] delays=0 loops=1 lines=A   Dn|A   Up"}},
      {"each name passes to the macro before it, the last one freed by a delete",
       StoreText({{"Macro_1", "1", {"A   Dn", "A   Up"}},
                  {"Macro_2", "3", {"B   Dn", "120 ms", "B   Up"}},
                  {"Macro_3", "1", {"C   Dn"}}}),
       [](MacroLibrary& l) {
         l.Delete(2);
         l.Rename(1, "Macro_3");
         l.Rename(0, "Macro_2");
       },
       {"list: Macro_2 Macro_3", "[Macro_2] delays=0 loops=1 lines=A   Dn|A   Up",
        "[Macro_3] delays=0 loops=3 lines=B   Dn|120 ms|B   Up"}},
      {"swapped names swap the sections", kTwoMacros,
       [](MacroLibrary& l) {
         l.Rename(0, "T");
         l.Rename(1, "Macro_1");
         l.Rename(0, "Macro_2");
       },
       {"list: Macro_2 Macro_1", "[Macro_1] delays=0 loops=3 lines=B   Dn|120 ms|B   Up",
        "[Macro_2] delays=0 loops=1 lines=A   Dn|A   Up"},
       true},
      {"the first macro creates the store", std::nullopt,
       [](MacroLibrary& l) {
         l.AddNew("Macro");
         l.SetContent(0, false, "1", {"A   Dn"});
       },
       {"list: Macro_1", "[Macro_1] delays=0 loops=1 lines=A   Dn"}},
  };
  return cases;
}

class MacroLibraryTest : public ::testing::Test {
 protected:
  void TearDown() override { Arm(0); }

  void Reset(const std::optional<std::string>& text) {
    std::filesystem::remove(store_);
    if (text) test::WriteText(store_, *text);
  }

  test::TempFolder folder_;
  std::filesystem::path store_ = folder_.File("record.ini");
};

TEST_F(MacroLibraryTest, CommitLeavesTheStoreHoldingTheCopy) {
  for (const EditCase& c : EditCases()) {
    SCOPED_TRACE(c.what);
    Reset(c.store);
    MacroLibrary library(store_);
    c.edits(library);
    EXPECT_TRUE(library.Modified());
    ASSERT_TRUE(library.Commit().has_value());
    EXPECT_EQ(Contents(store_), c.after);
    EXPECT_FALSE(library.Modified());
    EXPECT_TRUE(library.Changes().Empty());
    // Read again, the store gives the copy back: the same names and every macro's lines.
    MacroLibrary again(store_);
    ASSERT_EQ(again.Names(), library.Names());
    for (int i = 0; i < library.Count(); ++i) EXPECT_EQ(again.At(i).lines, library.At(i).lines);
  }
}

TEST_F(MacroLibraryTest, CommitRewritesOnlyWhatChanged) {
  // A section laid out by hand stays as it is while another macro changes.
  const std::string by_hand = "[Macro_1]\n; kept\nMacroLoopTimes = 2\nItemCount=1\nItem0=A   Dn\n";
  Reset("[MacroName]\nMacroCount=2\n0=Macro_1\n1=Macro_2\n" + by_hand);
  MacroLibrary library(store_);
  library.SetContent(1, false, "1", {"B   Dn"});
  ASSERT_TRUE(library.Commit().has_value());
  EXPECT_EQ(test::ReadText(store_),
            "[MacroName]\nMacroCount=2\n0=Macro_1\n1=Macro_2\n" + by_hand +
                "[Macro_2]\nDelayTimeSelStatus=0\nMacroLoopTimes=1\nItemCount=1\nItem0=B   Dn\n");
}

TEST_F(MacroLibraryTest, EditsCountAsNumbersOfTheStoredMacros) {
  const std::string four = StoreText({{"A", "1", {"A   Dn"}}, {"B", "1", {"B   Dn"}},
                                      {"C", "1", {"C   Dn"}}, {"D", "1", {"D   Dn"}}});
  using Renamed = std::vector<std::pair<int, std::string>>;
  struct Case {
    const char* what;
    Edits edits;
    std::vector<int> deleted;
    Renamed renamed;
  } cases[] = {
      {"each delete counts the number as it was then",
       [](MacroLibrary& l) {
         l.Delete(1);
         l.Delete(1);
       },
       {1, 1}, {}},
      {"a rename holds the number after later deletes",
       [](MacroLibrary& l) {
         l.Rename(2, "X");
         l.Delete(0);
       },
       {0}, {{1, "X"}}},
      {"a change of case is a rename", [](MacroLibrary& l) { l.Rename(3, "d"); }, {}, {{3, "d"}}},
      {"renamed back is not renamed",
       [](MacroLibrary& l) {
         l.Rename(0, "X");
         l.Rename(0, "A");
       },
       {}, {}},
      {"a renamed macro deleted is only deleted",
       [](MacroLibrary& l) {
         l.Rename(2, "X");
         l.Delete(2);
       },
       {2}, {}},
      {"a name freed by a delete and taken again",
       [](MacroLibrary& l) {
         l.Delete(0);
         l.Rename(0, "A");
       },
       {0}, {{0, "A"}}},
      {"new macros have no number to follow",
       [](MacroLibrary& l) {
         l.AddNew("Macro");
         l.Rename(4, "N");
         l.Delete(4);
         l.AddNew("Macro");
       },
       {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset(four);
    MacroLibrary library(store_);
    c.edits(library);
    EXPECT_EQ(library.Changes().deleted, c.deleted);
    EXPECT_EQ(library.Changes().renamed, c.renamed);
    const std::optional<MacroLibrary::Renumbering> committed = library.Commit();
    ASSERT_TRUE(committed.has_value());
    EXPECT_EQ(committed->deleted, c.deleted);
    EXPECT_EQ(committed->renamed, c.renamed);
  }
}

TEST_F(MacroLibraryTest, AddNewAndRenameFollowTheListRules) {
  Reset(kTwoMacros);
  MacroLibrary library(store_);
  EXPECT_EQ(library.Rename(0, "macro_2"), MacroNameError::kDuplicate);
  EXPECT_EQ(library.Rename(0, "Long", [](std::string_view) { return false; }),
            MacroNameError::kTooLong);
  EXPECT_EQ(library.Rename(0, "Macro_1"), MacroNameError::kNone);  // its own name
  EXPECT_FALSE(library.Modified());
  EXPECT_FALSE(library.Delete(2));

  for (int i = 2; i < kMaxMacroCount; ++i) ASSERT_EQ(library.AddNew("Macro"), i);
  EXPECT_EQ(library.AddNew("Macro"), std::nullopt);
  EXPECT_EQ(library.At(2).name, "Macro_3");
  EXPECT_EQ(library.At(2).loop_text, "1");
  EXPECT_THAT(library.At(2).lines, IsEmpty());
  EXPECT_EQ(library.Find("Macro_12"), 11);
  EXPECT_EQ(library.Find("macro_12"), std::nullopt);
}

// For every write of a commit: that write fails (as a full disk or a crash there would stop it).
// The commit then reports failure with the old name list still in place, and every stored macro
// the copy keeps is readable under its old name as it was or under its new name as edited, so
// no buttons are renumbered for a store that did not change. The copy stays as it is, and
// committing it again gives the store the edits.
TEST_F(MacroLibraryTest, ACommitFailingAtAnyWriteLosesNoMacro) {
  for (const EditCase& c : EditCases()) {
    if (c.swaps_names) continue;
    for (int failing = 1;; ++failing) {
      SCOPED_TRACE(std::string(c.what) + ", write " + std::to_string(failing) + " failing");
      Reset(c.store);
      const std::vector<std::string> names_before = ReadMacroNames(store_);
      MacroLibrary library(store_);
      const MacroLibrary as_read = library;
      c.edits(library);
      Arm(failing);
      const bool committed = library.Commit().has_value();
      const int syncs = g_file_syncs;
      Arm(0);
      if (committed) {
        // Only a section left behind by a rename or delete may still be there.
        EXPECT_EQ(ReadMacroNames(store_), library.Names());
        for (int i = 0; i < library.Count(); ++i) {
          EXPECT_TRUE(Holds(store_, library.At(i).name, library.At(i))) << library.At(i).name;
        }
        if (syncs < failing) break;  // no write was left to fail
        continue;
      }
      EXPECT_EQ(ReadMacroNames(store_), names_before);
      // The stored macros the copy keeps are its first ones, in order: the deletes tell which.
      std::vector<std::string> kept = names_before;
      for (int deleted : library.Changes().deleted) kept.erase(kept.begin() + deleted);
      for (size_t i = 0; i < kept.size(); ++i) {
        const MacroRecord& edited = library.At(static_cast<int>(i));
        const MacroRecord& old = as_read.At(*as_read.Find(kept[i]));
        EXPECT_TRUE(Holds(store_, kept[i], old) || Holds(store_, edited.name, edited))
            << kept[i] << " -> " << edited.name;
      }
      EXPECT_TRUE(library.Modified());
      ASSERT_TRUE(library.Commit().has_value());
      EXPECT_EQ(Contents(store_), c.after);
    }
  }
}

TEST_F(MacroLibraryTest, AStoreThatCannotBeWrittenKeepsTheEdits) {
  const std::filesystem::path folder_as_store = folder_.File("record.ini");
  std::filesystem::create_directory(folder_as_store);
  MacroLibrary library(folder_as_store);
  EXPECT_EQ(library.Count(), 0);
  library.AddNew("Macro");
  library.SetContent(0, false, "1", {"A   Dn"});
  EXPECT_EQ(library.Commit(), std::nullopt);
  EXPECT_TRUE(library.Modified());
  EXPECT_THAT(library.Names(), ElementsAre("Macro_1"));
  EXPECT_TRUE(std::filesystem::is_directory(folder_as_store));
}

// A copy that is dropped, and a commit with nothing to commit, write nothing at all.
TEST_F(MacroLibraryTest, NothingIsWrittenWithoutEditsToCommit) {
  for (const EditCase& c : EditCases()) {
    SCOPED_TRACE(c.what);
    Reset(c.store);
    const std::vector<std::string> entries = folder_.Entries();
    const std::string bytes = test::ReadText(store_);
    Arm(0);
    {
      MacroLibrary library(store_);
      c.edits(library);
    }
    MacroLibrary library(store_);
    const std::optional<MacroLibrary::Renumbering> unchanged = library.Commit();
    ASSERT_TRUE(unchanged.has_value());
    EXPECT_TRUE(unchanged->Empty());
    EXPECT_EQ(g_file_syncs, 0);
    EXPECT_EQ(folder_.Entries(), entries);
    EXPECT_EQ(test::ReadText(store_), bytes);
  }

  // Edits that come back to what was read.
  Reset(kTwoMacros);
  Arm(0);
  MacroLibrary library(store_);
  library.SetContent(0, true, "9", {});
  library.SetContent(0, false, "1", {"A   Dn", "A   Up"});
  library.Rename(1, "Other");
  library.Rename(1, "Macro_2");
  library.AddNew("Macro");
  library.Delete(2);
  EXPECT_FALSE(library.Modified());
  ASSERT_TRUE(library.Commit().has_value());
  EXPECT_EQ(g_file_syncs, 0);
  EXPECT_EQ(test::ReadText(store_), kTwoMacros);
}

// Names an older store holds that the rules refuse are listed as they are; the copy is not
// committed (and nothing is written) until each is renamed, and then its lines go with it.
TEST_F(MacroLibraryTest, NamesTheRulesRefuseAreListedAndBlockTheCommitUntilRenamed) {
  struct Case {
    const char* what;
    const char* name_line;  // entry 1 of the name list as the file holds it
    std::string read_as;
    MacroNameError error;
  };
  const Case cases[] = {
      {"a leading blank", "1=\" Fight\"", " Fight", MacroNameError::kSurroundingBlanks},
      {"brackets", "1=[x]", "[x]", MacroNameError::kForbiddenCharacter},
      {"the first name in other case", "1=MACRO_1", "MACRO_1", MacroNameError::kDuplicate},
      {"the name list's own section", "1=macroname", "macroname", MacroNameError::kReserved},
      {"an empty entry", "1=", "", MacroNameError::kEmpty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset(std::string("[MacroName]\nMacroCount=2\n0=Macro_1\n") + c.name_line +
          "\n[Macro_1]\nItemCount=1\nItem0=A   Dn\n");
    const std::string before = test::ReadText(store_);
    MacroLibrary library(store_);
    ASSERT_THAT(library.Names(), ElementsAre("Macro_1", c.read_as));
    const std::vector<std::string> lines = library.At(1).lines;
    ASSERT_TRUE(library.FirstNameProblem().has_value());
    EXPECT_EQ(library.FirstNameProblem()->index, 1);
    EXPECT_EQ(library.FirstNameProblem()->error, c.error);

    library.SetContent(0, false, "1", {"B   Dn"});
    EXPECT_EQ(library.Commit(), std::nullopt);
    EXPECT_EQ(test::ReadText(store_), before);

    ASSERT_EQ(library.Rename(1, "Fixed"), MacroNameError::kNone);
    EXPECT_EQ(library.FirstNameProblem(), std::nullopt);
    ASSERT_TRUE(library.Commit().has_value());
    MacroLibrary again(store_);
    EXPECT_THAT(again.Names(), ElementsAre("Macro_1", "Fixed"));
    EXPECT_THAT(again.At(0).lines, ElementsAre("B   Dn"));
    EXPECT_EQ(again.At(1).lines, lines);
  }
}

// A store file that cannot be read (too large, or not text) opens as an empty library and is
// never written onto: a commit, even of an empty copy, puts a clean store in its place.
TEST_F(MacroLibraryTest, AStoreThatCannotBeReadIsReplacedByACleanOne) {
  std::string oversized = "[MacroName]\nMacroCount=1\n0=Big\n";
  while (oversized.size() <= kIniFileMaxBytes) oversized += "; filler line of a damaged store\n";
  const char kBinary[] = "\x7f" "ELF\x02\x01\x01\0\0\0[MacroName]\nMacroCount=1\n0=Bin\n";
  const std::string binary(kBinary, sizeof kBinary - 1);
  for (const std::string* damaged : std::vector<const std::string*>{&oversized, &binary}) {
    for (const bool with_macro : {false, true}) {
      SCOPED_TRACE(testing::Message() << (damaged == &binary ? "binary" : "oversized")
                                      << (with_macro ? ", a new macro" : ", nothing added"));
      Reset(*damaged);
      MacroLibrary library(store_);
      EXPECT_TRUE(library.StoreUnreadable());
      EXPECT_EQ(library.Count(), 0);
      EXPECT_FALSE(library.Modified());
      if (with_macro) {
        library.AddNew("Macro");
        library.SetContent(0, true, "2", {"A   Dn", "A   Up"});
      }
      ASSERT_TRUE(library.Commit().has_value());
      EXPECT_FALSE(library.StoreUnreadable());
      EXPECT_EQ(CheckIniFile(store_), IniFileState::kText);
      const std::vector<std::string> written =
          with_macro ? std::vector<std::string>{"list: Macro_1",
                                                "[Macro_1] delays=1 loops=2 lines=A   Dn|A   Up"}
                     : std::vector<std::string>{"list:"};
      EXPECT_EQ(Contents(store_), written);
      MacroLibrary again(store_);
      EXPECT_FALSE(again.StoreUnreadable());
      EXPECT_EQ(again.Names(), library.Names());
    }
  }
}

}  // namespace
}  // namespace qm
