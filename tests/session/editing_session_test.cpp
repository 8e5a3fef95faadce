#include "session/editing_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "tests/support/recording_pointer_settings.h"
#include "base/trace.h"
#include "device/discovery.h"
#include "device/hid_link.h"
#include "emulator/mouse_emulator.h"
#include "ini/private_profile.h"
#include "tests/session/scripted_profile_window.h"
#include "tests/store/store_fixture.h"

namespace qm {
namespace {

using test::SameRecord;

constexpr char kOneMacro[] =
    "[MacroName]\nMacroCount=1\n0=Macro_1\n"
    "[Macro_1]\nDelayTimeSelStatus=1\nMacroLoopTimes=1\nItemCount=3\n"
    "Item0=A   Dn\nItem1=120 ms\nItem2=A   Up\n";

class EditingSessionTest : public test::StoreFolderTest {
 protected:
  void SetUp() override {
    StoreFolderTest::SetUp();
    outside_ = folder_ / "elsewhere";
    std::filesystem::create_directories(outside_);
    record_ = Filled(0x5A);
    session_.AddObserver([this](unsigned changes) { changes_.push_back(changes); });
  }

  // Applied copies that differ from the live record: loads the built profile 0, then edits.
  void LoadThenEdit() {
    session_.LoadAtStartUp();
    changes_.clear();
    record_.SensitivityX = 11;
    store_.AssignmentLabels[0] = "edited";
  }

  MouseEmulator mouse_;
  HidLink link_{mouse_.Platform(), mouse_.Clock()};
  test::RecordingPointerSettings pointer_;
  test::ScriptedProfileWindow window_;
  EditingSession session_{link_, pointer_, window_};
  ProfileSettings& record_ = session_.Record();
  ProfileStore& store_ = session_.Store();
  std::vector<unsigned> changes_;
  std::filesystem::path outside_;

