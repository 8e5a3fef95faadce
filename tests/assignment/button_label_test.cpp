// The label of a button's current function: for every menu entry, the label the menu wrote when
// the entry was chosen is the label the record's fields give back, in English and German; fields
// no menu entry writes give no label.
#include "assignment/button_label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assignment/assignment_commands.h"
#include "assignment/key_names.h"
#include "catalogue/function_names.h"
#include "catalogue/text_catalogue.h"
#include "config/button_params.h"

namespace qm {
namespace {

class ButtonLabelTest : public ::testing::Test {
 protected:
  void TearDown() override { BuildCatalogue("EN"); }
};

AssignmentChoice Entry(int command) {
  AssignmentChoice choice;
  choice.command = command;
  return choice;
}

// Every entry of the menus, with a key and a macro as their dialogs return them.
std::vector<AssignmentChoice> EveryEntry() {
  std::vector<AssignmentChoice> entries;
  for (int id : {kCmdClick, kCmdMenu, kCmdScroll, kCmdForward, kCmdBack, kCmdDoubleClick,
                 kCmdLeftTilt, kCmdRightTilt, kCmdDeactivated}) {
    entries.push_back(Entry(id));
  }
  for (int i = 0; i < 3; ++i) entries.push_back(Entry(kCmdDpiFirst + i));
  for (int i = 0; i < kShortcutFunctionCount; ++i) entries.push_back(Entry(kCmdShortcutFirst + i));
  for (int i = 0; i < kMediaFunctionCount; ++i) entries.push_back(Entry(kCmdMediaFirst + i));
  for (int i = 0; i < kOfficeFunctionCount; ++i) entries.push_back(Entry(kCmdOfficeFirst + i));
  for (const KeyName& key : KeyNameTable()) {
    AssignmentChoice choice = Entry(kCmdAssignKey);
    choice.key_name = std::string(key.name);
    entries.push_back(choice);
  }
  AssignmentChoice macro = Entry(kCmdMacro);
  macro.macro_index = 1;
  macro.macro_mode = 2;
  macro.macro_name = "Combo";
  entries.push_back(macro);
  return entries;
}

TEST_F(ButtonLabelTest, TheLabelOfEveryMenuEntryComesBackFromTheRecord) {
  const std::vector<std::string> macros{"Burst", "Combo"};
  for (const char* language : {"EN", "DE"}) {
    BuildCatalogue(language);
    for (int row : {0, 9}) {
      for (const AssignmentChoice& entry : EveryEntry()) {
        ProfileSettings record{};
        ResetSettings(record);
        const std::optional<std::string> written = ApplyAssignmentCommand(record, row, entry);
        ASSERT_TRUE(written.has_value()) << entry.command;
        EXPECT_EQ(ButtonLabel(record, row, macros), *written)
            << language << " row " << row << " command " << entry.command << " " << entry.key_name;
      }
    }
  }
}

TEST_F(ButtonLabelTest, FieldsNoEntryWritesGiveNoLabel) {
  ProfileSettings record{};
  ResetSettings(record);
  const std::vector<std::string> macros{"Burst"};
  record.ButtonType[3] = kFnUnused12;
  record.ButtonType[4] = kFnDpi;
  record.ButtonDpiAction[4] = 0;
  record.ButtonType[5] = kFnMultimedia;
  SetButtonMediaCode(record, 5, 0x01);
  record.ButtonType[6] = kFnKey;
  SetButtonKey(record, 6, 0);
  record.ButtonType[7] = kFnMacro;
  record.ButtonMacroIndex[7] = 0;
  record.ButtonMacroMode[7] = 7;
  for (int row : {3, 4, 5, 6, 7, -1, kButtonCount}) {
    EXPECT_EQ(ButtonLabel(record, row, macros), "") << row;
  }
  // A macro the store does not name keeps its place in the label.
  record.ButtonMacroIndex[7] = 4;
  record.ButtonMacroMode[7] = 0;
  EXPECT_EQ(ButtonLabel(record, 7, macros), CatalogueText(kSlotMacro) + ":");
}

}  // namespace
}  // namespace qm
