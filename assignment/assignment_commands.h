#pragma once
// The assignment commands of the button menus: their ids, the code tables of the multimedia and
// office entries, the last-click guard, and the one function that writes a chosen function into
// a button's fields of the settings record and composes the row's new label text.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "config/profile_settings.h"

namespace qm {

// Command ids of the assignment menus.
enum AssignmentCommand : int {
  kCmdClick = 2001,
  kCmdMenu = 2002,
  kCmdScroll = 2003,
  kCmdForward = 2004,
  kCmdBack = 2005,
  kCmdDoubleClick = 2006,
  kCmdLeftTilt = 2007,
  kCmdRightTilt = 2008,
  kCmdAssignKey = 2011,    // opens the key capture dialog
  kCmdMacro = 2012,        // opens the macro choice dialog
  kCmdDeactivated = 2013,
  kCmdDpiFirst = 2020,       // 2020..2022: DPI +, DPI -, DPI Loop
  kCmdShortcutFirst = 2030,  // 2030..2036: system shortcuts 0..6
  kCmdMediaFirst = 2050,     // 2050..2057: multimedia functions 0..7
  kCmdOfficeFirst = 2060,    // 2060..2069: office shortcuts 0..9
};

// Command ids the main window hands to the assignment (ids outside do nothing at all).
inline constexpr int kFirstAssignmentCommand = 1001;
inline constexpr int kLastAssignmentCommand = 4000;

// Consumer-control usage (low byte) of multimedia entry `index`; 0 for any other index.
std::uint8_t MediaUsageOf(int index);

// HID keyboard usage of office entry `index` (sent with Left Ctrl); 0 for any other index.
std::uint8_t OfficeKeyOf(int index);

// The last-click guard: true when the button of `row` has the click function and no other button
// has it, so that the menu must not open (the mouse would be left without a left click).
bool IsLastClickButton(const ProfileSettings& record, int row);

// A chosen menu entry, with what its dialog returned.
struct AssignmentChoice {
  int command = 0;
  std::string key_name;    // kCmdAssignKey: the name the key capture dialog returned
  int macro_index = -1;    // kCmdMacro: the macro's position in the store's name list
  int macro_mode = 0;      // kCmdMacro: run mode 0..2
  std::string macro_name;  // kCmdMacro
};

// Run modes of a macro button.
inline constexpr int kMacroModeCount = 3;

// Writes the function of `choice` into the fields of button `row` (only the fields that function
// uses; the others keep their values) and returns the row's new label text, composed from the
// text catalogue and the function-name tables of the catalogue's language. Returns nullopt and
// changes nothing for a row outside 0..11, an id that is no assignment command, a key name
// without a row in the key-name table (the empty name included: the button would be a key
// button that sends nothing), and a macro index outside 0..11 or a run mode outside 0..2.
std::optional<std::string> ApplyAssignmentCommand(ProfileSettings& record, int row,
                                                  const AssignmentChoice& choice);

// The macro names the choice dialog offers: the store's name list in order, up to the twelve
// macros the mouse has slots for (a hand-edited list may name more).
std::vector<std::string> MacroChoiceNames(const std::filesystem::path& store);

}  // namespace qm