  std::string Ini(const std::filesystem::path& file, const char* section, const char* key) {
    return GetPrivateProfileString(section, key, "", file);
  }
};

TEST_F(EditingSessionTest, ExportUnderANameWithoutExtension) {
  store_.AssignmentLabels.fill("Mute");
  store_.SettingsFilePath = File("config0.bin");
  window_.export_answers.push_back(outside_ / "mine");
  session_.OnProfileListMessage(kProfileListExport, 0);
  EXPECT_EQ(window_.proposed.at(0), File("config0.bin"));
  EXPECT_EQ(ReadBytes(outside_ / "mine.bin"), SettingsFileBytes(Filled(0x5A), 1));
  EXPECT_EQ(Ini(outside_ / "mine.ini", "Setting-EN", "Item12"), "Mute");
  EXPECT_EQ(GetPrivateProfileSectionNames(outside_ / "mine.ini"), std::vector<std::string>{"Setting-EN"});
  // The stored profile was read back, so the next dialog proposes the profile's own file.
  EXPECT_EQ(store_.SettingsFilePath, File("config0.bin"));
}

TEST_F(EditingSessionTest, ExportNamesAndTheirCompanions) {
  std::filesystem::create_directories(outside_ / "saves.bin");
  struct Case { std::filesystem::path chosen, written, companion; } cases[] = {
      {outside_ / "a.bin", outside_ / "a.bin", outside_ / "a.ini"},
      {outside_ / "A.BIN", outside_ / "A.BIN.bin", outside_ / "A.BIN.ini"},  // the test is case-sensitive
      // A folder named with ".bin": the companion lands beside the file, not in "saves.ini".
      {outside_ / "saves.bin" / "p", outside_ / "saves.bin" / "p.bin", outside_ / "saves.bin" / "p.ini"},
      {outside_ / "x.bin.bak", outside_ / "x.bin.bak", outside_ / "x.ini.bak"},
  };
  store_.AssignmentLabels.fill("L");
  for (const Case& c : cases) {
    ASSERT_TRUE(session_.ExportTo(c.chosen)) << c.chosen;
    EXPECT_EQ(ReadBytes(c.written).size(), kSettingsFileSize) << c.chosen;
    EXPECT_EQ(Ini(c.companion, "Setting-EN", "Item1"), "L") << c.chosen;
  }
  EXPECT_FALSE(std::filesystem::exists(outside_ / "saves.ini"));
}

TEST_F(EditingSessionTest, ExportCancelledOrUnwritable) {
  window_.export_answers.push_back(std::nullopt);
  session_.OnProfileListMessage(kProfileListExport, 0);
  EXPECT_TRUE(std::filesystem::is_empty(outside_));

  TraceCapture trace;
  EXPECT_FALSE(session_.ExportTo(outside_ / "no-such-folder" / "p.bin"));
  EXPECT_TRUE(trace.Contains("Error Code is: 2 \n"));
  EXPECT_FALSE(std::filesystem::exists(outside_ / "no-such-folder"));
}

TEST_F(EditingSessionTest, ImportTakesSettingsAndLabelsAndKeepsThemWhenTheListCloses) {
  ProfileSettings imported = Defaults();
  imported.StageDpi[3] = 77;
  std::filesystem::create_directories(outside_ / "dir.bin");
  const auto file = outside_ / "dir.bin" / "game.bin";
  WriteBytes(file, SettingsFileBytes(imported, 9));
  WriteText(outside_ / "dir.bin" / "game.ini", "[Setting-EN]\nItem1=Copy\nItem2=Paste\n");
  window_.import_answers.push_back(file);
  session_.ProfileListOpened();
  const ProfileSettings applied = session_.Applied();

  session_.OnProfileListMessage(kProfileListImport, 2);
  EXPECT_TRUE(SameRecord(record_, imported));
  EXPECT_EQ(store_.CurrentProfileIndex, 2);  // the row the imported settings are for
  EXPECT_EQ(store_.FirstRunFlag, 9);
  EXPECT_EQ(store_.AssignmentLabels[0], "Copy");
  // The companion names no third row: its label is that of its imported function.
  EXPECT_EQ(store_.AssignmentLabels[2], "Scroll ");
  EXPECT_EQ(session_.ImportPending(), 1);
  EXPECT_EQ(window_.calls, std::vector<std::string>{"AskImportPath"});
  EXPECT_EQ(changes_, std::vector<unsigned>{EditingSession::kEverythingReplaced});
  changes_.clear();

  session_.OnProfileListMessage(kProfileListClosed, 2);  // another row, but the import stays live
  EXPECT_TRUE(SameRecord(record_, imported));
  EXPECT_TRUE(SameRecord(session_.Applied(), applied));  // imported, not applied
  EXPECT_EQ(session_.ImportPending(), 0);
  EXPECT_EQ(session_.ProfilePageItem(), 0);
  EXPECT_TRUE(changes_.empty());
}

TEST_F(EditingSessionTest, ImportWithoutItsCompanionLabelsRowsByTheirFunctions) {
  ProfileSettings imported = Defaults();
  imported.ButtonType[4] = kFnMultimedia;
  imported.ButtonMediaCode[4] = 0xE2;  // Mute
  imported.ButtonType[6] = kFnDisabled;
  const auto file = outside_ / "bare.bin";
  WriteBytes(file, SettingsFileBytes(imported));
  store_.AssignmentLabels.fill("before");
  ASSERT_EQ(session_.ImportFrom(file), ImportResult::kImported);
  const Labels expected{"Click", "Menu", "Scroll ", "DPI -", "Mute", "Left Tilt Scroll",
                        "Deactivated", "Deactivated", "Deactivated", "Deactivated", "Deactivated",
                        "Deactivated"};
  EXPECT_EQ(store_.AssignmentLabels, expected);
}

TEST_F(EditingSessionTest, RefusedImportTakesNothingAndSaysSo) {
  store_.AssignmentLabels.fill("before");
  const auto file = outside_ / "short.bin";
  WriteBytes(file, std::vector<uint8_t>(1790, 0x01));
  WriteText(outside_ / "short.ini", "[Setting-EN]\nItem1=Copy\n");
  for (size_t size : {size_t{0}, size_t{1790}, size_t{1792}}) {
    WriteBytes(file, std::vector<uint8_t>(size, 0x01));
    window_.import_answers.push_back(file);
    window_.refused.clear();
    session_.OnProfileListMessage(kProfileListImport, 1);
    EXPECT_TRUE(SameRecord(record_, Filled(0x5A))) << size;
    EXPECT_EQ(store_.CurrentProfileIndex, 0) << size;  // Apply still saves where they came from
    EXPECT_EQ(store_.AssignmentLabels[0], "before") << size;
    EXPECT_EQ(session_.ImportPending(), 0) << size;
    EXPECT_TRUE(changes_.empty()) << size;
    EXPECT_EQ(window_.refused, std::vector<std::filesystem::path>{file}) << size;
  }
}

TEST_F(EditingSessionTest, ImportsThatDoNothing) {
  store_.AssignmentLabels.fill("before");
  WriteBytes(outside_ / "caps.BIN", SettingsFileBytes(Defaults()));
  WriteText(outside_ / "caps.ini", "[Setting-EN]\nItem1=Copy\n");
  store_.SettingsFilePath = "unchanged";
  EXPECT_EQ(session_.ImportFrom(outside_ / "caps.BIN"), ImportResult::kNotAProfile);
  EXPECT_EQ(session_.ImportFrom(outside_ / "plain"), ImportResult::kNotAProfile);
  EXPECT_EQ(store_.SettingsFilePath, "unchanged");

  TraceCapture trace;
  EXPECT_EQ(session_.ImportFrom(outside_ / "gone.bin"), ImportResult::kMissing);
  EXPECT_EQ(trace.Lines(), std::vector<std::string>{"Config file is not exist.\n"});
  EXPECT_EQ(store_.SettingsFilePath, folder_ / "gone.bin");

  window_.import_answers.push_back(std::nullopt);
  session_.OnProfileListMessage(kProfileListImport, 3);
  EXPECT_EQ(session_.ImportPending(), 0);
  EXPECT_EQ(store_.CurrentProfileIndex, 0);
  EXPECT_TRUE(SameRecord(record_, Filled(0x5A)));
  EXPECT_EQ(store_.AssignmentLabels[0], "before");
}

TEST_F(EditingSessionTest, ExportThenImportRoundTrips) {
  ProfileSettings original = record_;
  store_.AssignmentLabels = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
  const auto labels = store_.AssignmentLabels;
  ASSERT_TRUE(session_.ExportTo(outside_ / "trip"));
  record_ = Defaults();
  store_.AssignmentLabels.fill("");
  EXPECT_EQ(session_.ImportFrom(outside_ / "trip.bin"), ImportResult::kImported);
  EXPECT_TRUE(SameRecord(record_, original));
  EXPECT_EQ(store_.AssignmentLabels, labels);
}

TEST_F(EditingSessionTest, ExportMessageReloadsTheStoredProfile) {
  session_.LoadAtStartUp();
  record_ = Filled(0x5A);
  store_.AssignmentLabels[0] = "edited";
  changes_.clear();
  window_.export_answers.push_back(outside_ / "e.bin");
  session_.OnProfileListMessage(kProfileListExport, 0);
  EXPECT_EQ(ReadBytes(outside_ / "e.bin"), SettingsFileBytes(Filled(0x5A), 1));
  EXPECT_EQ(Ini(outside_ / "e.ini", "Setting-EN", "Item1"), "edited");
  // Unapplied edits are dropped everywhere: record and labels come from the stored profile, and
  // the views are told about both.
  EXPECT_TRUE(SameRecord(record_, Defaults()));
  EXPECT_EQ(store_.AssignmentLabels[0], "Click");
  EXPECT_TRUE(SameRecord(session_.Applied(), Defaults()));
  EXPECT_EQ(session_.AppliedLabels()[0], "Click");
  EXPECT_EQ(window_.calls, std::vector<std::string>{"AskExportPath"});
  EXPECT_EQ(changes_, std::vector<unsigned>{EditingSession::kEverythingReplaced});
}

TEST_F(EditingSessionTest, ExportDropsAPendingImport) {
  const auto file = outside_ / "game.bin";
  ProfileSettings imported = Defaults();
  imported.StageDpi[0] = 3;
  WriteBytes(file, SettingsFileBytes(imported));
  session_.LoadAtStartUp();
  session_.ProfileListOpened();
  window_.import_answers.push_back(file);
  session_.OnProfileListMessage(kProfileListImport, 4);
  ASSERT_EQ(session_.ImportPending(), 1);
  EXPECT_EQ(store_.CurrentProfileIndex, 4);  // a later Apply saves the import as profile 5
  session_.OnProfileListMessage(kProfileListExport, 4);  // cancelled, and reloads profile 1
  EXPECT_EQ(session_.ImportPending(), 0);
  EXPECT_EQ(store_.CurrentProfileIndex, 0);
  EXPECT_TRUE(SameRecord(record_, Defaults()));
}

TEST_F(EditingSessionTest, ClosingTheListOnAnotherProfileLoadsIt) {
  ProfileSettings third = Defaults();
  third.SensitivityX = 9;
  WriteBytes(File("config3.bin"), SettingsFileBytes(third));
  WritePrivateProfileString("Setting-EN", "Item1", "Back", File("str3.ini"));
  WriteText(File("record.ini"), kOneMacro);
  store_.CurrentProfileIndex = 1;
  session_.ProfileListOpened();

  session_.OnProfileListMessage(kProfileListClosed, 1);  // the row it opened on: nothing loads
  EXPECT_TRUE(SameRecord(record_, Filled(0x5A)));
  EXPECT_TRUE(changes_.empty());

  session_.OnProfileListMessage(kProfileListClosed, 3);
  EXPECT_TRUE(SameRecord(record_, third));  // macros from the file, not the library
  EXPECT_EQ(session_.ProfilePageItem(), 3);
  EXPECT_EQ(store_.AssignmentLabels[0], "Back");
  EXPECT_EQ(store_.ProfileIniPath, File("str3.ini"));
  EXPECT_EQ(changes_, std::vector<unsigned>{EditingSession::kEverythingReplaced});
  // The switched-to profile is what Cancel goes back to, labels included.
  record_.SensitivityX = 2;
  store_.AssignmentLabels[0] = "edited";
  session_.Cancel();
  EXPECT_TRUE(SameRecord(record_, third));
  EXPECT_EQ(store_.AssignmentLabels[0], "Back");
}

TEST_F(EditingSessionTest, ClosingAnEmptyListSwitchesNothing) {
  store_.CurrentProfileIndex = 2;
  session_.ProfileListOpened();
  session_.OnProfileListMessage(kProfileListClosed, -1);
  EXPECT_TRUE(SameRecord(record_, Filled(0x5A)));
  EXPECT_TRUE(changes_.empty());
}

TEST_F(EditingSessionTest, RowsMovedByADeleteFollowTheLiveProfile) {
  ProfileSettings second = Defaults();
  second.SensitivityY = 8;
  WriteBytes(File("config1.bin"), SettingsFileBytes(second));
  WritePrivateProfileString("Setting-EN", "Item1", "Moved", File("str1.ini"));
  store_.CurrentProfileIndex = 3;
  session_.ProfileListOpened();

  // A row above the live profile went: the live profile is now at 2, and closing there keeps it.
  store_.CurrentProfileIndex = 2;
  session_.ProfileRowsMoved(false);
  EXPECT_EQ(session_.ProfilePageItem(), 2);
  EXPECT_TRUE(changes_.empty());
  session_.OnProfileListMessage(kProfileListClosed, 2);
  EXPECT_TRUE(SameRecord(record_, Filled(0x5A)));

  // The live profile itself went: the one that took its row is loaded at once.
  store_.CurrentProfileIndex = 1;
  session_.ProfileRowsMoved(true);
  EXPECT_TRUE(SameRecord(record_, second));
  EXPECT_TRUE(SameRecord(session_.Applied(), second));
  EXPECT_EQ(store_.AssignmentLabels[0], "Moved");
  EXPECT_EQ(session_.ProfilePageItem(), 1);
  EXPECT_EQ(changes_, std::vector<unsigned>{EditingSession::kEverythingReplaced});
}

// A record with a slot byte and twelve recognisable macro slots.
ProfileSettings Customised() {
  ProfileSettings r{};
  std::memset(&r, 0x44, sizeof r);
  r.DeviceSlot = 4;
  for (int n = 0; n < kMacroSlotCount; ++n) std::memset(r.MacroSlots[n], 0x10 + n, kMacroSlotSize);
  return r;
}

TEST_F(EditingSessionTest, ResetWithoutTheMouseKeepsTheFilesAndWritesTheDefaultLabels) {
  record_ = Customised();
  WriteText(File("record.ini"), kOneMacro);  // compiled by the load, then replaced by the kept slots
  store_.CurrentProfileIndex = 2;
  WritePrivateProfileString("Setting-EN", "Item4", "Mine", File("str.ini"));
  // Bytes the built-in reset leaves alone come from config.bin.
  ProfileSettings factory = Defaults();
  factory.ButtonMacroIndex[9] = 7;
  factory.Reserved210[0] = 3;
  WriteBytes(File("config.bin"), SettingsFileBytes(factory));
  const auto config2 = ReadBytes(File("config2.bin"));
  const ProfileSettings applied_before = session_.Applied();

  EXPECT_TRUE(session_.FactoryReset(EditingSession::RunAtOnce));

  ProfileSettings expected = factory;
  expected.DeviceSlot = 4;
  std::memcpy(expected.MacroSlots, Customised().MacroSlots, sizeof expected.MacroSlots);
  EXPECT_TRUE(SameRecord(record_, expected));
  EXPECT_EQ(ReadBytes(File("config2.bin")), config2);
  EXPECT_TRUE(SameRecord(session_.Applied(), applied_before));
  EXPECT_TRUE(pointer_.calls.empty());
  EXPECT_EQ(store_.LoadDefaultsFlag, 0);
  EXPECT_EQ(store_.AssignmentLabels[3], "Mine");  // taken from str.ini and written back there
  EXPECT_EQ(GetPrivateProfileString("Setting-EN", "Item4", "", File("str.ini")), "Mine");
  EXPECT_EQ(window_.confirm_text, "Reset to factory default?");
  EXPECT_EQ(window_.confirm_caption, "ATTENTION!!");
  EXPECT_EQ(window_.calls.front(), "ConfirmReset");
  EXPECT_EQ(window_.calls.back(), "WaitCursorOff");
  EXPECT_EQ(changes_, std::vector<unsigned>{EditingSession::kEverythingReplaced});
}

TEST_F(EditingSessionTest, ResetWithTheMouseUploadsSavesAndApplies) {
  ASSERT_EQ(DiscoverDevice(link_), 1);
  record_ = Customised();
  store_.CurrentProfileIndex = 5;

  EXPECT_TRUE(session_.FactoryReset(EditingSession::RunAtOnce));

  ProfileSettings expected = Defaults();
  expected.DeviceSlot = 0;  // the upload addresses slot 0
  std::memcpy(expected.MacroSlots, Customised().MacroSlots, sizeof expected.MacroSlots);
  EXPECT_TRUE(SameRecord(record_, expected));
  EXPECT_TRUE(SameRecord(session_.Applied(), expected));
  EXPECT_EQ(session_.AppliedLabels(), store_.AssignmentLabels);
  EXPECT_EQ(ReadBytes(File("config5.bin")), SettingsFileBytes(expected, 1));
  const FirmwareState state = mouse_.Firmware().State();
  EXPECT_TRUE(std::equal(state.slot_memory[0].buttons.begin(), state.slot_memory[0].buttons.end(),
                         BuildButtonPage(expected).begin()));
  EXPECT_EQ(std::memcmp(state.macros[11].data(), expected.MacroSlots[11], 128), 0);
  EXPECT_EQ(pointer_.calls.size(), 4u);
  EXPECT_EQ(store_.ProfileIniPath, File("str5.ini"));
  EXPECT_EQ(GetPrivateProfileString("Setting-EN", "Item1", "", File("str5.ini")), "Click");
}

TEST_F(EditingSessionTest, ResetCancelledChangesNothing) {
  window_.confirm = false;
  EXPECT_FALSE(session_.FactoryReset(EditingSession::RunAtOnce));
  EXPECT_TRUE(SameRecord(record_, Filled(0x5A)));
  EXPECT_TRUE(changes_.empty());
  EXPECT_EQ(window_.calls, std::vector<std::string>{"ConfirmReset"});
}

TEST_F(EditingSessionTest, ResetWhoseUploadFailsIsNotApplied) {
  ASSERT_EQ(DiscoverDevice(link_), 1);
  FirmwareFaults faults;
  faults.vanish_after_transfers = 3;
  mouse_.Firmware().SetFaults(faults);
  record_ = Customised();
  const ProfileSettings applied_before = session_.Applied();
  bool uploaded = true;
  EXPECT_TRUE(session_.FactoryReset([&](EditingSession::UploadJob job, std::function<void(bool)> done) {
    uploaded = job();
    done(uploaded);
  }));
  EXPECT_FALSE(uploaded);
  ProfileSettings expected = Defaults();
  expected.DeviceSlot = 0;
  std::memcpy(expected.MacroSlots, Customised().MacroSlots, sizeof expected.MacroSlots);
  EXPECT_EQ(ReadBytes(File("config0.bin")), SettingsFileBytes(expected, 1));  // still saved
  EXPECT_TRUE(SameRecord(session_.Applied(), applied_before));  // but not applied
}

TEST_F(EditingSessionTest, LoadingTakesTheAppliedCopiesAndTellsTheViews) {
  // A complete temporary of a rewrite that a crash interrupted, beside a user's own file.
  WriteText(File("config0.bin.quellmark-tmp-Ab12Cd"), "left behind");
  WriteText(File("config0.bin.bak"), "mine");
  session_.LoadAtStartUp();
  EXPECT_FALSE(std::filesystem::exists(File("config0.bin.quellmark-tmp-Ab12Cd")));
  EXPECT_TRUE(std::filesystem::exists(File("config0.bin.bak")));
  EXPECT_EQ(store_.LanguageCode, "EN");
  EXPECT_EQ(store_.AssignmentLabels[0], "Click");
  EXPECT_TRUE(SameRecord(session_.Applied(), record_));
  EXPECT_EQ(session_.AppliedLabels(), store_.AssignmentLabels);
  EXPECT_EQ(changes_, std::vector<unsigned>{EditingSession::kEverythingReplaced});

  // A mouse arriving reads the profile again: edits are dropped and the copies retaken.
  record_.SensitivityY = 1;
  store_.AssignmentLabels[5] = "edited";
  WritePrivateProfileString("Setting-EN", "Item6", "Stored", File("str0.ini"));
  session_.ReloadCurrentProfile();
  EXPECT_NE(record_.SensitivityY, 1);
  EXPECT_EQ(store_.AssignmentLabels[5], "Stored");
  EXPECT_TRUE(SameRecord(session_.Applied(), record_));
  EXPECT_EQ(session_.AppliedLabels()[5], "Stored");
}

TEST_F(EditingSessionTest, CancelRestoresRecordAndLabelsTogether) {
  LoadThenEdit();
  const ProfileSettings applied = session_.Applied();
  session_.Cancel();
  EXPECT_TRUE(SameRecord(record_, applied));
  EXPECT_EQ(store_.AssignmentLabels[0], "Click");
  EXPECT_EQ(changes_, std::vector<unsigned>{EditingSession::kEverythingReplaced});
}

TEST_F(EditingSessionTest, ApplyWithoutAMouseDoesNothing) {
  LoadThenEdit();
  const auto config0 = ReadBytes(File("config0.bin"));
  bool ran = false;
  EXPECT_FALSE(session_.Apply([&](EditingSession::UploadJob, std::function<void(bool)>) { ran = true; }));
  EXPECT_FALSE(ran);
  EXPECT_EQ(ReadBytes(File("config0.bin")), config0);
  EXPECT_NE(session_.Applied().SensitivityX, 11);
}

TEST_F(EditingSessionTest, ApplyUploadsSavesAndOnlyThenMarksApplied) {
  ASSERT_EQ(DiscoverDevice(link_), 1);
  LoadThenEdit();
  // The runner may run the job elsewhere: nothing is applied before `done`.
  EditingSession::UploadJob pending_job;
  std::function<void(bool)> pending_done;
  ASSERT_TRUE(session_.Apply([&](EditingSession::UploadJob job, std::function<void(bool)> done) {
    pending_job = std::move(job);
    pending_done = std::move(done);
  }));
  EXPECT_NE(session_.Applied().SensitivityX, 11);
  ASSERT_TRUE(pending_job());
  EXPECT_EQ(mouse_.Firmware().State().slot_memory[0].config, BuildConfigPage(record_));
  EXPECT_EQ(ReadBytes(File("config0.bin")), SettingsFileBytes(record_, 1));
  EXPECT_EQ(GetPrivateProfileString("Setting-EN", "Item1", "", File("str0.ini")), "edited");
  EXPECT_TRUE(pointer_.calls.empty());
  pending_done(true);
  EXPECT_EQ(session_.Applied().SensitivityX, 11);
  EXPECT_EQ(session_.AppliedLabels()[0], "edited");
  EXPECT_EQ(pointer_.calls.size(), 4u);
  EXPECT_TRUE(changes_.empty());  // nothing was replaced
}

TEST_F(EditingSessionTest, FailedApplyKeepsTheEditsUnapplied) {
  ASSERT_EQ(DiscoverDevice(link_), 1);
  LoadThenEdit();
  FirmwareFaults faults;
  faults.vanish_after_transfers = 2;
  mouse_.Firmware().SetFaults(faults);
  bool result = true;
  session_.Apply([&](EditingSession::UploadJob job, std::function<void(bool)> done) {
    result = job();
    done(result);
  });
  EXPECT_FALSE(result);
  EXPECT_EQ(record_.SensitivityX, 11);
  EXPECT_NE(session_.Applied().SensitivityX, 11);
  EXPECT_EQ(session_.AppliedLabels()[0], "Click");
  EXPECT_TRUE(pointer_.calls.empty());
  session_.Cancel();  // so Cancel still goes back to what the mouse had
  EXPECT_NE(record_.SensitivityX, 11);
}

TEST_F(EditingSessionTest, ApplyWhoseSaveFailsIsNotMarkedApplied) {
  ASSERT_EQ(DiscoverDevice(link_), 1);
  LoadThenEdit();
  // A folder where the labels file should be: no write can replace it, not even as root.
  std::filesystem::remove(File("str0.ini"));
  std::filesystem::create_directory(File("str0.ini"));
  TraceCapture trace;
  bool result = true;
  session_.Apply([&](EditingSession::UploadJob job, std::function<void(bool)> done) {
    result = job();
    done(result);
  });
  EXPECT_FALSE(result);
  EXPECT_TRUE(session_.LastUpload().sent);  // the mouse has the settings
  EXPECT_FALSE(session_.LastUpload().saved);
  EXPECT_NE(store_.LastSaveError.find("str0.ini: "), std::string::npos) << store_.LastSaveError;
  EXPECT_TRUE(trace.Contains("Error Code is: "));
  EXPECT_NE(session_.Applied().SensitivityX, 11);  // so the next Apply tries again
  EXPECT_TRUE(pointer_.calls.empty());

  std::filesystem::remove(File("str0.ini"));
  WriteText(File("str0.ini"), "[Skins]\nLan=EN\n");
  session_.Apply(EditingSession::RunAtOnce);
  EXPECT_TRUE(session_.LastUpload().ok());
  EXPECT_TRUE(store_.LastSaveError.empty());
  EXPECT_EQ(session_.Applied().SensitivityX, 11);
}

TEST_F(EditingSessionTest, MacroSlotsFromTheManagerGoIntoTheRecord) {
  MacroSlotBytes slots{};
  slots[11][0] = 0x5A;
  slots[0][129] = 0x11;
  session_.SetMacroSlots(slots);
  EXPECT_EQ(record_.MacroSlots[11][0], 0x5A);
  EXPECT_EQ(record_.MacroSlots[0][129], 0x11);
  EXPECT_EQ(record_.MacroSlots[5][3], 0);
  EXPECT_EQ(record_.SensitivityX, 0x5A);  // nothing else touched
}

TEST(CompanionIniPathTest, ReplacesTheExtensionInTheFileNameOnly) {
  EXPECT_EQ(CompanionIniPath("/a/b.bin"), std::filesystem::path("/a/b.ini"));
  EXPECT_EQ(CompanionIniPath("/x.bin/y.bin/p.bin"), std::filesystem::path("/x.bin/y.bin/p.ini"));
  EXPECT_EQ(CompanionIniPath("/a/p.bin.bin"), std::filesystem::path("/a/p.ini.ini"));
  EXPECT_EQ(CompanionIniPath("/a/p.BIN.bin"), std::filesystem::path("/a/p.BIN.ini"));
}

}  // namespace
}  // namespace qm
