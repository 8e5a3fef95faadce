/*
 * Finds the assignment menu entry that would give a button its current function, then runs that
 * entry through ApplyAssignmentCommand on a copy of the record. The label therefore comes from the
 * same composition the menu uses, and anything without an entry gives an empty label.
 */
#include "assignment/button_label.h"

#include <optional>

#include "assignment/assignment_commands.h"
#include "assignment/key_names.h"
#include "catalogue/function_names.h"
#include "config/button_params.h"

namespace qm {
namespace {

// The menu entry that gives button `row` the function it has, if any.
std::optional<AssignmentChoice> ChoiceOf(const ProfileSettings& record, int row,
                                         std::span<const std::string> macro_names) {
  // A choice whose command is still 0 after the switch is dropped at the end; that is how the
  // multimedia and office cases report a code found in no table entry.
  AssignmentChoice choice;
  switch (record.ButtonType[row]) {
    case kFnLeftClick: choice.command = kCmdClick; break;
    case kFnRightClick: choice.command = kCmdMenu; break;
    case kFnMiddleClick: choice.command = kCmdScroll; break;
    case kFnForward: choice.command = kCmdForward; break;
    case kFnBack: choice.command = kCmdBack; break;
    case kFnDoubleClick: choice.command = kCmdDoubleClick; break;
    case kFnTiltLeft: choice.command = kCmdLeftTilt; break;
    case kFnTiltRight: choice.command = kCmdRightTilt; break;
    case kFnDisabled: choice.command = kCmdDeactivated; break;
    case kFnDpi: {
      const int action = record.ButtonDpiAction[row];
      // DPI actions map onto consecutive command ids: kDpiUp gives kCmdDpiFirst, the next action
      // the id after it, and so on up to kDpiLoop.
      if (action < kDpiUp || action > kDpiLoop) return std::nullopt;
      choice.command = kCmdDpiFirst + (action - kDpiUp);
      break;
    }
    case kFnWinShortcut: {
      const int index = ButtonWinShortcutOf(record, row);
      if (index >= kShortcutFunctionCount) return std::nullopt;
      choice.command = kCmdShortcutFirst + index;
      break;
    }
    case kFnMultimedia:
      for (int i = 0; i < kMediaFunctionCount; ++i) {
        // Each match overwrites the command, so if a code appears twice the last table entry wins.
        if (MediaUsageOf(i) == ButtonMediaCodeOf(record, row)) choice.command = kCmdMediaFirst + i;
      }
      break;
    case kFnOffice:
      for (int i = 0; i < kOfficeFunctionCount; ++i) {
        if (OfficeKeyOf(i) == ButtonOfficeKeyOf(record, row)) choice.command = kCmdOfficeFirst + i;
      }
      break;
    case kFnKey:
      choice.command = kCmdAssignKey;
      choice.key_name = std::string(KeyNameOf(ButtonKeyOf(record, row)));
      break;
    case kFnMacro:
      choice.command = kCmdMacro;
      choice.macro_index = record.ButtonMacroIndex[row];
      choice.macro_mode = record.ButtonMacroMode[row];
      // At or past the list's size, index and mode are still set but the macro name stays empty.
      if (choice.macro_index < static_cast<int>(macro_names.size())) {
        choice.macro_name = macro_names[static_cast<size_t>(choice.macro_index)];
      }
      break;
    default:
      return std::nullopt;
  }
  if (choice.command == 0) return std::nullopt;
  return choice;
}

}  // namespace

std::string ButtonLabel(const ProfileSettings& record, int row,
                        std::span<const std::string> macro_names) {
  if (row < 0 || row >= kButtonCount) return {};
  const std::optional<AssignmentChoice> choice = ChoiceOf(record, row, macro_names);
  if (!choice) return {};
  // ApplyAssignmentCommand writes into the record it is given, so a copy takes the change and the
  // caller's record is left as it was.
  ProfileSettings scratch = record;
  return ApplyAssignmentCommand(scratch, row, *choice).value_or(std::string());
}

}  // namespace qm
