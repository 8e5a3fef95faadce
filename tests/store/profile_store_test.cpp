/*
 * Tests ProfileStore against a folder of installed profile files: which numbered config and str
 * files the current profile resolves to through the str.ini list, how unusable settings, label,
 * list or macro files fall back to defaults, and how each fallback is reported through
 * LoadProblems, FieldsReset or trace lines. Loads fill the shared record_ and saves write it, so
 * tests set record_ before saving and compare it after loading. Saves are checked to write whole
 * files, leave no stray files, and create nothing for a missing profile. LeadingInteger, the
 * integer parse the list count relies on, is tested alongside.
 */
#include "store/profile_store.h"

#include <gtest/gtest.h>

#include "base/trace.h"
#include "config/settings_ranges.h"
#include "ini/private_profile.h"
#include "store_fixture.h"

namespace qm {
namespace {

using test::SameRecord;

// What the labels read as when the catalogue's language has no section: every one of the
// kButtonCount entries empty.
const std::array<std::string, kButtonCount> kNoLabels{};

// A macro library with one macro: A down, 120 ms, A up -> slot bytes 00 01 0C 04 85 04.
constexpr char kOneMacro[] =
    "[MacroName]\nMacroCount=1\n0=Macro_1\n"
    "[Macro_1]\nDelayTimeSelStatus=1\nMacroLoopTimes=1\nItemCount=3\n"
    "Item0=A   Dn\nItem1=120 ms\nItem2=A   Up\n";

class ProfileStoreTest : public test::StoreFolderTest {
 protected:
  // A patterned record that a load keeps as it is: the pattern with out-of-range fields reset.
  static ProfileSettings Loadable(uint8_t fill) {
    // Filled(fill) can put fields out of range, which a load would reset, so the pattern is
    // normalised first to let a load compare equal to it.
    ProfileSettings record = Filled(fill);
    NormaliseSettings(record);
    return record;
  }

  // What a load that cannot use its file leaves: config.bin with the reset values over it.
  static ProfileSettings InstalledDefaults(uint8_t device_slot) {
    // DeviceSlot is not reset: a load that cannot use its file keeps the value the record already
    // had, e.g. 0xAA after record_ = Filled(0xAA).
    ProfileSettings record = Defaults();
    record.DeviceSlot = device_slot;
    return record;
  }

  // The store reads into and writes from this record, so a test changes record_ and then sees the
  // saved file follow it.
  ProfileSettings record_ = Filled(0xAA);
  ProfileStore store_{record_};

