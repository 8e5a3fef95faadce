/*
 * Tests how skin image paths are resolved. NormalizeSkinLiteral turns any spelling of a path
 * literal into forward slashes below the skin folder, and SkinPath joins that to
 * ProgramFolder()/Skins. DataFile follows the same program folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/data_folder.h"
#include "base/program_folder.h"

namespace qm {
namespace {

// Runs first in this program, before any test points the folder elsewhere.
TEST(ProgramFolder, IsTheFolderOfTheRunningExecutable) {
  EXPECT_EQ(ProgramFolder(), std::filesystem::read_symlink("/proc/self/exe").parent_path());
}

class SkinPathTest : public testing::Test {
 protected:
  // A fixed program folder makes the expected paths literal; TearDown restores the one saved when
  // the fixture was built.
  void SetUp() override { SetProgramFolder("/opt/Quellmark"); }
  void TearDown() override { SetProgramFolder(saved_); }

 private:
  std::filesystem::path saved_ = ProgramFolder();
};

TEST_F(SkinPathTest, EverySpellingNamesTheOneFile) {
  const std::filesystem::path expected = "/opt/Quellmark/Skins/DPISetting/0.png";
  // Backslashes, doubled or leading separators and any case of a leading "Skins" segment all
  // reduce to "DPISetting/0.png", as does a literal without that segment.
  for (const char* literal : {
           "Skins\\DPISetting\\0.png", "skins\\DPISetting\\0.png", "Skins/DPISetting/0.png",
           "skins/DPISetting/0.png", "\\Skins\\DPISetting\\0.png", "/skins/DPISetting/0.png",
           "\\\\Skins//DPISetting\\\\0.png", "SKINS\\DPISetting/0.png", "DPISetting\\0.png",
           "/DPISetting/0.png", "\\DPISetting\\0.png"}) {
    EXPECT_EQ(SkinPath(literal), expected) << literal;
    EXPECT_EQ(NormalizeSkinLiteral(literal), "DPISetting/0.png") << literal;
  }
}

TEST_F(SkinPathTest, KeepsTheCaseOfEverythingBelowTheSkinFolder) {
  EXPECT_EQ(SkinPath("/Mouse/Front/F-4-normal.png"),
            std::filesystem::path("/opt/Quellmark/Skins/Mouse/Front/F-4-normal.png"));
  // Only a whole first segment "Skins" is the skin folder itself.
  EXPECT_EQ(NormalizeSkinLiteral("SkinsExtra\\a.png"), "SkinsExtra/a.png");
  // Only the first "Skins" segment is dropped; the next one keeps its case.
  EXPECT_EQ(NormalizeSkinLiteral("Skins\\skins\\a.png"), "skins/a.png");
}

TEST_F(SkinPathTest, DataFilesFollowTheProgramFolderSetForTests) {
  EXPECT_EQ(DataFile("config0.bin"), std::filesystem::path("/opt/Quellmark/config0.bin"));
  EXPECT_EQ(DataFile("record.ini"), std::filesystem::path("/opt/Quellmark/record.ini"));
}

}  // namespace
}  // namespace qm
