/*
 * Tests how the folder for profile files is chosen: ChooseDataFolder takes a DataFolderPlace
 * (program folder, XDG_DATA_HOME, HOME and a writability test) and returns the folder, a problem
 * text and whether it seeded a per-user folder. A writable program folder is used as is. Otherwise
 * a per-user "quellmark" folder is filled once from the program folder's profile files and then
 * left as the user keeps it. A place that cannot be used falls back to the program folder with the
 * reason told.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/data_folder.h"
#include "base/program_folder.h"
#include "tests/support/temp_folder.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::TempFolder;
using test::WriteText;

// An installed program folder: the executables, the skins and the default profile files.
class DataFolderTest : public testing::Test {
 protected:
  // Skins and executables sit beside the profile files so the seeding test can show that only the
  // config and str files are copied.
  void SetUp() override {
    fs::create_directories(program_ / "Skins" / "Mouse");
    WriteText(program_ / "Skins" / "Mouse" / "main.png", "png");
    WriteText(program_ / "Quellmark", "elf");
    WriteText(program_ / "quellmark-cli", "elf");
    WriteText(program_ / "config.bin", "factory");
    WriteText(program_ / "config0.bin", "profile 0");
    WriteText(program_ / "str.ini", "[Profile]");
    WriteText(program_ / "str0.ini", "[Key]");
  }

  // The program folder is read-only, everything else writable (tests run as root, so the
  // answer is given rather than asked of the system).
  DataFolderPlace SystemInstall(const std::string& xdg, const std::string& home) {
    // Writability comes from a lambda, so each test decides which folders count as writable
    // without changing real permissions.
    return {program_.path(), xdg, home,
            [this](const fs::path& folder) { return folder != program_.path(); }};
  }

  // The names in a folder, sorted, but for the per-user folder itself.
  static std::vector<std::string> Others(const fs::path& folder) {
    std::vector<std::string> names;
    // Leaves out "quellmark" itself, so a left-over seed folder or anything else beside it shows
    // up in the result.
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename() != "quellmark") names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder program_;
  TempFolder user_;
};

TEST_F(DataFolderTest, AWritableProgramFolderKeepsTheProfileFiles) {
  const DataFolderChoice choice =
      ChooseDataFolder({program_.path(), (user_ / "xdg").string(), user_.path().string(),
                        [](const fs::path&) { return true; }});
  EXPECT_EQ(choice.folder, program_.path());
  EXPECT_TRUE(choice.problem.empty());
  EXPECT_FALSE(choice.seeded);
  EXPECT_TRUE(user_.Entries().empty());
}

TEST_F(DataFolderTest, AReadOnlyProgramFolderSeedsThePerUserFolderOnceWithItsDefaults) {
  // An empty HOME does no harm while XDG_DATA_HOME is set.
  const DataFolderChoice first = ChooseDataFolder(SystemInstall((user_ / "data").string(), ""));
  const fs::path folder = user_ / "data" / "quellmark";
  ASSERT_EQ(first.folder, folder) << first.problem;
  EXPECT_TRUE(first.problem.empty());
  EXPECT_TRUE(first.seeded);
  EXPECT_EQ(Others(folder),
            (std::vector<std::string>{"config.bin", "config0.bin", "str.ini", "str0.ini"}));
  EXPECT_EQ(ReadText(folder / "config0.bin"), "profile 0");
  EXPECT_EQ(ReadText(folder / "str.ini"), "[Profile]");
  EXPECT_TRUE(Others(user_ / "data").empty()) << "no seed folder is left beside it";

  // Later starts use the folder as the user left it.
  WriteText(folder / "config0.bin", "changed");
  fs::remove(folder / "str0.ini");
  // The folder exists now, so seeded is false and the user's edit and deletion both stay.
  const DataFolderChoice again = ChooseDataFolder(SystemInstall((user_ / "data").string(), ""));
  EXPECT_EQ(again.folder, folder);
  EXPECT_FALSE(again.seeded);
  EXPECT_EQ(ReadText(folder / "config0.bin"), "changed");
  EXPECT_FALSE(fs::exists(folder / "str0.ini"));
}

// An absolute XDG_DATA_HOME wins. When it is empty or relative, HOME/.local/share is used, so
// "relative/data" still gives home/.local/share/quellmark.
TEST_F(DataFolderTest, ThePerUserFolderFollowsXdgDataHomeElseHome) {
  const std::string home = (user_ / "home").string();
  const struct {
    std::string xdg;
    fs::path expected;
  } cases[] = {
      {(user_ / "xdg").string(), user_ / "xdg" / "quellmark"},
      {"", user_ / "home" / ".local" / "share" / "quellmark"},
      {"relative/data", user_ / "home" / ".local" / "share" / "quellmark"},  // ignored
  };
  for (const auto& c : cases) {
    const DataFolderChoice choice = ChooseDataFolder(SystemInstall(c.xdg, home));
    EXPECT_EQ(choice.folder, c.expected) << "XDG_DATA_HOME=" << c.xdg << ": " << choice.problem;
    EXPECT_TRUE(fs::exists(c.expected / "config0.bin")) << c.xdg;
  }
}

// The empty "quellmark" folder is filled from the program folder and the matching seed folder is
// removed; ".quellmark-seed-other" is not taken for a seed folder and stays.
TEST_F(DataFolderTest, AnInterruptedFirstStartIsCompletedAndItsSeedFolderRemoved) {
  // A seed folder that was never renamed into place, and an empty folder in its place.
  const fs::path data = user_ / "data";
  fs::create_directories(data / ".quellmark-seed-Ab12Cd");
  WriteText(data / ".quellmark-seed-Ab12Cd" / "config.bin", "fac");
  fs::create_directories(data / ".quellmark-seed-other");  // not a seed folder's name
  fs::create_directories(data / "quellmark");

  const DataFolderChoice choice = ChooseDataFolder(SystemInstall(data.string(), ""));
  EXPECT_TRUE(choice.seeded) << choice.problem;
  // The content comes from the program folder ("factory"), not from the seed folder's partial
  // "fac".
  EXPECT_EQ(ReadText(data / "quellmark" / "config.bin"), "factory");
  EXPECT_EQ(Others(data), std::vector<std::string>{".quellmark-seed-other"});
}

// Each case must end in the program folder with a problem naming its cause: neither variable set,
// a path under a regular file, a file where the folder belongs, or a read-only folder at either
// level.
TEST_F(DataFolderTest, AFolderThatCannotBeHadIsToldAndTheProgramFolderServesInstead) {
  WriteText(user_ / "file", "a regular file");
  fs::create_directories(user_ / "locked" / "quellmark");
  WriteText(user_ / "locked" / "quellmark" / "config0.bin", "mine");
  fs::create_directories(user_ / "ro");
  fs::create_directories(user_ / "plain");
  WriteText(user_ / "plain" / "quellmark", "a file where the folder belongs");
  const fs::path unwritable[] = {user_ / "locked" / "quellmark", user_ / "ro"};
  const struct {
    std::string xdg;
    std::string home;
    std::string told;  // a part of the problem
  } cases[] = {
      {"", "", "neither XDG_DATA_HOME nor HOME"},
      {(user_ / "file" / "data").string(), "", (user_ / "file" / "data" / "quellmark").string()},
      {(user_ / "plain").string(), "", "not a folder"},
      {(user_ / "locked").string(), "", "read-only"},
      {(user_ / "ro").string(), "", "read-only"},
  };
  for (const auto& c : cases) {
    DataFolderPlace place = SystemInstall(c.xdg, c.home);
    // Captures unwritable by reference, which stays valid because the array outlives the loop.
    place.writable = [&](const fs::path& folder) {
      return folder != program_.path() && folder != unwritable[0] && folder != unwritable[1];
    };
    const DataFolderChoice choice = ChooseDataFolder(place);
    EXPECT_EQ(choice.folder, program_.path()) << c.xdg;
    EXPECT_NE(choice.problem.find(c.told), std::string::npos) << choice.problem;
    EXPECT_FALSE(choice.seeded) << c.xdg;
  }
  // A refused per-user folder keeps its contents.
  EXPECT_EQ(ReadText(user_ / "locked" / "quellmark" / "config0.bin"), "mine");
  EXPECT_TRUE(fs::is_empty(user_ / "ro")) << "nothing is created in a read-only folder";
}

// FolderWritable asks the real file system, so a missing path or a path under a regular file
// counts as not writable.
TEST(FolderWritable, AsksTheSystem) {
  TempFolder folder;
  WriteText(folder / "file", "");
  EXPECT_TRUE(FolderWritable(folder.path()));
  EXPECT_FALSE(FolderWritable(folder / "file" / "below"));  // under a regular file
  EXPECT_FALSE(FolderWritable(folder / "missing"));
}

// SelectDataFolder makes its choice the process-wide data folder and clears a problem set earlier;
// DataFile then resolves names in that folder. The saved ProgramFolder is put back because it is
// global.
TEST(SelectDataFolder, MakesTheChoiceTheDataFolderAndClearsAnEarlierProblem) {
  TempFolder program;
  const fs::path saved = ProgramFolder();
  SetProgramFolder(program.path());
  SetDataFolder("/nowhere", "an earlier problem");
  const DataFolderChoice choice = SelectDataFolder();  // root may write a temporary folder
  EXPECT_EQ(choice.folder, program.path());
  EXPECT_EQ(DataFolder(), program.path());
  EXPECT_EQ(DataFile("str.ini"), program / "str.ini");
  EXPECT_TRUE(DataFolderProblem().empty());
  SetProgramFolder(saved);
}

}  // namespace
}  // namespace qm
