/*
 * Drives EditingSession through the operations a window can use. The session holds a live settings
 * record and its labels, the applied copies of both, and a ProfileStore over the profile files.
 * Windows read these only through const accessors and change them through Edit, SetLabel, Cancel,
 * Apply, import, export, profile-list messages and FactoryReset. Each test runs in a temporary
 * store folder, talks to an emulated mouse through HidLink, and uses a scripted window whose
 * queued answers settle every question. Observers receive a bit set per change, which the fixture
 * collects in changes_. Apply hands its upload job to a replaceable runner, and only that job's
 * done callback marks the edits as applied.
 */
#include "session/editing_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

#include "tests/support/recording_pointer_settings.h"
#include "base/trace.h"
#include "catalogue/text_catalogue.h"
#include "device/discovery.h"
#include "device/hid_link.h"
#include "emulator/mouse_emulator.h"
#include "ini/private_profile.h"
#include "tests/session/scripted_profile_window.h"
#include "tests/store/store_fixture.h"

namespace qm {
namespace {

using test::SameRecord;

// Uses a delay item. Loading a profile compiles this macro into the first macro slot, as
// ClosingTheListOnAnotherProfileLoadsIt checks byte by byte.
constexpr char kOneMacro[] =
    "[MacroName]\nMacroCount=1\n0=Macro_1\n"
    "[Macro_1]\nDelayTimeSelStatus=1\nMacroLoopTimes=1\nItemCount=3\n"
    "Item0=A   Dn\nItem1=120 ms\nItem2=A   Up\n";

// The fixture's members are declared in order: the link needs the emulator, and the session needs
// the link, the pointer recorder and the window, so this order must hold.
class EditingSessionTest : public test::StoreFolderTest {
 protected:
  void SetUp() override {
    StoreFolderTest::SetUp();
    outside_ = folder_ / "elsewhere";
    std::filesystem::create_directories(outside_);
    // Runs before any load, so the live record starts from Filled(0x5A). start_ keeps what Edit
    // actually left, with the session's own macro slots and device slot already in place.
    Live(Filled(0x5A));
    start_ = record_;
    // Registered after the first edit, so that edit's announcement is not recorded and changes_
    // starts empty.
    session_.AddObserver([this](unsigned changes) { changes_.push_back(changes); });
  }

  // The live record as a window's edit leaves it: every field but the macro slots and the
  // mouse's slot, which stay.
  void Live(const ProfileSettings& record) {
    // Assigning the whole record is enough here, because the session, not this helper, puts back
    // the fields an edit may not change.
    session_.Edit([&](ProfileSettings& live) { live = record; });
  }
  void AllLabels(const std::string& text) {
    // Labels every row. SetLabel ignores rows outside 0 to kButtonCount - 1, as EditsAreAnnounced
    // checks.
    for (int row = 0; row < kButtonCount; ++row) session_.SetLabel(row, text);
  }
  // Starts on stored profile `index`, as the list file names it.
  void StartOn(int index) {
    // The list file numbers profiles from 1, so index 1 is written as "PROFILE 2". The load then
    // uses config1.bin and str1.ini, the files later tests read after StartOn(1).
    WritePrivateProfileString("Profile", "CurProfileName", "PROFILE " + std::to_string(index + 1),
                              File("str.ini"));
    session_.LoadAtStartUp();
    // Drops the load's own announcement, so tests see only the changes that follow it.
    changes_.clear();
  }

  // Applied copies that differ from the live record: loads the built profile 0, then edits.
  void LoadThenEdit() {
    session_.LoadAtStartUp();
    changes_.clear();
    // The applied copy keeps the loaded value, so tests check Applied().SensitivityX != 11 to show
    // the edit was not applied.
    session_.Edit([](ProfileSettings& record) { record.SensitivityX = 11; });
    session_.SetLabel(0, "edited");
    changes_.clear();
  }

  MouseEmulator mouse_;
  HidLink link_{mouse_.Platform(), mouse_.Clock()};
  test::RecordingPointerSettings pointer_;
  test::ScriptedProfileWindow window_;
  EditingSession session_{link_, pointer_, window_};
  // Bound once to the session's const accessors, these references show every later load, edit and
  // Cancel without being fetched again.
  const ProfileSettings& record_ = session_.Record();
  const ProfileStore& store_ = session_.Store();
  // The live record after SetUp's edit. Tests compare against it to show that an operation left
  // the record untouched.
  ProfileSettings start_{};  // the live record each test starts from
  std::vector<unsigned> changes_;
  std::filesystem::path outside_;

