/*
 * Turns a chosen assignment menu entry into fields of one button in the settings record, plus that
 * row's label text. ApplyAssignmentCommand first looks the id up in the table of parameterless
 * commands. It then tests the contiguous id blocks (DPI, shortcuts, multimedia, office), where the
 * offset in the block serves as both the name index and the parameter index. Key and macro choices
 * come last and are validated before any field is written. Every rejected input leaves the record
 * untouched.
 */
#include "assignment/assignment_commands.h"

#include <algorithm>
#include <array>

#include "assignment/key_names.h"
#include "catalogue/function_names.h"
#include "catalogue/text_catalogue.h"
#include "config/button_params.h"
#include "macro/macro_store.h"

namespace qm {
namespace {

// Entry i pairs with name i of MediaNames, because ApplyAssignmentCommand uses the same offset for
// both; the two lists must stay in the same order.
constexpr std::array<std::uint8_t, kMediaFunctionCount> kMediaUsages = {0x83, 0xB5, 0xB6, 0xB7,
                                                                       0xCD, 0xE2, 0xE9, 0xEA};
// Ordered like OfficeNames, for the same reason as the multimedia table.
constexpr std::array<std::uint8_t, kOfficeFunctionCount> kOfficeKeys = {
    0x11, 0x1B, 0x06, 0x19, 0x16, 0x13, 0x09, 0x1C, 0x1D, 0x04};

// The entries without a parameter: command, function and label slot.
struct PlainCommand {
  int command;
  std::uint8_t function;
  int slot;
};
// Searched linearly by command id; a match sets only ButtonType, and the slot supplies the label.
constexpr PlainCommand kPlainCommands[] = {
    {kCmdClick, kFnLeftClick, kSlotClick},
    {kCmdMenu, kFnRightClick, kSlotMenu},
    {kCmdScroll, kFnMiddleClick, kSlotScroll},
    {kCmdForward, kFnForward, kSlotForward},
    {kCmdBack, kFnBack, kSlotBack},
    {kCmdDoubleClick, kFnDoubleClick, kSlotDoubleClick},
    {kCmdLeftTilt, kFnTiltLeft, kSlotLeftTilt},
    {kCmdRightTilt, kFnTiltRight, kSlotRightTilt},
    {kCmdDeactivated, kFnDisabled, kSlotDeactivated},
};

// Half-open range: InBlock(2057, 2050, 8) is true, InBlock(2058, 2050, 8) is false.
bool InBlock(int command, int first, int count) {
  return command >= first && command < first + count;
}

}  // namespace

std::uint8_t MediaUsageOf(int index) {
  return index >= 0 && index < kMediaFunctionCount ? kMediaUsages[size_t(index)] : 0;
}

std::uint8_t OfficeKeyOf(int index) {
  return index >= 0 && index < kOfficeFunctionCount ? kOfficeKeys[size_t(index)] : 0;
}

bool IsLastClickButton(const ProfileSettings& record, int row) {
  // With click on buttons 0 and 3 the count is 2, so neither is the last; with click only on
  // button 0, row 0 gives true.
  if (row < 0 || row >= kButtonCount || record.ButtonType[row] != kFnLeftClick) return false;
  return std::count(std::begin(record.ButtonType), std::end(record.ButtonType), kFnLeftClick) == 1;
}

std::optional<std::string> ApplyAssignmentCommand(ProfileSettings& record, int row,
                                                  const AssignmentChoice& choice) {
  // Checked first, so an out-of-range row never indexes the record's arrays.
  if (row < 0 || row >= kButtonCount) return std::nullopt;
  const int id = choice.command;
  const std::string& language = CatalogueLanguage();

  for (const PlainCommand& plain : kPlainCommands) {
    if (plain.command != id) continue;
    record.ButtonType[row] = plain.function;
    return CatalogueText(plain.slot);
  }
  // Id 2021 gives i = 1, so the action is kDpiUp + 1 and the label slot is kSlotDpiUp + 1; the
  // three actions and the three slots are taken as consecutive.
  if (InBlock(id, kCmdDpiFirst, 3)) {
    const int i = id - kCmdDpiFirst;
    record.ButtonType[row] = kFnDpi;
    record.ButtonDpiAction[row] = static_cast<std::uint8_t>(kDpiUp + i);
    return CatalogueText(kSlotDpiUp + i);
  }
  // Id 2032 stores shortcut 2 and labels the row with name 2 of the catalogue language.
  if (InBlock(id, kCmdShortcutFirst, kShortcutFunctionCount)) {
    const int i = id - kCmdShortcutFirst;
    record.ButtonType[row] = kFnWinShortcut;
    SetButtonWinShortcut(record, row, static_cast<std::uint8_t>(i));
    return std::string(ShortcutNames(language)[size_t(i)]);
  }
  if (InBlock(id, kCmdMediaFirst, kMediaFunctionCount)) {
    const int i = id - kCmdMediaFirst;
    record.ButtonType[row] = kFnMultimedia;
    SetButtonMediaCode(record, row, MediaUsageOf(i));
    return std::string(MediaNames(language)[size_t(i)]);
  }
  if (InBlock(id, kCmdOfficeFirst, kOfficeFunctionCount)) {
    const int i = id - kCmdOfficeFirst;
    record.ButtonType[row] = kFnOffice;
    SetButtonOfficeKey(record, row, OfficeKeyOf(i));
    return std::string(OfficeNames(language)[size_t(i)]);
  }
  if (id == kCmdAssignKey) {
    // A name the table does not hold would make a key button that sends nothing.
    const std::uint8_t code = KeyCodeOf(choice.key_name);
    // Rejected before ButtonType changes, so an unknown or empty key name leaves the button as it
    // was.
    if (code == 0) return std::nullopt;
    record.ButtonType[row] = kFnKey;
    SetButtonKey(record, row, code);
    // The label is the catalogue's key text, a hyphen, then the captured name.
    return CatalogueText(kSlotAssignKey) + "-" + choice.key_name;
  }
  if (id == kCmdMacro) {
    // Both checks come before the first write, so a bad index or mode changes nothing.
    if (choice.macro_index < 0 || choice.macro_index >= kMacroSlotCount) return std::nullopt;
    if (choice.macro_mode < 0 || choice.macro_mode >= kMacroModeCount) return std::nullopt;
    record.ButtonType[row] = kFnMacro;
    record.ButtonMacroIndex[row] = static_cast<std::uint8_t>(choice.macro_index);
    record.ButtonMacroMode[row] = static_cast<std::uint8_t>(choice.macro_mode);
    // The label takes macro_name as given; it is not checked against the store.
    return CatalogueText(kSlotMacro) + ":" + choice.macro_name;
  }
  return std::nullopt;
}

std::vector<std::string> MacroChoiceNames(const std::filesystem::path& store) {
  std::vector<std::string> names = ReadMacroNames(store);
  // A longer list is cut to the first kMacroSlotCount names; a shorter one is returned unchanged.
  if (names.size() > size_t(kMacroSlotCount)) names.resize(size_t(kMacroSlotCount));
  return names;
}

}  // namespace qm
