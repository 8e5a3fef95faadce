// The assignment commands: every command id with the fields it writes and its label in English
// and German, the key and macro entries with what their dialogs return, the ids that do nothing,
// the code tables and the last-click guard.
#include "assignment/assignment_commands.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/text_catalogue.h"
#include "config/button_params.h"
#include "macro/macro_store.h"
#include "tests/macro/macro_test_files.h"
#include "tests/support/temp_folder.h"

namespace qm {
namespace {

// Everything a button row holds, read through the record's accessors.
struct ButtonState {
  // One field per value a row can hold; the defaulted == lets EXPECT_EQ compare whole rows.
  int type, dpi, media, office, shortcut, key, macro, mode;
  bool operator==(const ButtonState&) const = default;
};

// Type, DPI action and macro index and mode come straight from their arrays, while media, office,
// shortcut and key come through the accessors. A row whose parameter byte is shared is therefore
// compared by the value the accessor resolves.
ButtonState StateOf(const ProfileSettings& r, int row) {
  return {r.ButtonType[row],          r.ButtonDpiAction[row],     ButtonMediaCodeOf(r, row),
          ButtonOfficeKeyOf(r, row),  ButtonWinShortcutOf(r, row), ButtonKeyOf(r, row),
          r.ButtonMacroIndex[row],    r.ButtonMacroMode[row]};
}

// Lets gtest print a ButtonState field by field when an EXPECT_EQ on rows fails.
std::ostream& operator<<(std::ostream& out, const ButtonState& s) {
  return out << "{type " << s.type << " dpi " << s.dpi << " media " << s.media << " office "
             << s.office << " shortcut " << s.shortcut << " key " << s.key << " macro " << s.macro
             << " mode " << s.mode << "}";
}

// A record as an old file holds it: every byte set, no row 8..11 with a parameter byte of its
// own yet, so a write to a shared byte must first move the dependent row's value.
ProfileSettings Fixture() {
  ProfileSettings record{};
  auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
  // Each byte gets i*7+3 truncated to eight bits: byte 0 holds 3, byte 1 holds 10 and byte 37
  // holds 6. Neighbouring bytes always differ, so a byte copied from its neighbour shows up in the
  // comparisons.
  for (std::size_t i = 0; i < sizeof record; ++i) bytes[i] = std::uint8_t(i * 7 + 3);
  // Only entries 4..7 of the two reserved arrays are cleared after the fill; every other byte
  // keeps the pattern.
  for (int i = 4; i < 8; ++i) {
    record.Reserved106[i] = 0;
    record.Reserved146[i] = 0;
  }
  // Every row starts as Forward, so no row begins as a click button.
  for (auto& type : record.ButtonType) type = kFnForward;
  return record;
}

// Which parameter field a command writes besides the type; kNone means only the type changes.
enum class Param { kNone, kDpi, kMedia, kOffice, kShortcut };

// One menu command. Type and value are what the row must hold afterwards; en and de are the labels
// the command must return, compared exactly, trailing spaces included.
struct CommandRow {
  int id;
  int type;
  Param param;
  int value;
  const char* en;
  const char* de;
};

// clang-format off
const std::vector<CommandRow> kCommands = {
    {2001, 0, Param::kNone, 0, "Click", "Klick"},
    {2002, 1, Param::kNone, 0, "Menu", "Menü"},
    {2003, 2, Param::kNone, 0, "Scroll ", "Scrollen"},
    {2004, 3, Param::kNone, 0, "Forward", "Vorwärts"},
    {2005, 4, Param::kNone, 0, "Back", "Zurück"},
    {2006, 5, Param::kNone, 0, "Double-Click", "Doppelklick"},
    {2007, 15, Param::kNone, 0, "Left Tilt Scroll", "Left Tilt Scroll"},
    {2008, 16, Param::kNone, 0, "Right Tilt Scroll", "Kippscrollen rechts"},
    {2013, 13, Param::kNone, 0, "Deactivated", "Deaktiviert"},
    {2020, 6, Param::kDpi, 1, "DPI +", "DPI +"},
    {2021, 6, Param::kDpi, 2, "DPI -", "DPI -"},
    {2022, 6, Param::kDpi, 3, "DPI Loop", "DPI Schleife"},
    {2030, 9, Param::kShortcut, 0, "My computer", "Arbeitsplatz"},
    {2031, 9, Param::kShortcut, 1, "Web Home", "Web: Startseite"},
    {2032, 9, Param::kShortcut, 2, "Search Computer", "Computer durchsuchen"},
    {2033, 9, Param::kShortcut, 3, "Maximize", "Maximieren"},
    {2034, 9, Param::kShortcut, 4, "Minimize", "Minimieren"},
    {2035, 9, Param::kShortcut, 5, "Show desktop", "Desktop anzeigen"},
    {2036, 9, Param::kShortcut, 6, "Run", "Ausführen"},
    {2050, 7, Param::kMedia, 0x83, "Open Media Player", "Mediaplayer öffnen"},
    {2051, 7, Param::kMedia, 0xB5, "Next Track", "Nächster Titel"},
    {2052, 7, Param::kMedia, 0xB6, "Previous Track", "Vorheriger Titel"},
    {2053, 7, Param::kMedia, 0xB7, "Stop", "Stopp"},
    {2054, 7, Param::kMedia, 0xCD, "Play/Pause", "Play/Pause"},
    {2055, 7, Param::kMedia, 0xE2, "Mute", "Stumm"},
    {2056, 7, Param::kMedia, 0xE9, "Volume Up", "Lautstärke +"},
    {2057, 7, Param::kMedia, 0xEA, "Volume Down", "Lautstärke -"},
    {2060, 8, Param::kOffice, 0x11, "New", "Neu"},
    {2061, 8, Param::kOffice, 0x1B, "Cut", "Ausschneiden"},
    {2062, 8, Param::kOffice, 0x06, "Copy", "Kopieren"},
    {2063, 8, Param::kOffice, 0x19, "Paste", "Einfügen"},
    {2064, 8, Param::kOffice, 0x16, "Save", "Speichern"},
    {2065, 8, Param::kOffice, 0x13, "Print", "Drucken"},
    {2066, 8, Param::kOffice, 0x09, "Find", "Suchen"},
    {2067, 8, Param::kOffice, 0x1C, "Redo", "Wiederherstellen"},
    {2068, 8, Param::kOffice, 0x1D, "Undo", "Rückgängig machen"},
    {2069, 8, Param::kOffice, 0x04, "Select All", "Alles auswählen"},
};
// clang-format on

// Checks that `after` differs from `before` only in the button `row` as `expected` says, and
// that nothing outside the button fields moved.
void ExpectOnlyRowChanged(const ProfileSettings& before, const ProfileSettings& after, int row,
                          const ButtonState& expected) {
  // Every row is compared through StateOf: the chosen row against expected, each other row against
  // its state before the command.
  for (int k = 0; k < kButtonCount; ++k) {
    EXPECT_EQ(StateOf(after, k), k == row ? expected : StateOf(before, k)) << "row " << k;
  }
  const auto* a = reinterpret_cast<const std::uint8_t*>(&before);
  const auto* b = reinterpret_cast<const std::uint8_t*>(&after);
  // Raw bytes are compared only before ButtonType and from MacroSlots to the end. The button
  // fields between are checked through the accessors above, since the Fixture comment expects a
  // write there to move a shared byte.
  const std::size_t first = offsetof(ProfileSettings, ButtonType);
  const std::size_t past = offsetof(ProfileSettings, MacroSlots);
  EXPECT_EQ(std::memcmp(a, b, first), 0) << "bytes before the button fields";
  EXPECT_EQ(std::memcmp(a + past, b + past, sizeof before - past), 0) << "macro slots";
}

// A choice carrying only a command id, as a plain menu entry gives it.
AssignmentChoice Command(int id) {
  AssignmentChoice choice;
  choice.command = id;
  return choice;
}

AssignmentChoice KeyChoice(const std::string& name) {
  AssignmentChoice choice = Command(kCmdAssignKey);
  choice.key_name = name;
  return choice;
}

// The empty name default serves cases that test only index and mode.
AssignmentChoice MacroChoice(int index, int mode, const std::string& name = "") {
  AssignmentChoice choice = Command(kCmdMacro);
  choice.macro_index = index;
  choice.macro_mode = mode;
  choice.macro_name = name;
  return choice;
}

class AssignmentCommands : public ::testing::Test {
 protected:
  // Tests switch the catalogue language; restoring English keeps later tests independent of the
  // order they run in.
  void TearDown() override { BuildCatalogue("EN"); }
};

TEST_F(AssignmentCommands, EveryMenuCommandWritesItsFieldsAndLabelInEnglishAndGerman) {
  for (const char* language : {"EN", "DE"}) {
    BuildCatalogue(language);
    const bool german = std::string(language) == "DE";
    for (int row : {2, 9}) {  // a row with bytes of its own and one that shares them
      for (const CommandRow& c : kCommands) {
        SCOPED_TRACE(std::string(language) + " row " + std::to_string(row) + " id " +
                     std::to_string(c.id));
        // A fresh fixture per command, so what one command wrote cannot mask the next.
        const ProfileSettings before = Fixture();
        ProfileSettings record = before;
        const auto label = ApplyAssignmentCommand(record, row, Command(c.id));
        ASSERT_TRUE(label.has_value());
        EXPECT_EQ(*label, german ? c.de : c.en);

        // Only the type and the one parameter the command writes are overwritten. For 2051 on row
        // 9 that expects type 7 and media 0xB5, with every other field of row 9 as before.
        ButtonState expected = StateOf(before, row);
        expected.type = c.type;
        if (c.param == Param::kDpi) expected.dpi = c.value;
        if (c.param == Param::kMedia) expected.media = c.value;
        if (c.param == Param::kOffice) expected.office = c.value;
        if (c.param == Param::kShortcut) expected.shortcut = c.value;
        ExpectOnlyRowChanged(before, record, row, expected);
      }
    }
  }
}

TEST_F(AssignmentCommands, KeyEntryStoresTheCodeOfTheCapturedName) {
  struct Case {
    const char* language;
    const char* name;
    int code;
    const char* label;
  };
  // Each expected label is the language's catalogue prefix, a hyphen and the captured name, as the
  // English, German and CHS rows show.
  const Case cases[] = {
      {"EN", "Num Enter", 0x58, "Assign Keyboard Key-Num Enter"},
      {"EN", "F5", 0x3E, "Assign Keyboard Key-F5"},
      {"EN", "Right Ctrl", 0xE4, "Assign Keyboard Key-Right Ctrl"},
      {"DE", "Num Enter", 0x58, "Keyboard-Taste zuweisen +-Num Enter"},
      {"CHS", "A", 0x04, "单键-A"},
  };
  // Row 10 is one of rows 8..11 that the Fixture comment says have no parameter byte of their own;
  // row 0 is not.
  for (int row : {0, 10}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.language) + " " + c.name + " row " + std::to_string(row));
      // The catalogue is rebuilt per case because the language changes from case to case.
      BuildCatalogue(c.language);
      const ProfileSettings before = Fixture();
      ProfileSettings record = before;
      const auto label =
          ApplyAssignmentCommand(record, row, KeyChoice(c.name));
      ASSERT_TRUE(label.has_value());
      EXPECT_EQ(*label, c.label);
      ButtonState expected = StateOf(before, row);
      expected.type = kFnKey;
      expected.key = c.code;
      ExpectOnlyRowChanged(before, record, row, expected);
    }
  }
}