  void WriteList(const std::string& current, const std::string& count,
                 const std::vector<std::string>& names) {
    // Written as raw text so ItemCount can be any string, independent of how many names follow it.
    std::string text = "[Profile]\nCurProfileName=" + current + "\nItemCount=" + count + "\n";
    for (size_t i = 0; i < names.size(); ++i) text += "Item" + std::to_string(i) + "=" + names[i] + "\n";
    WriteText(File("str.ini"), text);
  }
};

TEST_F(ProfileStoreTest, InstalledFilesLoadProfileOneWithItsLanguageAndLabels) {
  store_.LoadCurrentProfile();
  EXPECT_EQ(store_.CurrentProfileIndex(), 0);
  EXPECT_EQ(store_.SettingsFilePath(), File("config0.bin"));
  EXPECT_EQ(store_.ProfileIniPath(), File("str0.ini"));
  EXPECT_EQ(store_.MacroLibraryPath(), File("record.ini"));
  EXPECT_EQ(store_.ProfileListPath(), File("str.ini"));
  // The installed folder is read as a first run.
  EXPECT_EQ(store_.FirstRunFlag(), 1);
  EXPECT_TRUE(SameRecord(record_, Defaults()));

  store_.ReadLanguageCode();
  EXPECT_EQ(store_.LanguageCode(), "EN");
  store_.ReadProfileIni(store_.ProfileIniPath());
  // The third label keeps its trailing blank as stored.
  const std::array<std::string, 12> labels = {"Click", "Menu", "Scroll ", "DPI -", "DPI +",
      "Left Tilt Scroll", "Right Tilt Scroll", "Deactivated", "Deactivated", "Deactivated",
      "Deactivated", "Deactivated"};
  EXPECT_EQ(store_.AssignmentLabels(), labels);
}

TEST_F(ProfileStoreTest, WithoutAUsableListTheFirstProfileLoads) {
  std::filesystem::remove(File("str.ini"));
  WriteText(File("record.ini"), kOneMacro);
  // Index 3 is set beforehand so that the 0 read afterwards shows the load replaced it.
  store_.SetCurrentProfileIndex(3);
  store_.LoadCurrentProfile();
  EXPECT_EQ(store_.CurrentProfileIndex(), 0);
  EXPECT_EQ(store_.SettingsFilePath(), File("config0.bin"));
  EXPECT_EQ(store_.ProfileIniPath(), File("str0.ini"));
  EXPECT_EQ(record_.StageDpi[6], 216);        // the stored profile, not zeros
  EXPECT_EQ(record_.MacroSlots[0][2], 0x0C);  // macros compiled as usual
  // The missing list is reported as a problem even though the profile itself loads.
  EXPECT_EQ(store_.LoadProblems(), std::vector<std::filesystem::path>{File("str.ini")});

  store_.ReadLanguageCode();
  store_.ReadProfileIni(store_.ProfileIniPath());
  EXPECT_EQ(store_.LanguageCode(), "EN");
  EXPECT_EQ(store_.AssignmentLabels()[0], "Click");
}

// The count is parsed by its leading integer, so "3x" reads as 3 and " 6" as 6 once the blank is
// skipped; both reach "Mine" at index 2, while 0, 7, empty, non-numeric and negative counts leave
// the list unusable.
TEST_F(ProfileStoreTest, ItemCountRules) {
  struct Case { std::string count; int index; } cases[] = {
      {"7", 0}, {"0", 0}, {"", 0}, {"abc", 0}, {"-2", 0},  // unusable lists: the first profile
      {"1", 0}, {"3x", 2}, {" 6", 2},
  };
  const ProfileSettings marker = Loadable(0x11);
  for (const Case& c : cases) {
    WriteList("Mine", c.count, {"A", "B", "Mine", "C", "D", "E"});
    // With a count of 1, "Mine" is the only entry, so it is found at index 0.
    if (c.count == "1") WriteList("Mine", "1", {"Mine"});
    // Both candidate files hold the marker, so the record matches whichever is loaded and only the
    // path tells them apart.
    WriteBytes(File("config0.bin"), SettingsFileBytes(marker));
    WriteBytes(File("config2.bin"), SettingsFileBytes(marker));
    record_ = Filled(0xAA);
    // Index 4 points at neither candidate file, so a result of 0 or 2 can only come from the load.
    store_.SetCurrentProfileIndex(4);
    store_.LoadCurrentProfile();
    EXPECT_EQ(store_.CurrentProfileIndex(), c.index) << "count " << c.count;
    EXPECT_EQ(store_.SettingsFilePath(), File("config" + std::to_string(c.index) + ".bin"));
    EXPECT_TRUE(SameRecord(record_, marker)) << "count " << c.count;
  }
}

TEST_F(ProfileStoreTest, UnreadableLabelFilesGiveTheDefaultLabels) {
  std::string utf16be_without_mark;
  // Every character is preceded by a zero byte, which is how UTF-16BE stores ASCII text, and no
  // byte-order mark leads the file.
  for (char c : std::string("[Setting-EN]\nItem1=Mine\n")) utf16be_without_mark += std::string{'\0', c};
  // The length is given explicitly so the embedded zero byte and the text after it are kept.
  const std::vector<std::string> unreadable = {utf16be_without_mark, std::string("\x01\x02\xff\x00garbage", 12)};
  store_.LoadCurrentProfile();
  for (const std::string& content : unreadable) {
    WriteText(File("str0.ini"), content);
    // Cleared for each content so that only this read's problem is in the list.
    store_.ClearLoadProblems();
    TraceCapture trace;
    store_.ReadProfileIni(File("str0.ini"));
    EXPECT_EQ(store_.AssignmentLabels()[0], "Click");
    EXPECT_EQ(store_.AssignmentLabels()[2], "Scroll ");  // the trailing blank survives
    EXPECT_EQ(store_.LoadProblems(), std::vector<std::filesystem::path>{File("str0.ini")});
    EXPECT_TRUE(trace.Contains("Label file unreadable, default labels used: "));
  }
}

TEST_F(ProfileStoreTest, AnUnknownLanguageCodeFallsBackToEnglish) {
  // The code must match exactly: lowercase, a trailing blank, an empty value or an unlisted
  // language all give "EN".
  for (const char* code : {"", "en", "EN ", "FR"}) {
    WritePrivateProfileString("Skins", "Lan", code, File("str0.ini"));
    store_.LoadProfileSlot(0);  // its ini: str0.ini
    store_.ReadLanguageCode();
    EXPECT_EQ(store_.LanguageCode(), "EN") << code;
  }
}

// The load finds the current profile by the list page's rule, so both agree on which entry it is.
TEST_F(ProfileStoreTest, TheCurrentProfileIsTheFirstWholeNameMatch) {
  struct Case {
    std::string current;
    std::vector<std::string> names;
    int index;
  } cases[] = {
      {"Game", {"Game", "x", "game", "Game", "Game 2", "y"}, 0},
      {"game", {"GAME 2", "x", "Game", "game", "y", "z"}, 3},  // exact before any case
      {"GAME", {"Game 2", "x", "game", "Game", "y", "z"}, 2},
      {"Game", {"Game 2", "x", "y", "z", "v", "w"}, 5},        // a prefix is no match
      {"Nobody", {"a", "b", "c", "d", "e", "f"}, 5},           // no match keeps the index
  };
  for (const Case& c : cases) {
    WriteList(c.current, "6", c.names);
    // Index 5 is set before each load so the unmatched case can show that it is kept.
    store_.SetCurrentProfileIndex(5);
    store_.LoadCurrentProfile();
    EXPECT_EQ(store_.CurrentProfileIndex(), c.index) << c.current;
    EXPECT_EQ(store_.SettingsFilePath(), File("config" + std::to_string(c.index) + ".bin"));
  }
}

TEST_F(ProfileStoreTest, SettingsFilesOfTheWrongSizeGiveTheInstalledDefaults) {
  // Empty, short and long files, including 1790 bytes, the struct size the save trace names, are
  // all rejected whole.
  for (size_t size : {size_t{0}, size_t{100}, size_t{1790}, size_t{1792}, size_t{4000}}) {
    WriteBytes(File("config0.bin"), std::vector<uint8_t>(size, 0x55));
    record_ = Filled(0xAA);
    store_.ClearLoadProblems();
    store_.LoadCurrentProfile();
    // record_ was filled with 0xAA just before, so 0xAA is the DeviceSlot that survives the
    // rejected file.
    EXPECT_TRUE(SameRecord(record_, InstalledDefaults(0xAA))) << size;
    EXPECT_EQ(store_.LoadProblems(), std::vector<std::filesystem::path>{File("config0.bin")}) << size;
  }
}

TEST_F(ProfileStoreTest, OutOfRangeFieldsAreResetOnLoadWithATraceEach) {
  ProfileSettings stored = Defaults();
  stored.ReportRate = 0;
  stored.SensitivityY = 40;
  stored.StageDpi[2] = 0;
  WriteBytes(File("config0.bin"), SettingsFileBytes(stored));
  TraceCapture trace;
  // The file has the right size and reads, so the three bad fields are reset one by one with a
  // trace line each, and the file is not listed as a problem.
  store_.LoadCurrentProfile();
  EXPECT_TRUE(SameRecord(record_, Defaults()));
  EXPECT_TRUE(trace.Contains("Settings field out of range, reset: ReportRate\n"));
  EXPECT_TRUE(trace.Contains("Settings field out of range, reset: StageDpi[2]\n"));
  EXPECT_TRUE(trace.Contains("Settings field out of range, reset: SensitivityY\n"));
  EXPECT_TRUE(store_.LoadProblems().empty());
}

TEST_F(ProfileStoreTest, MissingSettingsFileGivesTheDefaultsAndStillCompilesMacros) {
  std::filesystem::remove(File("config0.bin"));
  WriteText(File("record.ini"), kOneMacro);
  TraceCapture trace;
  store_.LoadCurrentProfile();
  EXPECT_EQ(trace.Lines().at(0), "Config file is not exist.\n");
  // The six bytes compiled from kOneMacro, then a zero byte showing that nothing follows them in
  // the slot.
  const uint8_t slot0[] = {0x00, 0x01, 0x0C, 0x04, 0x85, 0x04, 0x00};
  EXPECT_EQ(std::memcmp(record_.MacroSlots[0], slot0, sizeof slot0), 0);
  EXPECT_EQ(record_.ReportRate, 2);
  EXPECT_EQ(record_.ButtonType[11], kFnDisabled);
  EXPECT_EQ(store_.LoadProblems(), std::vector<std::filesystem::path>{File("config0.bin")});
}

TEST_F(ProfileStoreTest, LoadProfileSlotTakesTheMacrosFromTheFile) {
  WriteText(File("record.ini"), kOneMacro);
  ProfileSettings stored = Loadable(0x22);
  WriteBytes(File("config2.bin"), SettingsFileBytes(stored, 1));
  store_.SetCurrentProfileIndex(1);
  // The slot's files are read without changing the current index, which stays 1, though the label
  // path moves to str2.ini.
  store_.LoadProfileSlot(2);
  EXPECT_TRUE(SameRecord(record_, stored));
  EXPECT_EQ(store_.CurrentProfileIndex(), 1);
  EXPECT_EQ(store_.ProfileIniPath(), File("str2.ini"));

  TraceCapture trace;
  std::filesystem::remove(File("config5.bin"));
  store_.LoadProfileSlot(5);
  EXPECT_EQ(trace.Lines().at(0), "Config file is not exist.");
  // A missing slot file gives the defaults with DeviceSlot carried over from the record that was
  // loaded before.
  EXPECT_TRUE(SameRecord(record_, InstalledDefaults(stored.DeviceSlot)));
}

TEST_F(ProfileStoreTest, FactoryDefaultsReadConfigBinAndPointTheLabelsAtTheList) {
  ProfileSettings factory = Loadable(0x33);
  WriteBytes(File("config.bin"), SettingsFileBytes(factory));
  store_.SetCurrentProfileIndex(4);
  // The settings come from config.bin, the label path points at the list file str.ini, and the
  // current index stays 4.
  store_.LoadFactoryDefaults();
  EXPECT_TRUE(SameRecord(record_, factory));
  EXPECT_EQ(store_.CurrentProfileIndex(), 4);
  EXPECT_EQ(store_.SettingsFilePath(), File("config.bin"));
  EXPECT_EQ(store_.ProfileIniPath(), File("str.ini"));
}

TEST_F(ProfileStoreTest, SaveWritesTheWholeFileAtomically) {
  record_ = Defaults();
  record_.StageDpi[0] = 99;
  store_.SetCurrentProfileIndex(2);
  TraceCapture trace;
  ASSERT_TRUE(store_.SaveCurrentProfile());
  std::vector<uint8_t> bytes = ReadBytes(File("config2.bin"));
  EXPECT_EQ(bytes, SettingsFileBytes(record_, 1));
  // Exactly one trace line is written for a successful save.
  EXPECT_EQ(trace.Lines(), std::vector<std::string>{"Data num:1 BYTE -1790 BYTE\n Struct size:1790 BYTE"});
  EXPECT_EQ(store_.SettingsFilePath(), File("config2.bin"));
  EXPECT_EQ(store_.ProfileIniPath(), File("str2.ini"));
  // No temporary or leftover file remains next to the saved one.
  EXPECT_TRUE(StrayFiles().empty());
}

TEST_F(ProfileStoreTest, SavingAMissingProfileCreatesNothing) {
  std::filesystem::remove(File("config3.bin"));
  store_.SetCurrentProfileIndex(3);
  TraceCapture trace;
  EXPECT_FALSE(store_.SaveCurrentProfile());
  // The save refuses to create a settings file that was not there before.
  EXPECT_FALSE(std::filesystem::exists(File("config3.bin")));
  EXPECT_EQ(trace.Lines(), std::vector<std::string>{"Config file is not exist.\n"});
  EXPECT_TRUE(StrayFiles().empty());
}

TEST_F(ProfileStoreTest, LabelsGoToTheLanguageSectionOnly) {
  const std::string before_de = GetPrivateProfileString("Setting-DE", "Item1", "", File("str1.ini"));
  store_.SetAssignmentLabel(0, "Mute");
  // Labels are zero-based while the keys are one-based: label 0 is Item1 and label 11 is Item12.
  store_.SetAssignmentLabel(11, "Assign Keyboard Key-Num Enter");
  ASSERT_TRUE(store_.WriteAssignmentLabels(File("str1.ini")));
  EXPECT_EQ(GetPrivateProfileString("Setting-EN", "Item1", "", File("str1.ini")), "Mute");
  EXPECT_EQ(GetPrivateProfileString("Setting-EN", "Item12", "", File("str1.ini")),
            "Assign Keyboard Key-Num Enter");
  EXPECT_EQ(GetPrivateProfileString("Setting-DE", "Item1", "", File("str1.ini")), before_de);
  // The Lan key stays EN throughout.
  EXPECT_EQ(GetPrivateProfileString("Skins", "Lan", "", File("str1.ini")), "EN");

  // The label section follows the language of the built catalogue, not the file's Lan key: after
  // building the DE catalogue the same file reads from Setting-DE.
  BuildCatalogue("DE");
  store_.ReadProfileIni(File("str1.ini"));
  EXPECT_EQ(store_.AssignmentLabels()[0], "Klick");  // German labels live in their own section
  store_.SetAssignmentLabel(0, "Stumm");
  ASSERT_TRUE(store_.WriteAssignmentLabels(File("str1.ini")));
  EXPECT_EQ(GetPrivateProfileString("Setting-EN", "Item1", "", File("str1.ini")), "Mute");
  EXPECT_EQ(GetPrivateProfileString("Setting-DE", "Item1", "", File("str1.ini")), "Stumm");

  BuildCatalogue("CHS");
  store_.ReadProfileIni(File("str1.ini"));
  EXPECT_EQ(store_.AssignmentLabels()[0], "左键");
}

TEST_F(ProfileStoreTest, UnknownLanguageReadsEmptyLabelsAndWritesNothing) {
  // "en" in lowercase matches no language section, so reads give kNoLabels and the write fails
  // without changing a byte.
  BuildCatalogue("en");
  const std::string before = ReadText(File("str1.ini"));
  store_.ReadProfileIni(File("str1.ini"));
  EXPECT_EQ(store_.AssignmentLabels(), kNoLabels);
  for (int row = 0; row < kButtonCount; ++row) store_.SetAssignmentLabel(row, "x");
  EXPECT_FALSE(store_.WriteAssignmentLabels(File("str1.ini")));
  EXPECT_EQ(ReadText(File("str1.ini")), before);
}

TEST_F(ProfileStoreTest, ProfileIniValuesBesideTheLabels) {
  WriteText(File("str4.ini"),
            "[Skins]\nLan=DE\nRColor=12\nGColor=34\nBColor=56\nPath=skin\n"
            "[Point]\nSensitivityX_Y=1\nSensitivityY_Y=2\nSensitivity_Y=3\nMouseSpeed_Y=4\n"
            "[Setting-EN]\nItem1=One\nItem12=Twelve\n");
  store_.LoadProfileSlot(4);  // its ini: str4.ini
  store_.ReadLanguageCode();
  // With no argument the labels come from ProfileIniPath, which LoadProfileSlot(4) set to
  // str4.ini; Item2 is absent and reads empty.
  store_.ReadProfileIni();
  EXPECT_EQ(store_.LanguageCode(), "DE");
  EXPECT_EQ(store_.AssignmentLabels()[0], "One");
  EXPECT_EQ(store_.AssignmentLabels()[1], "");
  EXPECT_EQ(store_.AssignmentLabels()[11], "Twelve");
  const ProfileIniValues& values = store_.IniValues();
  // The values are concatenated so one comparison checks each of them in order.
  EXPECT_EQ(values.RColor + values.GColor + values.BColor + values.SkinPath, "123456skin");
  EXPECT_EQ(values.SensitivityXY + values.SensitivityYY + values.SensitivityY + values.MouseSpeedY, "1234");
}

TEST(LeadingIntegerTest, ParsesLikeTheCRuntime) {
  struct Case { const char* text; long value; } cases[] = {
      {"", 0}, {"abc", 0}, {"7", 7}, {"12ab", 12}, {"  -3", -3}, {"+4", 4}, {"-", 0},
      {"99999999999999999999999", LONG_MAX}};
  for (const Case& c : cases) EXPECT_EQ(LeadingInteger(c.text), c.value) << c.text;
}

// A damaged file: the user is told, a copy is kept as "<name>.damaged" (the first one stays),
// and the next save writes a clean file in its place, never onto the damage.
TEST_F(ProfileStoreTest, DamagedFilesAreToldKeptAndReplacedWhole) {
  std::string utf16be_without_mark;
  for (char c : std::string("[Setting-EN]\nItem1=Mine\n")) utf16be_without_mark += std::string{'\0', c};
  struct Case {
    const char* name;
    std::string file;
    std::vector<uint8_t> bytes;
    // Only settings files of the right size can fail field by field; the others cannot be read at
    // all.
    bool unreadable;      // joins LoadProblems (else its fields are named as reset)
  } cases[] = {
      {"labels of random bytes", "str0.ini", {0x01, 0x02, 0xFF, 0x00, 'g', 'a', 'r', 0x7F}, true},
      {"labels in UTF-16BE without a mark", "str0.ini",
       std::vector<uint8_t>(utf16be_without_mark.begin(), utf16be_without_mark.end()), true},
      {"settings cut short", "config0.bin", std::vector<uint8_t>(900, 0x01), true},
      {"settings of zeros", "config0.bin", std::vector<uint8_t>(kSettingsFileSize, 0x00), false},
      {"settings of 0xFF", "config0.bin", std::vector<uint8_t>(kSettingsFileSize, 0xFF), false},
      {"macro store of random bytes", "record.ini", {0x00, 0x01, 0xFE, 'M', 0x00}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's folder is rebuilt for each case, so one case's damage and its .damaged copy do
    // not reach the next.
    TearDown();
    SetUp();
    store_.ClearLoadProblems();
    WriteBytes(File(c.file), c.bytes);
    store_.LoadCurrentProfile();
    store_.ReadLanguageCode();
    store_.ReadProfileIni();
    if (c.unreadable) {
      EXPECT_EQ(store_.LoadProblems(), std::vector<std::filesystem::path>{File(c.file)});
    } else {
      ASSERT_EQ(store_.FieldsReset().size(), 1u);
      EXPECT_EQ(store_.FieldsReset()[0].file, File(c.file));
      EXPECT_FALSE(store_.FieldsReset()[0].fields.empty());
    }
    // The copy holds the damaged bytes exactly as they were before the load touched the file.
    EXPECT_EQ(ReadBytes(File(c.file + ".damaged")), c.bytes);
    // A later damage of the same file never replaces the first copy.
    WriteBytes(File(c.file), std::vector<uint8_t>(5, 0x02));
    store_.LoadCurrentProfile();
    store_.ReadProfileIni();
    EXPECT_EQ(ReadBytes(File(c.file + ".damaged")), c.bytes);
    // The first damage is put back so the save below has to replace a damaged file, not a clean
    // one.
    WriteBytes(File(c.file), c.bytes);
    // The test ends here for the macro store, whose file this store does not save.
    if (c.file == "record.ini") continue;  // the macro manager writes the store anew

    // One save writes both config0.bin and str0.ini.
    ASSERT_TRUE(store_.SaveProfileFiles()) << store_.LastSaveError();
    EXPECT_EQ(ReadBytes(File("config0.bin")), SettingsFileBytes(record_, 1));
    // The labels file is plain text again, holding the language code and the default labels.
    EXPECT_EQ(CheckIniFile(File("str0.ini")), IniFileState::kText);
    EXPECT_EQ(GetPrivateProfileString("Skins", "Lan", "", File("str0.ini")), "EN");
    EXPECT_EQ(GetPrivateProfileString("Setting-EN", "Item1", "", File("str0.ini")), "Click");
    // The save leaves the kept copy in place.
    EXPECT_EQ(ReadBytes(File(c.file + ".damaged")), c.bytes);
  }
}

// Both profile files are replaced together or not at all.
TEST_F(ProfileStoreTest, ALabelsFileThatCannotBeWrittenKeepsTheSettingsFileOldToo) {
  store_.LoadCurrentProfile();
  store_.ReadLanguageCode();
  store_.ReadProfileIni();
  const auto settings = ReadBytes(File("config0.bin"));
  record_.StageDpi[0] = 77;
  // A folder where the labels file should be: no write can replace it.
  std::filesystem::remove(File("str0.ini"));
  // A directory in place of the labels file makes writing the labels fail while config0.bin stays
  // writable.
  std::filesystem::create_directory(File("str0.ini"));
  EXPECT_FALSE(store_.SaveProfileFiles());
  // The error names the file that could not be written.
  EXPECT_NE(store_.LastSaveError().find("str0.ini: "), std::string::npos) << store_.LastSaveError();
  // The changed StageDpi[0] did not reach config0.bin, because the labels file failed to save.
  EXPECT_EQ(ReadBytes(File("config0.bin")), settings);
  EXPECT_TRUE(StrayFiles().empty());
}

}  // namespace
}  // namespace qm
