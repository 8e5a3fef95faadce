// Apply on a real small file system that is full, has one page free, or is read-only: the mouse
// gets the settings, both profile files keep their old contents whole (never one new, one old), no temporary file is left behind, the reason is
// told, and the session stays unapplied so that the next Apply (with room again) saves them.
// The file system is a tmpfs mounted for the test, so the test needs the right to mount (root).
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sys/mount.h>

#include "device/discovery.h"
#include "device/hid_link.h"
#include "emulator/mouse_emulator.h"
#include "session/editing_session.h"
#include "tests/session/scripted_profile_window.h"
#include "tests/store/store_fixture.h"
#include "tests/support/recording_pointer_settings.h"

namespace qm {
namespace {

// Full, one free page (room for the settings file's rewrite but not for the labels'), read-only.
enum class Disk { kFull, kOnePageFree, kReadOnly };

class EditingSessionDiskTest : public test::StoreFolderTest, public ::testing::WithParamInterface<Disk> {
 protected:
  void SetUp() override {
    StoreFolderTest::SetUp();
    if (HasFatalFailure()) return;
    disk_ = folder_ / "disk";
    std::filesystem::create_directory(disk_);
    if (::mount("tmpfs", disk_.c_str(), "tmpfs", 0, "size=256k") != 0) {
      GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno) << "); needs root";
    }
    mounted_ = true;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), disk_ / entry.path().filename());
    }
    SetProgramFolder(disk_);
  }
  void TearDown() override {
    if (mounted_) ::umount2(disk_.c_str(), MNT_DETACH);
    StoreFolderTest::TearDown();
  }

  // Takes the room away, or the right to write.
  void Spoil(Disk disk) {
    if (disk == Disk::kReadOnly) {
      ASSERT_EQ(::mount("tmpfs", disk_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=256k"), 0)
          << std::strerror(errno);
      return;
    }
    {
      std::ofstream filler(disk_ / "filler", std::ios::binary);
      const std::string block(4096, 'x');
      while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
      }
    }
    if (disk == Disk::kOnePageFree) {
      const auto size = std::filesystem::file_size(disk_ / "filler");
      std::filesystem::resize_file(disk_ / "filler", size - size % 4096 - 4096);
    }
  }
  void Mend(Disk disk) {
    if (disk == Disk::kReadOnly) {
      ASSERT_EQ(::mount("tmpfs", disk_.c_str(), "tmpfs", MS_REMOUNT, "size=256k"), 0) << std::strerror(errno);
    } else {
      std::filesystem::remove(disk_ / "filler");
    }
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(disk_)) {
      if (entry.path().filename() != "filler") names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path disk_;
  bool mounted_ = false;
  MouseEmulator mouse_;
  HidLink link_{mouse_.Platform(), mouse_.Clock()};
  test::RecordingPointerSettings pointer_;
  test::ScriptedProfileWindow window_;
};

TEST_P(EditingSessionDiskTest, ApplyTellsWhyTheFilesWereNotSavedAndTheNextApplySavesThem) {
  EditingSession session{link_, pointer_, window_};
  ASSERT_EQ(DiscoverDevice(link_), 1);
  session.LoadAtStartUp();
  session.Edit([](ProfileSettings& record) { record.SensitivityX = record.SensitivityX == 11 ? 10 : 11; });
  session.SetLabel(0, "edited");
  const int edited = session.Record().SensitivityX;
  const auto settings_before = ReadBytes(disk_ / "config0.bin");
  const auto labels_before = ReadText(disk_ / "str0.ini");
  const auto names_before = Names();

  ASSERT_NO_FATAL_FAILURE(Spoil(GetParam()));
  ASSERT_TRUE(session.Apply());  // started, the mouse being there
  EXPECT_TRUE(session.LastUpload().sent);
  EXPECT_FALSE(session.LastUpload().saved);
  const std::string reason = std::strerror(GetParam() == Disk::kReadOnly ? EROFS : ENOSPC);
  EXPECT_NE(session.Store().LastSaveError().find(reason), std::string::npos) << session.Store().LastSaveError();
  EXPECT_EQ(ReadBytes(disk_ / "config0.bin"), settings_before);
  EXPECT_EQ(ReadText(disk_ / "str0.ini"), labels_before);
  EXPECT_EQ(Names(), names_before);  // no temporary file left behind
  EXPECT_NE(session.Applied().SensitivityX, edited);

  ASSERT_NO_FATAL_FAILURE(Mend(GetParam()));
  ASSERT_TRUE(session.Apply());
  EXPECT_TRUE(session.LastUpload().ok());
  EXPECT_EQ(session.Applied().SensitivityX, edited);
  EXPECT_EQ(ReadBytes(disk_ / "config0.bin"), SettingsFileBytes(session.Record(), settings_before.at(0)));
  EXPECT_EQ(Names(), names_before);
}

INSTANTIATE_TEST_SUITE_P(Disks, EditingSessionDiskTest,
                         ::testing::Values(Disk::kFull, Disk::kOnePageFree, Disk::kReadOnly),
                         [](const auto& test) {
                           return test.param == Disk::kFull          ? "Full"
                                  : test.param == Disk::kOnePageFree ? "OnePageFree"
                                                                     : "ReadOnly";
                         });

}  // namespace
}  // namespace qm