TEST_F(AssignmentCommands, KeyEntryWithoutAKnownNameLeavesTheButtonAlone) {
  // Nothing shown, a key without a row, a name in the wrong case, the "no row" marker.
  for (const char* name : {"", "F13", "a", "N/A", "Volume Up"}) {
    const ProfileSettings before = Fixture();
    ProfileSettings record = before;
    // An empty optional means the entry was refused; the memcmp then shows that not even a shared
    // byte moved.
    EXPECT_FALSE(ApplyAssignmentCommand(record, 4, KeyChoice(name)))
        << "'" << name << "'";
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0) << "'" << name << "'";
  }
}

TEST_F(AssignmentCommands, MacroEntryStoresIndexModeAndName) {
  for (const char* language : {"EN", "DE"}) {
    BuildCatalogue(language);
    for (int row : {5, 11}) {
      const ProfileSettings before = Fixture();
      ProfileSettings record = before;
      // This choice writes type kFnMacro, index 2 and mode 1. It returns the catalogue's macro
      // word, a colon and the name, as in Macro:Combo 3.
      const auto label = ApplyAssignmentCommand(
          record, row,
          MacroChoice(2, 1, "Combo 3"));
      ASSERT_TRUE(label.has_value());
      EXPECT_EQ(*label, std::string(language) == "DE" ? "Makro:Combo 3" : "Macro:Combo 3");
      ButtonState expected = StateOf(before, row);
      expected.type = kFnMacro;
      expected.macro = 2;
      expected.mode = 1;
      ExpectOnlyRowChanged(before, record, row, expected);
    }
  }
}