  // Reads one key with an empty default, so a missing file or key reads as "".
  std::string Ini(const std::filesystem::path& file, const char* section, const char* key) {
    return GetPrivateProfileString(section, key, "", file);
  }
};

// Exports through the list message. The dialog proposes the current settings file, and an answer
// without an extension gets ".bin" for the settings and ".ini" for the labels. The file is the
// leading byte 1 followed by the record, and the label of the twelfth row is stored under
// "Item12".
TEST_F(EditingSessionTest, ExportUnderANameWithoutExtension) {
  session_.LoadAtStartUp();
  Live(start_);
  AllLabels("Mute");
  window_.export_answers.push_back(outside_ / "mine");
  session_.OnProfileListMessage(kProfileListExport, 0);
  EXPECT_EQ(window_.proposed.at(0), File("config0.bin"));
  EXPECT_EQ(ReadBytes(outside_ / "mine.bin"), SettingsFileBytes(record_, 1));
  EXPECT_EQ(Ini(outside_ / "mine.ini", "Setting-EN", "Item12"), "Mute");
  // The companion holds only the language section of the labels, nothing else from the store's
  // ini.
  EXPECT_EQ(GetPrivateProfileSectionNames(outside_ / "mine.ini"), std::vector<std::string>{"Setting-EN"});
  // The next dialog proposes the name just used.
  EXPECT_EQ(store_.SettingsFilePath(), File("mine.bin"));
}

TEST_F(EditingSessionTest, ExportNamesAndTheirCompanions) {
  // A folder whose name ends in ".bin" makes sure the renaming looks at the file name only, not at
  // folders along the path.
  std::filesystem::create_directories(outside_ / "saves.bin");
  // A chosen name without an extension gets ".bin" added. One that already has it, in any letter
  // case, is kept. The companion swaps ".bin" for ".ini" in the file name, even when ".bin" is not
  // last, as in x.ini.bak.
  struct Case { std::filesystem::path chosen, written, companion; } cases[] = {
      {outside_ / "a.bin", outside_ / "a.bin", outside_ / "a.ini"},
      {outside_ / "A.BIN", outside_ / "A.BIN", outside_ / "A.ini"},  // any letter case
      // A folder named with ".bin": the companion lands beside the file, not in "saves.ini".
      {outside_ / "saves.bin" / "p", outside_ / "saves.bin" / "p.bin", outside_ / "saves.bin" / "p.ini"},
      {outside_ / "x.bin.bak", outside_ / "x.bin.bak", outside_ / "x.ini.bak"},
  };
  AllLabels("L");
  for (const Case& c : cases) {
    ASSERT_TRUE(session_.ExportTo(c.chosen)) << c.chosen;
    // Each export writes a whole settings file of kSettingsFileSize bytes.
    EXPECT_EQ(ReadBytes(c.written).size(), kSettingsFileSize) << c.chosen;
    EXPECT_EQ(Ini(c.companion, "Setting-EN", "Item1"), "L") << c.chosen;
  }
  // Checks that the folder named saves.bin did not also lead to a saves.ini beside it.
  EXPECT_FALSE(std::filesystem::exists(outside_ / "saves.ini"));
}

// A cancelled dialog writes nothing into the folder. A target in a missing folder fails, traces
// the error code the test expects, and does not create that folder.
TEST_F(EditingSessionTest, ExportCancelledOrUnwritable) {
  window_.export_answers.push_back(std::nullopt);
  session_.OnProfileListMessage(kProfileListExport, 0);
  EXPECT_TRUE(std::filesystem::is_empty(outside_));

  TraceCapture trace;
  EXPECT_FALSE(session_.ExportTo(outside_ / "no-such-folder" / "p.bin"));
  EXPECT_TRUE(trace.Contains("Error Code is: 2 \n"));
  EXPECT_FALSE(std::filesystem::exists(outside_ / "no-such-folder"));
}

// Imports through the list on row 2. The imported record becomes live, the current profile index
// becomes the row, the leading byte 9 becomes the first-run flag, and labels come from the
// companion's Item1 and Item2. The import stays pending while the list is open and is not applied.
TEST_F(EditingSessionTest, ImportTakesSettingsAndLabelsAndKeepsThemWhenTheListCloses) {
  ProfileSettings imported = Defaults();
  imported.StageDpi[3] = 77;
  std::filesystem::create_directories(outside_ / "dir.bin");
  // The companion is looked for beside the file, inside the folder named dir.bin.
  const auto file = outside_ / "dir.bin" / "game.bin";
  WriteBytes(file, SettingsFileBytes(imported, 9));
  WriteText(outside_ / "dir.bin" / "game.ini", "[Setting-EN]\nItem1=Copy\nItem2=Paste\n");
  window_.import_answers.push_back(file);
  session_.ProfileListOpened();
  // The applied copy from before the import, used to show later that importing did not apply
  // anything.
  const ProfileSettings applied = session_.Applied();

  session_.OnProfileListMessage(kProfileListImport, 2);
  EXPECT_TRUE(SameRecord(record_, imported));
  EXPECT_EQ(store_.CurrentProfileIndex(), 2);  // the row the imported settings are for
  EXPECT_EQ(store_.FirstRunFlag(), 9);
  EXPECT_EQ(store_.AssignmentLabels()[0], "Copy");
  // The companion names no third row: its label is that of its imported function.
  EXPECT_EQ(store_.AssignmentLabels()[2], "Scroll ");
  EXPECT_EQ(session_.ImportPending(), true);
  EXPECT_EQ(window_.calls, std::vector<std::string>{"AskImportPath"});
  EXPECT_EQ(changes_, std::vector<unsigned>{EditingSession::kEverythingReplaced});
  changes_.clear();

  // Closing the list ends the pending import without loading the closed-on row, and with no change
  // to announce.
  session_.OnProfileListMessage(kProfileListClosed, 2);  // another row, but the import stays live
  EXPECT_TRUE(SameRecord(record_, imported));
  EXPECT_TRUE(SameRecord(session_.Applied(), applied));  // imported, not applied
  EXPECT_EQ(session_.ImportPending(), false);
  EXPECT_EQ(session_.ProfilePageItem(), 0);
  EXPECT_TRUE(changes_.empty());
}

// With no companion file, every row is labelled from its function: row 4's media code gives
// "Mute", and disabled rows read "Deactivated".
TEST_F(EditingSessionTest, ImportWithoutItsCompanionLabelsRowsByTheirFunctions) {
  ProfileSettings imported = Defaults();
  imported.ButtonType[4] = kFnMultimedia;
  imported.ButtonMediaCode[4] = 0xE2;  // Mute
  imported.ButtonType[6] = kFnDisabled;
  const auto file = outside_ / "bare.bin";
  WriteBytes(file, SettingsFileBytes(imported));
  AllLabels("before");
  ASSERT_EQ(session_.ImportFrom(file), ImportResult::kImported);
  const Labels expected{"Click", "Menu", "Scroll ", "DPI -", "Mute", "Left Tilt Scroll",
                        "Deactivated", "Deactivated", "Deactivated", "Deactivated", "Deactivated",
                        "Deactivated"};
  EXPECT_EQ(store_.AssignmentLabels(), expected);
}

// An empty file and files of 1790 and 1792 bytes are each refused. The window is told the refused
// path, and the record, labels, profile index and pending flag all stay as they were, with nothing
// announced.
TEST_F(EditingSessionTest, RefusedImportTakesNothingAndSaysSo) {
  AllLabels("before");
  changes_.clear();
  const auto file = outside_ / "short.bin";
  WriteBytes(file, std::vector<uint8_t>(1790, 0x01));
  WriteText(outside_ / "short.ini", "[Setting-EN]\nItem1=Copy\n");
  for (size_t size : {size_t{0}, size_t{1790}, size_t{1792}}) {
    WriteBytes(file, std::vector<uint8_t>(size, 0x01));
    window_.import_answers.push_back(file);
    // Cleared on each pass, so each size must report the refused path exactly once.
    window_.refused.clear();
    session_.OnProfileListMessage(kProfileListImport, 1);
    EXPECT_TRUE(SameRecord(record_, start_)) << size;
    EXPECT_EQ(store_.CurrentProfileIndex(), 0) << size;  // Apply still saves where they came from
    EXPECT_EQ(store_.AssignmentLabels()[0], "before") << size;
    EXPECT_EQ(session_.ImportPending(), false) << size;
    EXPECT_TRUE(changes_.empty()) << size;
    EXPECT_EQ(window_.refused, std::vector<std::filesystem::path>{file}) << size;
  }
}

// An imported file goes through the load's rule: out-of-range fields take their reset values and
// the user is told which; ".BIN" in capitals is a profile file too.
TEST_F(EditingSessionTest, ImportNormalisesAndNamesWhatItReset) {
  ProfileSettings imported = Defaults();
  imported.ReportRate = 0;  // no rate the mouse knows
  WriteBytes(outside_ / "CAPS.BIN", SettingsFileBytes(imported));
  WriteText(outside_ / "CAPS.ini", "[Setting-EN]\nItem1=Copy\n");
  window_.import_answers.push_back(outside_ / "CAPS.BIN");
  session_.OnProfileListMessage(kProfileListImport, 0);
  EXPECT_EQ(window_.calls, (std::vector<std::string>{"AskImportPath", "ImportNormalised"}));
  EXPECT_EQ(window_.normalised, std::vector<std::string>{"ReportRate"});
  EXPECT_EQ(record_.ReportRate, Defaults().ReportRate);
  EXPECT_EQ(store_.AssignmentLabels()[0], "Copy");
  EXPECT_TRUE(session_.ImportPending());
}

// Three imports that change nothing. A path without ".bin" is not a profile and leaves the
// settings path empty. A missing ".bin" file traces one line and does set the path. A cancelled
// dialog leaves the record, labels and index alone.
TEST_F(EditingSessionTest, ImportsThatDoNothing) {
  AllLabels("before");
  EXPECT_EQ(session_.ImportFrom(outside_ / "plain"), ImportResult::kNotAProfile);
  EXPECT_TRUE(store_.SettingsFilePath().empty());

  TraceCapture trace;
  EXPECT_EQ(session_.ImportFrom(outside_ / "gone.bin"), ImportResult::kMissing);
  EXPECT_EQ(trace.Lines(), std::vector<std::string>{"Config file is not exist.\n"});
  EXPECT_EQ(store_.SettingsFilePath(), folder_ / "gone.bin");

  window_.import_answers.push_back(std::nullopt);
  session_.OnProfileListMessage(kProfileListImport, 3);
  EXPECT_EQ(session_.ImportPending(), false);
  EXPECT_EQ(store_.CurrentProfileIndex(), 0);
  EXPECT_TRUE(SameRecord(record_, start_));
  EXPECT_EQ(store_.AssignmentLabels()[0], "before");
}

// Exports a valid record with labels "1" to "12" under a name without extension, overwrites record
// and labels, then imports "trip.bin": both come back unchanged.
TEST_F(EditingSessionTest, ExportThenImportRoundTrips) {
  ProfileSettings valid = Defaults();
  valid.SensitivityX = 4;
  valid.StageDpi[5] = 100;
  Live(valid);
  ProfileSettings original = record_;
  for (int row = 0; row < kButtonCount; ++row) session_.SetLabel(row, std::to_string(row + 1));
  const auto labels = store_.AssignmentLabels();
  ASSERT_TRUE(session_.ExportTo(outside_ / "trip"));
  // Defaults and empty labels overwrite the live copies, so the later comparison can only pass if
  // the import restored them.
  Live(Defaults());
  AllLabels("");
  EXPECT_EQ(session_.ImportFrom(outside_ / "trip.bin"), ImportResult::kImported);
  EXPECT_TRUE(SameRecord(record_, original));
  EXPECT_EQ(store_.AssignmentLabels(), labels);
}

// Runs twice: once writing the export and once cancelling it. Either way the edits stay live and
// unapplied, and nothing is announced. A cancelled export keeps the proposed settings path.
TEST_F(EditingSessionTest, ExportKeepsUnappliedEditsWrittenOrCancelled) {
  for (const bool cancelled : {false, true}) {
    SCOPED_TRACE(cancelled ? "cancelled" : "written");
    session_.LoadAtStartUp();
    Live(start_);
    session_.SetLabel(0, "edited");
    const ProfileSettings edited = record_;
    const std::string proposed = store_.SettingsFilePath().string();
    changes_.clear();
    window_.export_answers.push_back(cancelled ? std::nullopt
                                               : std::optional<std::filesystem::path>(outside_ / "e.bin"));
    session_.OnProfileListMessage(kProfileListExport, 0);
    if (!cancelled) {
      EXPECT_EQ(ReadBytes(outside_ / "e.bin"), SettingsFileBytes(edited, 1));
      EXPECT_EQ(Ini(outside_ / "e.ini", "Setting-EN", "Item1"), "edited");
    } else {
      EXPECT_EQ(store_.SettingsFilePath().string(), proposed);
    }
    // The edits stay live and unapplied, and nothing was replaced.
    EXPECT_TRUE(SameRecord(record_, edited));
    EXPECT_EQ(store_.AssignmentLabels()[0], "edited");
    EXPECT_TRUE(session_.HasUnappliedEdits());
    // The applied label is still "Click", the built profile's first-row label, because exporting
    // does not apply anything.
    EXPECT_EQ(session_.AppliedLabels()[0], "Click");
    EXPECT_TRUE(changes_.empty());
  }
}

// Imports into row 4 while profile 2 is listed. A cancelled export keeps the import pending. The
// reset then ends it and brings the index, the page item and str.ini back to the listed profile,
// index 1.
TEST_F(EditingSessionTest, AResetEndsAPendingImportAndKeepsTheListedProfile) {
  const auto file = outside_ / "game.bin";
  ProfileSettings imported = Defaults();
  imported.StageDpi[0] = 3;
  WriteBytes(file, SettingsFileBytes(imported));
  StartOn(1);
  session_.ProfileListOpened();
  window_.import_answers.push_back(file);
  session_.OnProfileListMessage(kProfileListImport, 4);
  ASSERT_TRUE(session_.ImportPending());
  EXPECT_EQ(store_.CurrentProfileIndex(), 4);  // a later Apply saves the import as profile 5
  session_.OnProfileListMessage(kProfileListExport, 4);  // cancelled: the import stays pending
  EXPECT_TRUE(session_.ImportPending());

  // The pending import counts as unapplied, so the reset asks about it first, and this queued
  // answer discards it.
  window_.unapplied_answers.push_back(UnappliedChoice::kDiscard);
  session_.FactoryReset();
  EXPECT_FALSE(session_.ImportPending());
  EXPECT_EQ(store_.CurrentProfileIndex(), 1);
  EXPECT_EQ(session_.ProfilePageItem(), 1);
  // The list closing afterwards (the page went with the reset) switches nothing either.
  session_.OnProfileListMessage(kProfileListClosed, 1);
  EXPECT_EQ(store_.CurrentProfileIndex(), 1);
  EXPECT_EQ(GetPrivateProfileString("Profile", "CurProfileName", "", File("str.ini")), "PROFILE 2");
}

// Closing the list on its own row loads nothing. Closing it on row 3 loads config3.bin and
// str3.ini, makes them the applied copies, records "PROFILE 4" in str.ini, and announces both bits
// at once.
TEST_F(EditingSessionTest, ClosingTheListOnAnotherProfileLoadsIt) {
  ProfileSettings third = Defaults();
  third.SensitivityX = 9;
  WriteBytes(File("config3.bin"), SettingsFileBytes(third));
  WritePrivateProfileString("Setting-EN", "Item1", "Back", File("str3.ini"));
  WriteText(File("record.ini"), kOneMacro);
  StartOn(1);
  const ProfileSettings before = record_;
  session_.ProfileListOpened();

  session_.OnProfileListMessage(kProfileListClosed, 1);  // the row it opened on: nothing loads
  EXPECT_TRUE(SameRecord(record_, before));
  EXPECT_TRUE(changes_.empty());

  session_.OnProfileListMessage(kProfileListClosed, 3);
  // Its settings, with the macros the library compiles to (not the slots kept in its file).
  ProfileSettings expected = third;
  // The slot bytes the library's one macro compiles to. They replace slot 0 of the stored record,
  // because a load takes the library's slots, not those kept in the file.
  const uint8_t macro[] = {0x00, 0x01, 0x0C, 0x04, 0x85, 0x04};
  std::memcpy(expected.MacroSlots[0], macro, sizeof macro);
  EXPECT_TRUE(SameRecord(record_, expected));
  EXPECT_FALSE(session_.HasUnappliedEdits());
  EXPECT_EQ(session_.ProfilePageItem(), 3);
  EXPECT_EQ(store_.AssignmentLabels()[0], "Back");
  EXPECT_EQ(store_.ProfileIniPath(), File("str3.ini"));
  EXPECT_EQ(GetPrivateProfileString("Profile", "CurProfileName", "", File("str.ini")), "PROFILE 4");
  EXPECT_EQ(session_.CurrentProfileName(), "PROFILE 4");
  EXPECT_EQ(changes_, std::vector<unsigned>{EditingSession::kEverythingReplaced | EditingSession::kAppliedChanged});
  // No window call is made, because nothing unapplied was pending when the list closed.
  EXPECT_TRUE(window_.calls.empty());  // nothing unapplied: no question
  // The switched-to profile is what Cancel goes back to, labels included.
  session_.Edit([](ProfileSettings& record) { record.SensitivityX = 2; });
  session_.SetLabel(0, "edited");
  session_.Cancel();
  EXPECT_TRUE(SameRecord(record_, expected));
  EXPECT_EQ(store_.AssignmentLabels()[0], "Back");
}

// Closing the list on another profile with unapplied edits: the user's answer decides.
struct SwitchCase {
  const char* name;
  bool mouse;
  UnappliedChoice answer;
  bool switched;
  bool saved;  // the edits reached profile 2's file
};

class SwitchWithEditsTest : public EditingSessionTest,
                            public ::testing::WithParamInterface<SwitchCase> {};

// Closing on row 4 with an unapplied SensitivityY edit. With a mouse the window asks once, naming
// the profile being left. Apply saves and switches, Discard switches without saving, and Stay
// keeps everything. Without a mouse no question is asked and nothing switches.
TEST_P(SwitchWithEditsTest, AsksFirst) {
  const SwitchCase& c = GetParam();
  if (c.mouse) {
    ASSERT_EQ(DiscoverDevice(link_), 1);
  }
  StartOn(1);
  const auto stored = ReadBytes(File("config1.bin"));
  session_.Edit([](ProfileSettings& record) { record.SensitivityY = 3; });
  session_.ProfileListOpened();
  window_.unapplied_answers = {c.answer};

  session_.OnProfileListMessage(kProfileListClosed, 4);

  if (c.mouse) {
    EXPECT_EQ(window_.calls, std::vector<std::string>{"AskUnappliedEdits"});
    EXPECT_EQ(window_.unapplied_profiles, std::vector<std::string>{"PROFILE 2"});
  } else {
    EXPECT_TRUE(window_.calls.empty());
  }
  EXPECT_EQ(store_.CurrentProfileIndex(), c.switched ? 4 : 1);
  EXPECT_EQ(GetPrivateProfileString("Profile", "CurProfileName", "", File("str.ini")),
            c.switched ? "PROFILE 5" : "PROFILE 2");
  EXPECT_EQ(record_.SensitivityY == 3, !c.switched);
  EXPECT_EQ(session_.HasUnappliedEdits(), !c.switched);
  ProfileSettings on_disk{};
  // The settings file has one leading byte before the record, so the record is read from offset 1.
  std::memcpy(&on_disk, ReadBytes(File("config1.bin")).data() + 1, sizeof on_disk);
  EXPECT_EQ(on_disk.SensitivityY == 3, c.saved);
  if (!c.saved) {
    EXPECT_EQ(ReadBytes(File("config1.bin")), stored);
  }
}

// Test names come from each case's name field.
INSTANTIATE_TEST_SUITE_P(
    Answers, SwitchWithEditsTest,
    ::testing::Values(SwitchCase{"apply", true, UnappliedChoice::kApply, true, true},
                      SwitchCase{"discard", true, UnappliedChoice::kDiscard, true, false},
                      SwitchCase{"stay", true, UnappliedChoice::kStay, false, false},
                      // The list closes without a mouse only when it was just unplugged: the
                      // edits stay for its return, without a question.
                      SwitchCase{"unplugged", false, UnappliedChoice::kDiscard, false, false}),
    [](const ::testing::TestParamInfo<SwitchCase>& param) { return std::string(param.param.name); });

// The list file is rewritten with no items, and the list closes on row -1. The profile index, the
// record and the observers are all left alone.
TEST_F(EditingSessionTest, ClosingAnEmptyListSwitchesNothing) {
  StartOn(2);
  const ProfileSettings before = record_;
  WriteText(File("str.ini"), "[Profile]\nCurProfileName=x\nItemCount=0\n");
  session_.ProfileListOpened();
  session_.OnProfileListMessage(kProfileListClosed, -1);
  EXPECT_TRUE(SameRecord(record_, before));
  EXPECT_EQ(store_.CurrentProfileIndex(), 2);
  EXPECT_TRUE(changes_.empty());
}

// Deleting row 0 moves the live profile from 2 up to 1 and keeps its unapplied edits. Deleting row
// 1, the live profile itself, at once loads the profile that took its row as both live and
// applied.
TEST_F(EditingSessionTest, RowsMovedByADeleteFollowTheLiveProfile) {
  ProfileSettings fourth = Defaults();
  fourth.SensitivityY = 8;
  WriteBytes(File("config3.bin"), SettingsFileBytes(fourth));
  WritePrivateProfileString("Setting-EN", "Item1", "Moved", File("str3.ini"));
  StartOn(2);
  Live(start_);  // unapplied edits of the live profile
  session_.ProfileListOpened();
  ProfileList list = session_.OpenProfileList();
  list.Load();

  // A row above the live profile went: the live profile is now at 1, and closing there keeps it.
  ASSERT_EQ(list.Delete(0), ProfileList::Result::kDone);
  // EditedProfileDeleted is false for the first delete, so only the page item moves.
  session_.ProfileRowsMoved(list.EditedProfileDeleted());
  EXPECT_EQ(session_.ProfilePageItem(), 1);
  EXPECT_TRUE(SameRecord(record_, start_));
  changes_.clear();

  // The live profile itself went: the one that took its row (the fourth) is loaded at once.
  ASSERT_EQ(list.Delete(1), ProfileList::Result::kDone);
  ASSERT_TRUE(list.EditedProfileDeleted());
  session_.ProfileRowsMoved(true);
  EXPECT_TRUE(SameRecord(record_, fourth));
  EXPECT_TRUE(SameRecord(session_.Applied(), fourth));
  EXPECT_EQ(store_.AssignmentLabels()[0], "Moved");
  EXPECT_EQ(session_.ProfilePageItem(), 1);
  EXPECT_EQ(changes_, std::vector<unsigned>{EditingSession::kEverythingReplaced | EditingSession::kAppliedChanged});
  // Closing on row 1 afterwards loads nothing more, because the record already is that profile.
  session_.OnProfileListMessage(kProfileListClosed, 1);
  EXPECT_TRUE(SameRecord(record_, fourth));
}

// A record with a slot byte and twelve recognisable macro slots.
ProfileSettings Customised() {
  ProfileSettings r{};
  std::memset(&r, 0x44, sizeof r);
  r.DeviceSlot = 4;
  for (int n = 0; n < kMacroSlotCount; ++n) std::memset(r.MacroSlots[n], 0x10 + n, kMacroSlotSize);
  return r;
}

// Resets without a mouse after the unapplied edits are discarded. The live record takes
// config.bin's bytes, but keeps the mouse's slot and the applied macro slots. No profile file is
// rewritten, nothing is applied, and the labels are taken from str.ini and written back there.
TEST_F(EditingSessionTest, ResetWithoutTheMouseKeepsTheFilesAndWritesTheDefaultLabels) {
  WriteText(File("record.ini"), kOneMacro);
  StartOn(2);
  session_.SetDeviceSlot(4);
  Live(Customised());  // unapplied: the reset asks about them first
  window_.unapplied_answers = {UnappliedChoice::kDiscard};
  WritePrivateProfileString("Setting-EN", "Item4", "Mine", File("str.ini"));
  // Bytes the built-in reset leaves alone come from config.bin.
  ProfileSettings factory = Defaults();
  factory.ButtonMacroIndex[9] = 7;
  factory.Reserved210[0] = 3;
  WriteBytes(File("config.bin"), SettingsFileBytes(factory));
  const auto config2 = ReadBytes(File("config2.bin"));
  const ProfileSettings applied_before = session_.Applied();
  changes_.clear();
  bool window_half = false;

  session_.FactoryReset([&] { window_half = true; });

  EXPECT_TRUE(window_half);
  ProfileSettings expected = factory;
  expected.DeviceSlot = 4;
  // The macro slots come from the applied copy, not from Customised, because Edit never lets the
  // 0x10 + n fill reach the live record.
  std::memcpy(expected.MacroSlots, applied_before.MacroSlots, sizeof expected.MacroSlots);
  EXPECT_TRUE(SameRecord(record_, expected));
  EXPECT_EQ(ReadBytes(File("config2.bin")), config2);
  EXPECT_TRUE(SameRecord(session_.Applied(), applied_before));
  EXPECT_TRUE(pointer_.calls.empty());
  EXPECT_EQ(store_.AssignmentLabels()[3], "Mine");  // taken from str.ini and written back there
  EXPECT_EQ(GetPrivateProfileString("Setting-EN", "Item4", "", File("str.ini")), "Mine");
  EXPECT_EQ(window_.confirm_text, "Reset to factory default?");
  EXPECT_EQ(window_.confirm_caption, "ATTENTION!!");
  // The order matters: the question about unapplied edits, then the confirmation, then the wait
  // cursor on and off around the work. The callback runs between them, as window_half shows.
  EXPECT_EQ(window_.calls, (std::vector<std::string>{"AskUnappliedEdits(no mouse)", "ConfirmReset",
                                                     "WaitCursorOn", "WaitCursorOff"}));
  // Discarding told the views once, the reset once more.
  EXPECT_EQ(changes_, (std::vector<unsigned>{EditingSession::kEverythingReplaced,
                                             EditingSession::kEverythingReplaced}));
}

// With a mouse and nothing unapplied, the reset goes straight to confirmation, uploads to slot 0,
// saves config5.bin with leading byte 1, applies, and makes four pointer-settings calls.
TEST_F(EditingSessionTest, ResetWithTheMouseUploadsSavesAndApplies) {
  ASSERT_EQ(DiscoverDevice(link_), 1);
  StartOn(5);
  const ProfileSettings loaded = record_;

  session_.FactoryReset();

  EXPECT_EQ(window_.calls.front(), "ConfirmReset");  // nothing unapplied: no question
  ProfileSettings expected = Defaults();
  expected.DeviceSlot = 0;  // the upload addresses slot 0
  std::memcpy(expected.MacroSlots, loaded.MacroSlots, sizeof expected.MacroSlots);
  EXPECT_TRUE(SameRecord(record_, expected));
  EXPECT_TRUE(SameRecord(session_.Applied(), expected));
  EXPECT_FALSE(session_.HasUnappliedEdits());
  EXPECT_EQ(ReadBytes(File("config5.bin")), SettingsFileBytes(expected, 1));
  const FirmwareState state = mouse_.Firmware().State();
  EXPECT_TRUE(std::equal(state.slot_memory[0].buttons.begin(), state.slot_memory[0].buttons.end(),
                         BuildButtonPage(expected).begin()));
  // Compares the first 128 bytes of macro slot 11 with the mouse's copy.
  EXPECT_EQ(std::memcmp(state.macros[11].data(), expected.MacroSlots[11], 128), 0);
  EXPECT_EQ(pointer_.calls.size(), 4u);
  EXPECT_EQ(store_.ProfileIniPath(), File("str5.ini"));
  EXPECT_EQ(GetPrivateProfileString("Setting-EN", "Item1", "", File("str5.ini")), "Click");
}

// Declining at the question makes exactly one window call and changes nothing. Declining at the
// confirmation makes two, after the Apply answer has already applied the edits.
TEST_F(EditingSessionTest, ResetDeclinedChangesNothing) {
  // Declined at the question about unapplied edits, or at the reset's own confirmation.
  for (const bool at_confirmation : {false, true}) {
    SCOPED_TRACE(at_confirmation ? "confirmation" : "unapplied edits");
    window_.calls.clear();
    // Apply is used at the confirmation pass so the question lets the reset go on to its
    // confirmation.
    window_.unapplied_answers = {at_confirmation ? UnappliedChoice::kApply : UnappliedChoice::kStay};
    window_.confirm = false;
    if (at_confirmation) {
      ASSERT_EQ(DiscoverDevice(link_), 1);
    }
    changes_.clear();
    const ProfileSettings before = record_;
    bool window_half = false;
    session_.FactoryReset([&] { window_half = true; });
    EXPECT_FALSE(window_half);
    EXPECT_EQ(window_.calls.size(), at_confirmation ? 2u : 1u);
    if (at_confirmation) {
      EXPECT_EQ(window_.calls.back(), "ConfirmReset");
      EXPECT_FALSE(session_.HasUnappliedEdits());  // the edits were applied first
    } else {
      EXPECT_TRUE(SameRecord(record_, before));
      EXPECT_TRUE(changes_.empty());
    }
  }
}

// The mouse vanishes after three transfers, so the reset's upload fails. The runner runs the job
// at once, the reset values are still saved with leading byte 1, and the applied copy is
// unchanged.
TEST_F(EditingSessionTest, ResetWhoseUploadFailsIsNotApplied) {
  ASSERT_EQ(DiscoverDevice(link_), 1);
  StartOn(0);
  FirmwareFaults faults;
  faults.vanish_after_transfers = 3;
  mouse_.Firmware().SetFaults(faults);
  const ProfileSettings applied_before = session_.Applied();
  session_.SetJobRunner([](EditingSession::UploadJob job, std::function<void(bool)> done) {
    done(job());
  });
  session_.FactoryReset();
  EXPECT_FALSE(session_.LastUpload().sent);
  ProfileSettings expected = Defaults();
  expected.DeviceSlot = 0;
  std::memcpy(expected.MacroSlots, applied_before.MacroSlots, sizeof expected.MacroSlots);
  EXPECT_EQ(ReadBytes(File("config0.bin")), SettingsFileBytes(expected, 1));  // still saved
  EXPECT_TRUE(SameRecord(session_.Applied(), applied_before));  // but not applied
}

// At start-up, a leftover temporary file of an interrupted rewrite is removed, while a user's own
// ".bak" file is kept. The loaded record and labels become the applied copies. A later reload
// takes the files again only if nothing is unapplied.
TEST_F(EditingSessionTest, LoadingTakesTheAppliedCopiesAndTellsTheViews) {
  // A complete temporary of a rewrite that a crash interrupted, beside a user's own file.
  WriteText(File("config0.bin.quellmark-tmp-Ab12Cd"), "left behind");
  WriteText(File("config0.bin.bak"), "mine");
  session_.LoadAtStartUp();
  EXPECT_FALSE(std::filesystem::exists(File("config0.bin.quellmark-tmp-Ab12Cd")));
  EXPECT_TRUE(std::filesystem::exists(File("config0.bin.bak")));
  EXPECT_EQ(store_.LanguageCode(), "EN");
  EXPECT_EQ(store_.AssignmentLabels()[0], "Click");
  EXPECT_TRUE(SameRecord(session_.Applied(), record_));
  EXPECT_EQ(session_.AppliedLabels(), store_.AssignmentLabels());
  EXPECT_FALSE(session_.HasUnappliedEdits());
  EXPECT_EQ(changes_, std::vector<unsigned>{EditingSession::kEverythingReplaced | EditingSession::kAppliedChanged});

  // A mouse arriving with nothing unapplied reads the profile again.
  WritePrivateProfileString("Setting-EN", "Item6", "Stored", File("str0.ini"));
  session_.ReloadCurrentProfile();
  EXPECT_EQ(store_.AssignmentLabels()[5], "Stored");
  EXPECT_EQ(session_.AppliedLabels()[5], "Stored");

  // With unapplied edits (made before an unplug) they stay for the mouse that came back.
  session_.Edit([](ProfileSettings& record) { record.SensitivityY = 1; });
  session_.SetLabel(5, "edited");
  const ProfileSettings applied = session_.Applied();
  changes_.clear();
  // Edits are pending, so the reload keeps the live record and labels and the applied copy. It
  // announces kEverythingReplaced alone, without kAppliedChanged.
  session_.ReloadCurrentProfile();
  EXPECT_EQ(record_.SensitivityY, 1);
  EXPECT_EQ(store_.AssignmentLabels()[5], "edited");
  EXPECT_TRUE(session_.HasUnappliedEdits());
  EXPECT_TRUE(SameRecord(session_.Applied(), applied));
  EXPECT_EQ(changes_, std::vector<unsigned>{EditingSession::kEverythingReplaced});
}

// An edit cannot change DeviceSlot or the macro slots: they snap back to the loaded values.
// Setting the mouse's slot is not an edit. An edit or label set back to its applied value leaves
// nothing unapplied.
TEST_F(EditingSessionTest, EditsAreAnnouncedAndCannotTouchTheMacroSlotsOrTheMousesSlot) {
  WriteText(File("record.ini"), kOneMacro);
  StartOn(0);
  session_.SetDeviceSlot(3);
  const ProfileSettings loaded = record_;
  EXPECT_FALSE(session_.HasUnappliedEdits());  // the mouse's slot is no edit

  session_.Edit([](ProfileSettings& record) {
    record.StageDpi[2] = 32;
    record.DeviceSlot = 5;
    std::memset(record.MacroSlots, 0x77, sizeof record.MacroSlots);
  });
  EXPECT_EQ(record_.StageDpi[2], 32);
  EXPECT_EQ(record_.DeviceSlot, 3);
  EXPECT_EQ(std::memcmp(record_.MacroSlots, loaded.MacroSlots, sizeof loaded.MacroSlots), 0);
  session_.SetLabel(4, "Mute");
  // Row 12 is past the last row, so nothing is written and nothing is announced; changes_ keeps
  // only two entries.
  session_.SetLabel(12, "nowhere");  // no such row: nothing
  EXPECT_EQ(store_.AssignmentLabels()[4], "Mute");
  EXPECT_EQ(changes_, (std::vector<unsigned>{EditingSession::kRecordEdited, EditingSession::kLabelsEdited}));
  EXPECT_TRUE(session_.HasUnappliedEdits());

  // An edit back to the applied values leaves nothing unapplied.
  session_.Edit([&](ProfileSettings& record) { record.StageDpi[2] = loaded.StageDpi[2]; });
  session_.SetLabel(4, session_.AppliedLabels()[4]);
  EXPECT_FALSE(session_.HasUnappliedEdits());
}

// Cancel copies the applied record and labels back together and announces one full replacement.
TEST_F(EditingSessionTest, CancelRestoresRecordAndLabelsTogether) {
  LoadThenEdit();
  EXPECT_TRUE(session_.HasUnappliedEdits());
  const ProfileSettings applied = session_.Applied();
  session_.Cancel();
  EXPECT_TRUE(SameRecord(record_, applied));
  EXPECT_EQ(store_.AssignmentLabels()[0], "Click");
  EXPECT_FALSE(session_.HasUnappliedEdits());
  EXPECT_EQ(changes_, std::vector<unsigned>{EditingSession::kEverythingReplaced});
}

// With nothing unapplied, the continuation runs without a question. Otherwise Apply goes on with
// the edits applied, Discard goes on without them, and Stay calls the second callback and keeps
// the edits live.
TEST_F(EditingSessionTest, ResolvingUnappliedEditsFollowsTheAnswer) {
  ASSERT_EQ(DiscoverDevice(link_), 1);
  struct Case {
    UnappliedChoice answer;
    bool went_on;
    bool edits_live;
    bool applied;
  } cases[] = {
      {UnappliedChoice::kApply, true, true, true},
      {UnappliedChoice::kDiscard, true, false, false},
      {UnappliedChoice::kStay, false, true, false},
  };
  session_.LoadAtStartUp();
  // Nothing unapplied: no question, straight on.
  bool went_on = false;
  session_.ResolveUnappliedEdits([&] { went_on = true; });
  EXPECT_TRUE(went_on);
  EXPECT_TRUE(window_.calls.empty());
  for (const Case& c : cases) {
    // Toggling between 9 and 8 makes sure each pass leaves a real edit, whatever the last Cancel
    // restored.
    session_.Edit([](ProfileSettings& record) { record.SensitivityX = record.SensitivityX == 9 ? 8 : 9; });
    const int edited = record_.SensitivityX;
    went_on = false;
    bool stayed = false;
    window_.unapplied_answers = {c.answer};
    session_.ResolveUnappliedEdits([&] { went_on = true; }, [&] { stayed = true; });
    EXPECT_EQ(went_on, c.went_on);
    EXPECT_EQ(stayed, !c.went_on);
    EXPECT_EQ(record_.SensitivityX == edited, c.edits_live);
    EXPECT_EQ(session_.Applied().SensitivityX == edited, c.applied);
    // Cancel returns to the applied copy before the next case, so every pass starts without
    // unapplied edits.
    session_.Cancel();
  }
}

// Without a mouse, Apply returns false before the runner is called, and config0.bin and the
// applied copy stay as they were.
TEST_F(EditingSessionTest, ApplyWithoutAMouseDoesNothing) {
  LoadThenEdit();
  const auto config0 = ReadBytes(File("config0.bin"));
  bool ran = false;
  session_.SetJobRunner([&](EditingSession::UploadJob, std::function<void(bool)>) { ran = true; });
  EXPECT_FALSE(session_.Apply());
  EXPECT_FALSE(ran);
  EXPECT_EQ(ReadBytes(File("config0.bin")), config0);
  EXPECT_NE(session_.Applied().SensitivityX, 11);
}

// When every DPI stage is off, Apply first asks with the catalogue's question. A no returns false
// and leaves the edits unapplied; a yes applies them. Once any stage is on, nothing is asked.
TEST_F(EditingSessionTest, ApplyWithEveryDpiStageOffAsksFirst) {
  ASSERT_EQ(DiscoverDevice(link_), 1);
  session_.LoadAtStartUp();
  session_.Edit([](ProfileSettings& record) { std::fill(std::begin(record.StageEnabled), std::end(record.StageEnabled), 0); });
  for (const bool yes : {false, true}) {
    window_.calls.clear();
    window_.confirm_send = yes;
    EXPECT_EQ(session_.Apply(), yes);
    EXPECT_EQ(window_.calls, std::vector<std::string>{"ConfirmSend"});
    EXPECT_EQ(window_.confirm_text, CatalogueText(kSlotNoDpiStageQuestion));
    EXPECT_EQ(session_.HasUnappliedEdits(), !yes);
  }
  // With a stage on, nothing is asked.
  session_.Edit([](ProfileSettings& record) { record.StageEnabled[2] = 1; });
  window_.calls.clear();
  EXPECT_TRUE(session_.Apply());
  EXPECT_TRUE(window_.calls.empty());
}

// The runner keeps the job and its done callback. Running the job uploads to the mouse and saves
// both files, yet nothing is applied. Only done(true) updates the applied copies, makes four
// pointer-settings calls and announces kAppliedChanged.
TEST_F(EditingSessionTest, ApplyUploadsSavesAndOnlyThenMarksApplied) {
  ASSERT_EQ(DiscoverDevice(link_), 1);
  LoadThenEdit();
  // The runner may run the job elsewhere: nothing is applied before `done`.
  EditingSession::UploadJob pending_job;
  std::function<void(bool)> pending_done;
  session_.SetJobRunner([&](EditingSession::UploadJob job, std::function<void(bool)> done) {
    pending_job = std::move(job);
    pending_done = std::move(done);
  });
  bool after = false;
  ASSERT_TRUE(session_.Apply([&](bool ok) { after = ok; }));
  EXPECT_NE(session_.Applied().SensitivityX, 11);
  ASSERT_TRUE(pending_job());
  EXPECT_EQ(mouse_.Firmware().State().slot_memory[0].config, BuildConfigPage(record_));
  EXPECT_EQ(ReadBytes(File("config0.bin")), SettingsFileBytes(record_, 1));
  EXPECT_EQ(GetPrivateProfileString("Setting-EN", "Item1", "", File("str0.ini")), "edited");
  EXPECT_TRUE(pointer_.calls.empty());
  EXPECT_TRUE(session_.HasUnappliedEdits());
  pending_done(true);
  EXPECT_TRUE(after);
  EXPECT_EQ(session_.Applied().SensitivityX, 11);
  EXPECT_EQ(session_.AppliedLabels()[0], "edited");
  EXPECT_FALSE(session_.HasUnappliedEdits());
  EXPECT_EQ(pointer_.calls.size(), 4u);
  EXPECT_EQ(changes_, std::vector<unsigned>{EditingSession::kAppliedChanged});  // nothing replaced
}

// The mouse vanishes after two transfers, so Apply reports false. The record keeps the edit, while
// the applied copy and labels and the pointer settings stay. Cancel then goes back to what the
// mouse had.
TEST_F(EditingSessionTest, FailedApplyKeepsTheEditsUnapplied) {
  ASSERT_EQ(DiscoverDevice(link_), 1);
  LoadThenEdit();
  FirmwareFaults faults;
  faults.vanish_after_transfers = 2;
  mouse_.Firmware().SetFaults(faults);
  bool result = true;
  session_.Apply([&](bool ok) { result = ok; });
  EXPECT_FALSE(result);
  EXPECT_EQ(record_.SensitivityX, 11);
  EXPECT_NE(session_.Applied().SensitivityX, 11);
  EXPECT_EQ(session_.AppliedLabels()[0], "Click");
  EXPECT_TRUE(pointer_.calls.empty());
  session_.Cancel();  // so Cancel still goes back to what the mouse had
  EXPECT_NE(record_.SensitivityX, 11);
}

// With a folder in place of str0.ini, the upload succeeds but the save fails. The error names the
// file, and the edits stay unapplied. Once a real str0.ini is back, the next Apply saves, clears
// the error and applies.
TEST_F(EditingSessionTest, ApplyWhoseSaveFailsIsNotMarkedApplied) {
  ASSERT_EQ(DiscoverDevice(link_), 1);
  LoadThenEdit();
  // A folder where the labels file should be: no write can replace it, not even as root.
  std::filesystem::remove(File("str0.ini"));
  std::filesystem::create_directory(File("str0.ini"));
  TraceCapture trace;
  bool result = true;
  session_.Apply([&](bool ok) { result = ok; });
  EXPECT_FALSE(result);
  EXPECT_TRUE(session_.LastUpload().sent);  // the mouse has the settings
  EXPECT_FALSE(session_.LastUpload().saved);
  EXPECT_NE(store_.LastSaveError().find("str0.ini: "), std::string::npos) << store_.LastSaveError();
  EXPECT_TRUE(trace.Contains("Error Code is: "));
  EXPECT_NE(session_.Applied().SensitivityX, 11);  // so the next Apply tries again
  EXPECT_TRUE(pointer_.calls.empty());

  std::filesystem::remove(File("str0.ini"));
  WriteText(File("str0.ini"), "[Skins]\nLan=EN\n");
  session_.Apply();
  EXPECT_TRUE(session_.LastUpload().ok());
  EXPECT_TRUE(store_.LastSaveError().empty());
  EXPECT_EQ(session_.Applied().SensitivityX, 11);
}

// Windows get the edited profile read-only; the session's operations are the only writers.
static_assert(std::is_const_v<std::remove_reference_t<decltype(std::declval<EditingSession&>().Record())>>);
// Each accessor returns a reference to const, so no window can write through it.
static_assert(std::is_const_v<std::remove_reference_t<decltype(std::declval<EditingSession&>().Labels())>>);
static_assert(std::is_const_v<std::remove_reference_t<decltype(std::declval<EditingSession&>().Store())>>);
static_assert(std::is_const_v<std::remove_reference_t<decltype(std::declval<EditingSession&>().Applied())>>);

// Only the file name's ".bin" parts change, in any letter case and each time they occur; ".bin" in
// folder names is left alone.
TEST(CompanionIniPathTest, ReplacesTheExtensionInTheFileNameOnly) {
  EXPECT_EQ(CompanionIniPath("/a/b.bin"), std::filesystem::path("/a/b.ini"));
  EXPECT_EQ(CompanionIniPath("/x.bin/y.bin/p.bin"), std::filesystem::path("/x.bin/y.bin/p.ini"));
  EXPECT_EQ(CompanionIniPath("/a/p.bin.bin"), std::filesystem::path("/a/p.ini.ini"));
  EXPECT_EQ(CompanionIniPath("/a/p.BIN.bin"), std::filesystem::path("/a/p.ini.ini"));  // any case
}

}  // namespace
}  // namespace qm
