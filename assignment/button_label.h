#pragma once
// The label of the function a button already has: what the assignment menu would have written
// beside its row had the function been chosen there (the same composition, through
// ApplyAssignmentCommand). Used where a record arrives without its labels, such as an imported
// profile whose companion ini is missing or lacks a row.
#include <span>
#include <string>

#include "config/profile_settings.h"

namespace qm {

// The label of button `row` in the catalogue's language. `macro_names` is the macro store's name
// list (MacroChoiceNames), for macro buttons. Empty when the fields hold no function the menus
// can give (an unused function code, a parameter outside its table, a row outside 0..11).
std::string ButtonLabel(const ProfileSettings& record, int row,
                        std::span<const std::string> macro_names);

}  // namespace qm