TEST_F(AssignmentCommands, MacroEntryWithoutAUsableChoiceLeavesTheButtonAlone) {
  struct Case {
    int index;
    int mode;
  };
  // No choice, a thirteenth name of a hand-edited list (the mouse has twelve slots), run modes
  // the mouse does not have.
  for (const Case c : {Case{-1, 0}, Case{12, 0}, Case{200, 1}, Case{0, 3}, Case{0, -1}}) {
    const ProfileSettings before = Fixture();
    ProfileSettings record = before;
    // Each case must return an empty optional, and the memcmp below shows the record was not
    // written at all.
    EXPECT_FALSE(ApplyAssignmentCommand(
        record, 1, MacroChoice(c.index, c.mode)))
        << c.index << " " << c.mode;
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
  }
}

TEST_F(AssignmentCommands, IdsWithoutAnEntryAndRowsOutsideTheRecordChangeNothing) {
  BuildCatalogue("EN");
  // Ids just outside each range of kCommands, such as 2023 after DPI Loop at 2022 and 2070 after
  // Select All at 2069, plus ids far from any range.
  for (int id : {0, 1001, 1002, 2000, 2009, 2010, 2014, 2019, 2023, 2029, 2037, 2049, 2058,
                 2059, 2070, 3000, 4000}) {
    const ProfileSettings before = Fixture();
    ProfileSettings record = before;
    EXPECT_FALSE(ApplyAssignmentCommand(record, 3, Command(id))) << id;
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0) << id;
  }
  // Rows -1 and 12 fall outside the record, so even the click command is refused.
  for (int row : {-1, 12}) {
    const ProfileSettings before = Fixture();
    ProfileSettings record = before;
    EXPECT_FALSE(ApplyAssignmentCommand(record, row, Command(kCmdClick)));
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
  }
}

