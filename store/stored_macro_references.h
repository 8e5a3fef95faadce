#pragma once
// Deleting a macro renumbers the macros after it (macro/macro_references.h). The profiles stored
// in the data folder refer to macros by number too, and they are renumbered on disk at the
// same moment, so that switching to one of them later (which takes its buttons and compiled
// slots from its settings file) plays what it played before.
#include <string_view>

namespace qm {

// Renumbers every stored profile's settings file that exists (config0.bin..config5.bin; never
// the installed defaults config.bin) after macro `deleted` left the name list. Where buttons were
// deactivated, their labels in the profile's ini (str<n>.ini) become
// `deactivated_label` in the label section of the language in use, when that section exists.
// Every file is rewritten atomically and only when something changed; no file is created.
// False when a file could not be read or written (the others are still renumbered; the trace
// names it).
bool RemoveMacroFromStoredProfiles(int deleted, std::string_view deactivated_label);

// Macro `macro` was renamed: in every stored profile, the rows whose button plays it take
// `label` in the label section of the language in use (where that section exists). False when
// a file could not be written.
bool RelabelMacroInStoredProfiles(int macro, std::string_view label);

}  // namespace qm
