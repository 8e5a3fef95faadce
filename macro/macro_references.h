#pragma once
// Buttons refer to a macro by its number, its position in the store's name list. Deleting macro
// k moves every later macro one number down, so every record that refers to macros is
// renumbered with it: buttons of macro k are deactivated, buttons of a later macro follow it
// down, and the compiled slots move with their macros, so that a record keeps playing what it
// played before and no button silently plays another macro.
#include <bitset>
#include <span>

#include "config/profile_settings.h"

namespace qm {

// Renumbers `record` after macro `deleted` (0..11) left the name list. Rows whose button played
// it get ButtonType kFnDisabled (their other fields are left as they are); rows of a later macro
// get its new number. Slots deleted+1..11 move one slot down and the last slot is zeroed.
// Returns the rows that were deactivated. A number outside 0..11 changes nothing.
std::bitset<kButtonCount> RemoveMacroFromRecord(ProfileSettings& record, int deleted);

// The same on a stored record that may be shorter than a whole record (a short settings file):
// only the bytes present are read and changed. `deactivated` receives the rows deactivated; the
// result says whether any byte changed.
bool RemoveMacroFromRecordBytes(std::span<std::uint8_t> record_bytes, int deleted,
                                std::bitset<kButtonCount>& deactivated);

}  // namespace qm
