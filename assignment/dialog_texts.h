#pragma once
// The texts of the two assignment dialogs in the catalogue's language.
#include <array>
#include <string>

#include "assignment/assignment_commands.h"

namespace qm {

struct KeyDialogTexts {
  std::string prompt;
  std::string ok;
  std::string cancel;
  std::string not_assignable;  // shown while the key pressed last cannot be assigned
};

// The key capture dialog's texts: those of the catalogue's language, English for a language
// code the catalogue does not know.
KeyDialogTexts CurrentKeyDialogTexts();

struct MacroDialogTexts {
  std::string ok;
  std::string cancel;
  std::string prompt;
  std::array<std::string, kMacroModeCount> modes;  // run modes 0..2
};

// The macro choice dialog's texts: those of the catalogue's language, all empty for a language
// code the catalogue does not know.
MacroDialogTexts CurrentMacroDialogTexts();

}  // namespace qm