TEST_F(AssignmentCommands, UnknownLanguageGivesEmptyCatalogueLabelsAndEnglishFunctionNames) {
  // The lowercase code is not a language the catalogue knows, so catalogue labels come back empty
  // while the function-name table still gives Copy.
  BuildCatalogue("en");
  ProfileSettings record = Fixture();
  EXPECT_EQ(ApplyAssignmentCommand(record, 0, Command(kCmdForward)), "");
  EXPECT_EQ(ApplyAssignmentCommand(record, 0, Command(2062)), "Copy");
  // Copy still writes its office code, 0x06, as in kCommands.
  EXPECT_EQ(record.ButtonOfficeKey[0], 0x06);
}

TEST(AssignmentTables, MediaAndOfficeCodesWithZeroOutsideTheTables) {
  const int media[] = {0x83, 0xB5, 0xB6, 0xB7, 0xCD, 0xE2, 0xE9, 0xEA};
  const int office[] = {0x11, 0x1B, 0x06, 0x19, 0x16, 0x13, 0x09, 0x1C, 0x1D, 0x04};
  // Index i of each table is the code of the i-th entry of its submenu, matching kCommands from
  // 2050 and 2060 on; MediaUsageOf(1) is 0xB5, Next Track.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(MediaUsageOf(i), media[i]) << i;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(OfficeKeyOf(i), office[i]) << i;
  // Indices below zero or past the end of a table give 0.
  for (int i : {-1, 8, 9, 255}) EXPECT_EQ(MediaUsageOf(i), 0) << i;
  for (int i : {-1, 10, 11, 255}) EXPECT_EQ(OfficeKeyOf(i), 0) << i;
}

