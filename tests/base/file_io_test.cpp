/*
 * Tests the file primitives. WriteFileAtomic replaces a file whole through a temporary file, and
 * AtomicFileSet stages several files and renames them into place only on Commit. ReadFileBytes and
 * FileExists accept regular files only. Most tests end by listing the folder's entries to prove no
 * temporary file was left behind.
 */
#include "base/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace qm {
namespace {

using test::Bytes;
using test::ReadText;
using test::TempFolder;
using test::WriteText;


// Keeps the permission, set-id and sticky bits and drops the file type; a failed stat leaves the
// zeroed struct, giving 0.
mode_t ModeOf(const std::filesystem::path& file) {
  struct stat info {};
  ::stat(file.c_str(), &info);
  return info.st_mode & 07777;
}

// A replaced file keeps its mode 0640, a newly created one gets 0644, and writing no bytes leaves
// an empty file.
TEST(WriteFileAtomic, ReplacesContentKeepingPermissionsAndLeavesNoTemporaryFile) {
  TempFolder folder;
  const auto file = folder / "config0.bin";
  WriteText(file, "old content that is longer");
  ::chmod(file.c_str(), 0640);
  const std::string text = "new";
  ASSERT_TRUE(WriteFileAtomic(file, Bytes(text)));
  EXPECT_EQ(ReadText(file), "new");
  EXPECT_EQ(ModeOf(file), 0640u);

  const auto created = folder / "record.ini";
  ASSERT_TRUE(WriteFileAtomic(created, Bytes(text)));
  EXPECT_EQ(ModeOf(created), 0644u);
  ASSERT_TRUE(WriteFileAtomic(created, {}));
  EXPECT_EQ(ReadText(created), "");
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"config0.bin", "record.ini"}));
}

// A folder in the target's place fails with EISDIR and a missing parent folder with ENOENT. The
// error comes back through the optional pointer, and nothing is created.
TEST(WriteFileAtomic, FailsWithoutTouchingAnythingWhenTheTargetCannotBeReplaced) {
  TempFolder folder;
  const auto as_folder = folder / "str.ini";
  std::filesystem::create_directory(as_folder);
  const std::string text = "x";
  int error = 0;
  EXPECT_FALSE(WriteFileAtomic(as_folder, Bytes(text), &error));
  EXPECT_EQ(error, EISDIR);
  EXPECT_TRUE(std::filesystem::is_directory(as_folder));

  EXPECT_FALSE(WriteFileAtomic(folder / "missing" / "a.ini", Bytes(text), &error));
  EXPECT_EQ(error, ENOENT);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"str.ini"});
}

// The link stays a link and the file it points to gets the new content, with no temporary left
// beside the link.
TEST(WriteFileAtomic, WritesThroughASymbolicLink) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "real");
  const auto target = folder / "real" / "str0.ini";
  WriteText(target, "old");
  const auto link = folder / "str0.ini";
  std::filesystem::create_symlink("real/str0.ini", link);
  const std::string text = "new";
  ASSERT_TRUE(WriteFileAtomic(link, Bytes(text)));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadText(target), "new");
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"real", "str0.ini"}));
}

// Staging writes one temporary per file, so 2 files give 4 entries. A set destroyed without Commit
// removes them and keeps the old files.
TEST(AtomicFileSet, FilesLandTogetherOrNotAtAll) {
  TempFolder folder;
  WriteText(folder / "config0.bin", "old settings");
  WriteText(folder / "str0.ini", "old labels");
  const std::vector<uint8_t> settings = {'n', 'e', 'w', '1'};
  const std::vector<uint8_t> labels = {'n', 'e', 'w', '2'};
  {
    // Written out but never committed (a crash before the renames): both old, nothing left over.
    AtomicFileSet files;
    ASSERT_TRUE(files.Stage(folder / "config0.bin", settings));
    ASSERT_TRUE(files.Stage(folder / "str0.ini", labels));
    EXPECT_EQ(folder.Entries().size(), 4u);
  }
  EXPECT_EQ(ReadText(folder / "config0.bin"), "old settings");
  EXPECT_EQ(ReadText(folder / "str0.ini"), "old labels");
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"config0.bin", "str0.ini"}));

  AtomicFileSet files;
  ASSERT_TRUE(files.Stage(folder / "config0.bin", settings));
  ASSERT_TRUE(files.Stage(folder / "str0.ini", labels));
  ASSERT_TRUE(files.Commit());
  EXPECT_EQ(ReadText(folder / "config0.bin"), "new1");
  EXPECT_EQ(ReadText(folder / "str0.ini"), "new2");
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"config0.bin", "str0.ini"}));
}

// Commit renames in staging order, so "a" is already replaced when the rename over folder "b"
// fails. "c" stays old, and every remaining temporary is removed.
TEST(AtomicFileSet, AFailedRenameLeavesTheRestOldAndNoTemporaries) {
  TempFolder folder;
  WriteText(folder / "a", "old a");
  std::filesystem::create_directory(folder / "b");  // nothing can be renamed over a folder
  WriteText(folder / "c", "old c");
  const std::vector<uint8_t> bytes = {'x'};
  AtomicFileSet files;
  ASSERT_TRUE(files.Stage(folder / "a", bytes));
  ASSERT_TRUE(files.Stage(folder / "b", bytes));
  ASSERT_TRUE(files.Stage(folder / "c", bytes));
  int error = 0;
  EXPECT_FALSE(files.Commit(&error));
  EXPECT_NE(error, 0);
  EXPECT_EQ(ReadText(folder / "a"), "x");
  EXPECT_EQ(ReadText(folder / "c"), "old c");
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"a", "b", "c"}));
}

// An empty file gives an empty byte list, while a failure gives a result that tests false and sets
// the error through the pointer.
TEST(ReadFileBytes, ReadsRegularFilesOnly) {
  TempFolder folder;
  WriteText(folder / "empty", "");
  WriteText(folder / "two", "ab");
  EXPECT_EQ(ReadFileBytes(folder / "empty"), std::vector<uint8_t>{});
  EXPECT_EQ(ReadFileBytes(folder / "two"), (std::vector<uint8_t>{'a', 'b'}));

  int error = 0;
  EXPECT_FALSE(ReadFileBytes(folder / "missing", &error));
  EXPECT_EQ(error, ENOENT);
  EXPECT_FALSE(ReadFileBytes(folder.path(), &error));
  EXPECT_EQ(error, EISDIR);
  // A pipe in place of a file must not block the reader.
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  EXPECT_FALSE(ReadFileBytes(folder / "pipe", &error));

  EXPECT_TRUE(FileExists(folder / "two"));
  EXPECT_FALSE(FileExists(folder / "missing"));
  // A folder does not count as an existing file.
  EXPECT_FALSE(FileExists(folder.path()));
}

}  // namespace
}  // namespace qm
