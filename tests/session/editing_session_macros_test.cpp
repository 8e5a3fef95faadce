#include <gtest/gtest.h>

#include "device/hid_link.h"
#include "emulator/mouse_emulator.h"
#include "ini/private_profile.h"
#include "session/editing_session.h"
#include "tests/support/recording_pointer_settings.h"
#include "tests/session/scripted_profile_window.h"
#include "tests/store/store_fixture.h"

namespace qm {
namespace {

class EditingSessionMacrosTest : public test::StoreFolderTest {
 protected:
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

TEST_F(EditingSessionMacrosTest, DeletingAMacroRenumbersLiveAppliedAndStoredRecords) {
  // Profile 0 as stored (and so as applied): rows 0..2 play macros 0, 1, 2.
  ProfileSettings stored = Defaults();
  for (int row = 0; row < 3; ++row) SetMacro(stored, row, row);
  stored.MacroSlots[2][0] = 0x22;
  WriteBytes(File("config0.bin"), SettingsFileBytes(stored));
  ASSERT_TRUE(WritePrivateProfileString("Setting-EN", "Item2", "Macro:Two", File("str0.ini")));
  session_.LoadAtStartUp();
  // Unapplied: row 3 plays macro 1 too.
  SetMacro(session_.Record(), 3, 1);
  session_.AssignmentLabels()[3] = "Macro:Two";
  std::vector<unsigned> told;
  session_.AddObserver([&](unsigned changes) { told.push_back(changes); });

  session_.RemoveMacroReferences(1);

  const ProfileSettings& live = session_.Record();
  EXPECT_EQ(live.ButtonType[1], kFnDisabled);
  EXPECT_EQ(live.ButtonType[3], kFnDisabled);
  EXPECT_EQ(live.ButtonType[2], kFnMacro);
  EXPECT_EQ(live.ButtonMacroIndex[2], 1);
  EXPECT_EQ(session_.AssignmentLabels()[1], "Deactivated");
  EXPECT_EQ(session_.AssignmentLabels()[3], "Deactivated");
  EXPECT_EQ(told, std::vector<unsigned>{EditingSession::kEverythingReplaced});

  // The stored profile follows at once, Apply or not.
  const auto file = ReadBytes(File("config0.bin"));
  ProfileSettings on_disk{};
  std::memcpy(&on_disk, file.data() + 1, sizeof on_disk);
  EXPECT_EQ(on_disk.ButtonType[1], kFnDisabled);
  EXPECT_EQ(on_disk.ButtonMacroIndex[2], 1);
  EXPECT_EQ(on_disk.MacroSlots[1][0], 0x22);
  EXPECT_EQ(GetPrivateProfileString("Setting-EN", "Item2", "", File("str0.ini")), "Deactivated");

  // Cancel brings back the applied copy, which was renumbered too: no button plays another
  // macro than before, and the row edited since the last apply keeps its applied function.
  session_.Cancel();
  EXPECT_EQ(live.ButtonType[1], kFnDisabled);
  EXPECT_EQ(live.ButtonMacroIndex[2], 1);
  EXPECT_EQ(live.MacroSlots[1][0], 0x22);
  EXPECT_EQ(live.ButtonType[3], stored.ButtonType[3]);
  EXPECT_EQ(session_.AssignmentLabels()[1], "Deactivated");
}

}  // namespace
}  // namespace qm
