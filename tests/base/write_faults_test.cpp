// WriteFileAtomic when the system calls after the temporary file's creation fail, and when the
// process dies in the middle of a write. The faults come from this program's own definitions of
// fchmod and fsync, which take the place of the C library's for the whole test program and pass
// every call on to the kernel unless a test has armed a fault.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "base/temporary_files.h"
#include "base/trace.h"
#include "tests/support/temp_folder.h"

namespace {

enum class Fault { kNone, kFchmod, kFileSync, kFolderSync, kKillAtFileSync };
std::atomic<Fault> g_fault{Fault::kNone};
std::atomic<int> g_error{0};

bool IsFolder(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

extern "C" int fchmod(int fd, mode_t mode) {
  if (g_fault == Fault::kFchmod) {
    errno = g_error;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fchmod, fd, mode));
}

extern "C" int fsync(int fd) {
  const Fault fault = g_fault;
  const bool folder = IsFolder(fd);
  if (fault == Fault::kKillAtFileSync && !folder) ::raise(SIGKILL);
  if ((fault == Fault::kFileSync && !folder) || (fault == Fault::kFolderSync && folder)) {
    errno = g_error;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace qm {
namespace {

using test::Bytes;
using test::ReadText;
using test::TempFolder;
using test::WriteText;


class WriteFaults : public testing::Test {
 protected:
  void Arm(Fault fault, int error) {
    g_error = error;
    g_fault = fault;
  }
  void TearDown() override { g_fault = Fault::kNone; }
};

TEST_F(WriteFaults, AFailedStepFailsTheWriteTracedWithNoTemporaryLeft) {
  struct Case {
    Fault fault;
    int error;
    const char* step;
    const char* content_after;  // the folder sync fails after the rename
  };
  for (const Case& c : {Case{Fault::kFchmod, EPERM, "set permissions", "old"},
                        Case{Fault::kFileSync, EIO, "sync", "old"},
                        Case{Fault::kFolderSync, EIO, "sync folder", "new"}}) {
    SCOPED_TRACE(c.step);
    TempFolder folder;
    const auto file = folder / "config0.bin";
    WriteText(file, "old");
    TraceCapture trace;
    int error = 0;
    Arm(c.fault, c.error);
    EXPECT_FALSE(WriteFileAtomic(file, Bytes("new"), &error));
    Arm(Fault::kNone, 0);
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(trace.Contains("Writing " + file.string() + " failed (" + c.step + ")"));
    EXPECT_EQ(ReadText(file), c.content_after);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"config0.bin"});
  }
}

TEST_F(WriteFaults, AFolderThatCannotBeSyncedAtAllIsNoFailure) {
  TempFolder folder;
  const auto file = folder / "str.ini";
  Arm(Fault::kFolderSync, EINVAL);
  EXPECT_TRUE(WriteFileAtomic(file, Bytes("[Main]\n")));
  Arm(Fault::kNone, 0);
  EXPECT_EQ(ReadText(file), "[Main]\n");
}

// A process killed between writing its temporary file and renaming it leaves the complete
// temporary behind; the clean-up at the next start removes exactly that file.
TEST_F(WriteFaults, TheTemporaryOfAKilledWriteIsRemovedByTheCleanUp) {
  TempFolder folder;
  const auto file = folder / "config0.bin";
  WriteText(file, "old");
  WriteText(folder / "config0.bin.backup", "user copy");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Arm(Fault::kKillAtFileSync, 0);
    WriteFileAtomic(file, Bytes("new"));
    ::_exit(0);  // not reached
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  std::vector<std::string> entries = folder.Entries();
  ASSERT_EQ(entries.size(), 3u);
  const std::string leftover = entries[2];
  EXPECT_TRUE(IsTemporaryFileName(leftover)) << leftover;
  EXPECT_EQ(ReadText(folder / leftover), "new");

  EXPECT_EQ(RemoveStaleTemporaries(folder.path()), 1);
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"config0.bin", "config0.bin.backup"}));
  EXPECT_EQ(ReadText(file), "old");
}

}  // namespace
}  // namespace qm
