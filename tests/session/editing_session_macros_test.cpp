#include <gtest/gtest.h>

#include <cstring>

#include "device/discovery.h"
#include "device/hid_link.h"
#include "emulator/mouse_emulator.h"
#include "ini/private_profile.h"
#include "macro/macro_compiler.h"
#include "macro/macro_library.h"
#include "session/editing_session.h"
#include "tests/support/recording_pointer_settings.h"
#include "tests/session/scripted_profile_window.h"
#include "tests/store/store_fixture.h"

namespace qm {
namespace {

constexpr char kThreeMacros[] =
    "[MacroName]\nMacroCount=3\n0=Zero\n1=One\n2=Two\n"
    "[Zero]\nDelayTimeSelStatus=0\nMacroLoopTimes=1\nItemCount=2\nItem0=A   Dn\nItem1=A   Up\n"
    "[One]\nDelayTimeSelStatus=0\nMacroLoopTimes=1\nItemCount=2\nItem0=B   Dn\nItem1=B   Up\n"
    "[Two]\nDelayTimeSelStatus=0\nMacroLoopTimes=2\nItemCount=2\nItem0=C   Dn\nItem1=C   Up\n";

class EditingSessionMacrosTest : public test::StoreFolderTest {
 protected:
  // What the store compiles to now, as the command line's compile shows it.
  std::array<std::uint8_t, kMacroAllSlotsSize> Compiled() {
    std::array<std::uint8_t, kMacroAllSlotsSize> slots{};
    CompileMacrosIntoClearedSlots(File("record.ini"), MacroSlotBytes(slots));
    return slots;
  }
  bool SlotsMatchTheStore(const ProfileSettings& record) {
    return std::memcmp(record.MacroSlots, Compiled().data(), kMacroAllSlotsSize) == 0;
  }
  static ProfileSettings StoredRecord(const std::vector<uint8_t>& file) {
    ProfileSettings record{};
    std::memcpy(&record, file.data() + 1, sizeof record);
    return record;
  }

