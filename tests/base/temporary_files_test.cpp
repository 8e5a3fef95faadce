/*
 * Tests the naming and clean-up of temporary files. TemporaryFileTemplate adds ".quellmark-tmp-"
 * and six X's to the target's name, and IsTemporaryFileName accepts such names with six letters or
 * digits in place of the X's. RemoveStaleTemporaries deletes only matching regular files directly
 * in a folder and returns how many it removed.
 */
#include "base/temporary_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/trace.h"
#include "tests/support/temp_folder.h"

namespace qm {
namespace {

using test::ReadText;
using test::TempFolder;
using test::WriteText;

TEST(TemporaryFiles, TheTemplateMakesNamesThePatternAccepts) {
  const std::string name = std::filesystem::path(TemporaryFileTemplate("/p/config0.bin")).filename();
  EXPECT_EQ(name, "config0.bin.quellmark-tmp-XXXXXX");
  EXPECT_TRUE(IsTemporaryFileName(name));
  EXPECT_TRUE(IsTemporaryFileName("str.ini.quellmark-tmp-a1B2c3"));
  // Rejected here: other suffixes, five or seven characters after the marker, a dash among them,
  // anything after them, no name before the marker, a missing dash, and the empty name.
  for (const char* user_file : {"config0.bin", "config0.bin.Ab12Cd", "config0.bin.backup",
                                "config0.bin.quellmark-tmp-Ab12C", "config0.bin.quellmark-tmp-Ab12Cd7",
                                "config0.bin.quellmark-tmp-Ab-2Cd", "config0.bin.quellmark-tmp-Ab12Cd.bak",
                                ".quellmark-tmp-Ab12Cd", "config0.bin.quellmark-tmpAb12Cd", ""}) {
    EXPECT_FALSE(IsTemporaryFileName(user_file)) << user_file;
  }
}

// The two regular temporaries are removed, counted and traced by name. A folder and a symbolic
// link with such names are left alone, as are the file inside that folder and the link's target.
TEST(TemporaryFiles, OnlyLeftoverTemporaryFilesAreRemoved) {
  TempFolder folder;
  WriteText(folder / "config0.bin", "settings");
  WriteText(folder / "config0.bin.quellmark-tmp-Ab12Cd", "complete new settings");
  WriteText(folder / "str0.ini.quellmark-tmp-zz9900", "");
  // Files a user might keep beside the profile files, and things that only look like ours.
  WriteText(folder / "config0.bin.backup", "user copy");
  WriteText(folder / "config0.bin.quellmark-tmp-Ab12Cd.bak", "user copy");
  std::filesystem::create_directory(folder / "saved.quellmark-tmp-Ab12Cd");
  WriteText(folder / "saved.quellmark-tmp-Ab12Cd" / "inside.quellmark-tmp-Ab12Cd", "nested");
  WriteText(folder / "elsewhere", "link target");
  std::filesystem::create_symlink("elsewhere", folder / "link.quellmark-tmp-Ab12Cd");

  TraceCapture trace;
  EXPECT_EQ(RemoveStaleTemporaries(folder.path()), 2);
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{
                                  "config0.bin", "config0.bin.backup",
                                  "config0.bin.quellmark-tmp-Ab12Cd.bak", "elsewhere",
                                  "link.quellmark-tmp-Ab12Cd", "saved.quellmark-tmp-Ab12Cd"}));
  EXPECT_EQ(ReadText(folder / "config0.bin"), "settings");
  EXPECT_EQ(ReadText(folder / "elsewhere"), "link target");
  EXPECT_TRUE(std::filesystem::exists(folder / "saved.quellmark-tmp-Ab12Cd" / "inside.quellmark-tmp-Ab12Cd"));
  EXPECT_TRUE(trace.Contains("config0.bin.quellmark-tmp-Ab12Cd"));

  // A missing folder is no error: nothing is removed, so the count is 0.
  EXPECT_EQ(RemoveStaleTemporaries(folder / "missing"), 0);
}

}  // namespace
}  // namespace qm
