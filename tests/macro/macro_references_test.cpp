#include "macro/macro_references.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "base/program_folder.h"
#include "catalogue/text_catalogue.h"
#include "ini/private_profile.h"
#include "store/stored_macro_references.h"
#include "tests/support/temp_folder.h"

namespace qm {
namespace {

// Buttons: rows 0..4 play macros 0, 1, 2, 1, 3; row 5 is a key whose stale macro number is 1.
// Slot i starts with the byte 0x10 + i.
ProfileSettings RecordWithMacroButtons() {
  ProfileSettings record{};
  const int macros[] = {0, 1, 2, 1, 3};
  for (int row = 0; row < 5; ++row) {
    record.ButtonType[row] = kFnMacro;
    record.ButtonMacroIndex[row] = static_cast<uint8_t>(macros[row]);
    record.ButtonMacroMode[row] = 2;
  }
  record.ButtonType[5] = kFnKey;
  record.ButtonMacroIndex[5] = 1;
  for (int slot = 0; slot < kMacroSlotCount; ++slot) {
    std::memset(record.MacroSlots[slot], 0x10 + slot, kMacroSlotSize);
  }
  return record;
}

void ExpectRenumberedAfterDeletingMacro1(const ProfileSettings& record) {
  const uint8_t types[] = {kFnMacro, kFnDisabled, kFnMacro, kFnDisabled, kFnMacro, kFnKey};
  const uint8_t numbers[] = {0, 1, 1, 1, 2, 1};
  for (int row = 0; row < 6; ++row) {
    EXPECT_EQ(record.ButtonType[row], types[row]) << "row " << row;
    EXPECT_EQ(record.ButtonMacroIndex[row], numbers[row]) << "row " << row;
  }
  // Each remaining macro's slot moved with it; the freed last slot is empty.
  const uint8_t firsts[] = {0x10, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0};
  for (int slot = 0; slot < kMacroSlotCount; ++slot) {
    EXPECT_EQ(record.MacroSlots[slot][0], firsts[slot]) << "slot " << slot;
    EXPECT_EQ(record.MacroSlots[slot][kMacroSlotSize - 1], firsts[slot]) << "slot " << slot;
  }
}

TEST(MacroReferencesTest, DeletingAMacroRenumbersTheRecord) {
  ProfileSettings record = RecordWithMacroButtons();
  std::bitset<kButtonCount> deactivated = RemoveMacroFromRecord(record, 1);
  EXPECT_EQ(deactivated, std::bitset<kButtonCount>("000000001010"));
  ExpectRenumberedAfterDeletingMacro1(record);
  // The mode stays; a deactivated row plays nothing whatever its other fields say.
  EXPECT_EQ(record.ButtonMacroMode[1], 2);

  ProfileSettings untouched = RecordWithMacroButtons();
  ProfileSettings copy = untouched;
  EXPECT_TRUE(RemoveMacroFromRecord(copy, 12).none());
  EXPECT_EQ(std::memcmp(&copy, &untouched, sizeof copy), 0);
}

class StoredMacroReferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_folder_ = ProgramFolder();
    SetProgramFolder(folder_.path());
    BuildCatalogue("EN");
  }
  void TearDown() override { SetProgramFolder(saved_folder_); }

  static std::string FileOf(const ProfileSettings& record, uint8_t flag = 1) {
    std::string bytes(1, static_cast<char>(flag));
    bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
    return bytes;
  }
  static ProfileSettings RecordIn(const std::filesystem::path& file) {
    std::string bytes = test::ReadText(file);
    ProfileSettings record{};
    std::memcpy(&record, bytes.data() + 1, std::min(bytes.size() - 1, sizeof record));
    return record;
  }

  test::TempFolder folder_;
  std::filesystem::path saved_folder_;
};

TEST_F(StoredMacroReferencesTest, RenumbersEveryStoredProfileAndRelabelsDeactivatedRows) {
  const ProfileSettings with_macros = RecordWithMacroButtons();
  ProfileSettings without_macros{};
  test::WriteText(folder_ / "config0.bin", FileOf(with_macros, 0));
  test::WriteText(folder_ / "config3.bin", FileOf(with_macros));
  test::WriteText(folder_ / "config4.bin", FileOf(without_macros));
  test::WriteText(folder_ / "config.bin", FileOf(with_macros));
  const std::string labels =
      "[Skins]\nLan=EN\n[Setting-DE]\nItem2=Makro:Zwei\n"
      "[Setting-EN]\nItem1=Macro:One\nItem2=Macro:Two\nItem3=Macro:Three\nItem4=Macro:Two\n";
  test::WriteText(folder_ / "str0.ini", labels);
  test::WriteText(folder_ / "str4.ini", labels);
  test::WriteText(folder_ / "str.ini", "[Profile]\nItemCount=1\n");  // no label section
  const std::string untouched_file = test::ReadText(folder_ / "config4.bin");
  const std::string defaults = test::ReadText(folder_ / "config.bin");

  ASSERT_TRUE(RemoveMacroFromStoredProfiles(1, "Deactivated"));

  for (const char* name : {"config0.bin", "config3.bin"}) {
    SCOPED_TRACE(name);
    ExpectRenumberedAfterDeletingMacro1(RecordIn(folder_ / name));
  }
  EXPECT_EQ(test::ReadText(folder_ / "config0.bin")[0], 0) << "first-run flag kept";
  EXPECT_EQ(test::ReadText(folder_ / "config4.bin"), untouched_file);
  EXPECT_EQ(test::ReadText(folder_ / "config.bin"), defaults) << "the installed defaults stay";
  // Only the language in use is relabelled, only in the profile whose buttons changed.
  EXPECT_EQ(test::ReadText(folder_ / "str0.ini"),
            "[Skins]\nLan=EN\n[Setting-DE]\nItem2=Makro:Zwei\n"
            "[Setting-EN]\nItem1=Macro:One\nItem2=Deactivated\nItem3=Macro:Three\n"
            "Item4=Deactivated\n");
  EXPECT_EQ(test::ReadText(folder_ / "str4.ini"), labels);
  EXPECT_EQ(test::ReadText(folder_ / "str.ini"), "[Profile]\nItemCount=1\n");
  // Profiles that do not exist are not created.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "config1.bin"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "str3.ini"));
}

TEST_F(StoredMacroReferencesTest, ShortSettingsFileChangesOnlyTheButtonsItHolds) {
  const ProfileSettings record = RecordWithMacroButtons();
  std::string whole = FileOf(record);
  const size_t buttons_end = 1 + offsetof(ProfileSettings, ButtonMacroIndex) + kButtonCount;
  test::WriteText(folder_ / "config1.bin", whole.substr(0, buttons_end + 40));
  test::WriteText(folder_ / "config2.bin", whole.substr(0, buttons_end - 1));

  ASSERT_TRUE(RemoveMacroFromStoredProfiles(1, "Deactivated"));

  std::string short_file = test::ReadText(folder_ / "config1.bin");
  ASSERT_EQ(short_file.size(), buttons_end + 40);
  ProfileSettings renumbered = RecordIn(folder_ / "config1.bin");
  EXPECT_EQ(renumbered.ButtonType[1], kFnDisabled);
  EXPECT_EQ(renumbered.ButtonMacroIndex[4], 2);
  EXPECT_EQ(test::ReadText(folder_ / "config2.bin"), whole.substr(0, buttons_end - 1));
}

}  // namespace
}  // namespace qm