  MouseEmulator mouse_;
  HidLink link_{mouse_.Platform(), mouse_.Clock()};
  test::RecordingPointerSettings pointer_;
  test::ScriptedProfileWindow window_;
  EditingSession session_{link_, pointer_, window_};
};

void SetMacro(ProfileSettings& record, int row, int number) {
  record.ButtonType[row] = kFnMacro;
  record.ButtonMacroIndex[row] = static_cast<uint8_t>(number);
}

// A macro recorded in the manager, then the main window's Cancel, then Apply: the mouse gets the
// slot the store compiles to.
TEST_F(EditingSessionMacrosTest, AMacroCommittedThenCancelledReachesTheMouseAtApply) {
  ASSERT_EQ(DiscoverDevice(link_), 1);
  session_.LoadAtStartUp();
  MacroLibrary library(File("record.ini"));
  const std::optional<int> added = library.AddNew("Macro");
  ASSERT_TRUE(added);
  library.SetContent(*added, false, "1", {"A   Dn", "A   Up", "B   Dn", "B   Up"});
  ASSERT_TRUE(session_.CommitMacroLibrary(library));
  EXPECT_TRUE(SlotsMatchTheStore(session_.Record()));
  EXPECT_TRUE(session_.HasUnappliedEdits());  // the mouse does not have the macro yet

  session_.Cancel();
  EXPECT_TRUE(SlotsMatchTheStore(session_.Record()));
  EXPECT_TRUE(session_.HasUnappliedEdits());

  ASSERT_TRUE(session_.Apply());
  ASSERT_TRUE(session_.LastUpload().ok());
  const auto compiled = Compiled();
  EXPECT_NE(compiled[2], 0);  // the slot holds the recorded events
  EXPECT_EQ(std::memcmp(mouse_.Firmware().State().macros[0].data(), compiled.data(), kMacroSlotBytesSent), 0);
  EXPECT_FALSE(session_.HasUnappliedEdits());
}

// The store changed behind the live record's back (a profile switch takes the slots kept in its
// file): Apply compiles again, so the mouse never gets stale slots.
TEST_F(EditingSessionMacrosTest, ApplySendsWhatTheStoreCompilesToNow) {
  ASSERT_EQ(DiscoverDevice(link_), 1);
  session_.LoadAtStartUp();
  WriteText(File("record.ini"), kThreeMacros);
  ASSERT_TRUE(session_.Apply());
  const auto compiled = Compiled();
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(std::memcmp(mouse_.Firmware().State().macros[n].data(), compiled.data() + n * kMacroSlotSize,
                          kMacroSlotBytesSent), 0) << n;
  }
}

TEST_F(EditingSessionMacrosTest, DeletingAMacroRenumbersLiveAppliedAndStoredRecordsOnCommit) {
  WriteText(File("record.ini"), kThreeMacros);
  // Profile 0 as stored (and so as applied): rows 0..2 play macros 0, 1, 2.
  ProfileSettings stored = Defaults();
  for (int row = 0; row < 3; ++row) SetMacro(stored, row, row);
  WriteBytes(File("config0.bin"), SettingsFileBytes(stored));
  ASSERT_TRUE(WritePrivateProfileString("Setting-EN", "Item2", "Macro:One", File("str0.ini")));
  // Profile 3 plays macro 2 on row 5; the installed defaults play macro 1 on row 4.
  ProfileSettings third = Defaults();
  SetMacro(third, 5, 2);
  WriteBytes(File("config3.bin"), SettingsFileBytes(third));
  ProfileSettings factory = Defaults();
  SetMacro(factory, 4, 1);
  WriteBytes(File("config.bin"), SettingsFileBytes(factory));
  const auto installed = ReadBytes(File("config.bin"));
  session_.LoadAtStartUp();
  // Unapplied: row 3 plays macro 1 too.
  session_.Edit([](ProfileSettings& record) { SetMacro(record, 3, 1); });
  session_.SetLabel(3, "Macro:One");
  const auto before_commit = ReadBytes(File("config0.bin"));

  MacroLibrary library(File("record.ini"));
  ASSERT_TRUE(library.Delete(1));
  // Nothing is written before the commit.
  EXPECT_EQ(ReadBytes(File("config0.bin")), before_commit);
  EXPECT_EQ(session_.Record().ButtonType[1], kFnMacro);
  std::vector<unsigned> told;
  session_.AddObserver([&](unsigned changes) { told.push_back(changes); });

  ASSERT_TRUE(session_.CommitMacroLibrary(library));

  const ProfileSettings& live = session_.Record();
  EXPECT_EQ(live.ButtonType[1], kFnDisabled);
  EXPECT_EQ(live.ButtonType[3], kFnDisabled);
  EXPECT_EQ(live.ButtonType[2], kFnMacro);
  EXPECT_EQ(live.ButtonMacroIndex[2], 1);
  EXPECT_EQ(session_.Labels()[1], "Deactivated");
  EXPECT_EQ(session_.Labels()[3], "Deactivated");
  EXPECT_TRUE(SlotsMatchTheStore(live));
  EXPECT_EQ(told, std::vector<unsigned>{EditingSession::kEverythingReplaced});

  // The stored profiles follow; the installed defaults are never rewritten.
  const ProfileSettings on_disk = StoredRecord(ReadBytes(File("config0.bin")));
  EXPECT_EQ(on_disk.ButtonType[1], kFnDisabled);
  EXPECT_EQ(on_disk.ButtonMacroIndex[2], 1);
  EXPECT_EQ(GetPrivateProfileString("Setting-EN", "Item2", "", File("str0.ini")), "Deactivated");
  EXPECT_EQ(StoredRecord(ReadBytes(File("config3.bin"))).ButtonMacroIndex[5], 1);
  EXPECT_EQ(ReadBytes(File("config.bin")), installed);

  // Cancel brings back the applied copy, which was renumbered too: no button plays another
  // macro than before, and the row edited since the last apply keeps its applied function.
  session_.Cancel();
  EXPECT_EQ(live.ButtonType[1], kFnDisabled);
  EXPECT_EQ(live.ButtonMacroIndex[2], 1);
  EXPECT_EQ(live.ButtonType[3], stored.ButtonType[3]);
  EXPECT_TRUE(SlotsMatchTheStore(live));
  EXPECT_EQ(session_.Labels()[1], "Deactivated");
}

TEST_F(EditingSessionMacrosTest, RenamingAMacroRelabelsTheButtonsThatPlayIt) {
  WriteText(File("record.ini"), kThreeMacros);
  ProfileSettings stored = Defaults();
  SetMacro(stored, 6, 2);
  WriteBytes(File("config0.bin"), SettingsFileBytes(stored));
  ASSERT_TRUE(WritePrivateProfileString("Setting-EN", "Item7", "Macro:Two", File("str0.ini")));
  WriteBytes(File("config2.bin"), SettingsFileBytes(stored));
  ASSERT_TRUE(WritePrivateProfileString("Setting-EN", "Item7", "Macro:Two", File("str2.ini")));
  session_.LoadAtStartUp();

  MacroLibrary library(File("record.ini"));
  ASSERT_TRUE(library.Delete(0));  // "Two" is now number 1
  ASSERT_EQ(library.Rename(1, "Jump"), MacroNameError::kNone);
  ASSERT_TRUE(session_.CommitMacroLibrary(library));

  EXPECT_EQ(session_.Record().ButtonMacroIndex[6], 1);
  EXPECT_EQ(session_.Labels()[6], "Macro:Jump");
  EXPECT_EQ(session_.AppliedLabels()[6], "Macro:Jump");
  EXPECT_EQ(GetPrivateProfileString("Setting-EN", "Item7", "", File("str0.ini")), "Macro:Jump");
  EXPECT_EQ(GetPrivateProfileString("Setting-EN", "Item7", "", File("str2.ini")), "Macro:Jump");
  EXPECT_EQ(ReadMacroNames(File("record.ini")), (std::vector<std::string>{"One", "Jump"}));
}

TEST_F(EditingSessionMacrosTest, AFailedCommitChangesNothing) {
  WriteText(File("record.ini"), kThreeMacros);
  ProfileSettings stored = Defaults();
  SetMacro(stored, 2, 2);
  WriteBytes(File("config0.bin"), SettingsFileBytes(stored));
  session_.LoadAtStartUp();
  const ProfileSettings live = session_.Record();
  const auto config0 = ReadBytes(File("config0.bin"));
  MacroLibrary library(File("record.ini"));
  ASSERT_TRUE(library.Delete(0));
  // A folder where the store's rewrite would put its temporary file cannot be written into.
  std::filesystem::remove(File("record.ini"));
  std::filesystem::create_directory(File("record.ini"));

  EXPECT_FALSE(session_.CommitMacroLibrary(library));
  EXPECT_EQ(std::memcmp(&session_.Record(), &live, sizeof live), 0);
  EXPECT_EQ(ReadBytes(File("config0.bin")), config0);
}

}  // namespace
}  // namespace qm