TEST(LastClickGuard, RefusesOnlyTheOneButtonLeftWithTheClickFunction) {
  struct Case {
    std::vector<int> click_rows;  // rows of type 0; every other row has "Forward"
    int row;
    bool refused;
  };
  // A row outside the record is never refused, as the last two cases show.
  const Case cases[] = {
      {{0}, 0, true},      // the only click button
      {{0}, 1, false},     // another button may take any function
      {{5}, 5, true},
      {{0, 1}, 0, false},  // two click buttons: either may go
      {{0, 1}, 1, false},
      {{}, 0, false},      // no click button at all: nothing to protect
      {{0}, -1, false},
      {{0}, 12, false},
  };
  for (const Case& c : cases) {
    // Each case builds its record from zeros with all rows Forward, then marks the listed rows as
    // click buttons.
    ProfileSettings record{};
    for (auto& type : record.ButtonType) type = kFnForward;
    for (int r : c.click_rows) record.ButtonType[r] = kFnLeftClick;
    EXPECT_EQ(IsLastClickButton(record, c.row), c.refused) << "row " << c.row;
  }
}

TEST(LastClickGuard, GivingAnotherButtonTheClickFunctionFreesTheFirst) {
  BuildCatalogue("EN");
  ProfileSettings record{};
  for (auto& type : record.ButtonType) type = kFnForward;
  record.ButtonType[0] = kFnLeftClick;
  ASSERT_TRUE(IsLastClickButton(record, 0));
  // Row 1 taking the click function leaves two click rows, so row 0 may now change; the returned
  // optional must hold a label.
  ASSERT_TRUE(ApplyAssignmentCommand(record, 1, Command(kCmdClick)));
  EXPECT_FALSE(IsLastClickButton(record, 0));
}

TEST(MacroChoice, OffersTheStoresNamesUpToTwelve) {
  test::TempFolder folder;
  const auto store = folder / "record.ini";
  // A store file that does not exist yields no names rather than an error.
  EXPECT_TRUE(MacroChoiceNames(store).empty());  // no store file yet

  std::vector<test::StoreMacro> macros;
  // Fourteen macros named M0..M13 are written; only the first twelve come back, in store order.
  for (int i = 0; i < 14; ++i) macros.push_back({"M" + std::to_string(i), "", {}});
  test::WriteText(store, test::StoreText(macros));
  const auto names = MacroChoiceNames(store);
  ASSERT_EQ(names.size(), 12u);
  EXPECT_EQ(names.front(), "M0");
  EXPECT_EQ(names.back(), "M11");
}

}  // namespace
}  // namespace qm
