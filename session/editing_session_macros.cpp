// EditingSession's part in committing the macro manager's edits: every record that refers to
// macros by number follows the committed library.
#include <bitset>
#include <string>

#include "assignment/button_label.h"
#include "catalogue/text_catalogue.h"
#include "macro/macro_library.h"
#include "macro/macro_references.h"
#include "session/editing_session.h"
#include "store/stored_macro_references.h"

namespace qm {
namespace {

// Overwrites the label of each row whose bit is set in `rows` with `text`; rows with a clear bit
// keep their label, so an empty set changes nothing.
void Relabel(ButtonLabels& labels, const std::bitset<kButtonCount>& rows, const std::string& text) {
  for (int row = 0; row < kButtonCount; ++row) {
    if (rows.test(static_cast<size_t>(row))) labels[static_cast<size_t>(row)] = text;
  }
}

// The label a button playing macro `macro` shows, as the assignment menu composes it.
std::string MacroButtonLabel(int macro, const std::vector<std::string>& names) {
  // A scratch record whose row 0 plays the macro lets ButtonLabel compose the text as it would for
  // a real button, without touching any live or stored record.
  ProfileSettings record{};
  record.ButtonType[0] = kFnMacro;
  record.ButtonMacroIndex[0] = static_cast<std::uint8_t>(macro);
  return ButtonLabel(record, 0, names);
}

}  // namespace

void EditingSession::RelabelRenamedMacros(ProfileSettings& record, ButtonLabels& labels,
                                          const std::vector<std::pair<int, std::string>>& renamed,
                                          const std::vector<std::string>& names) {
  // Each renamed number is matched against the record's rows as they are now: only rows whose
  // function is a macro with that index are relabelled, with text composed from `names`, the
  // library's names after the commit.
  for (const auto& [macro, name] : renamed) {
    std::bitset<kButtonCount> rows;
    for (int row = 0; row < kButtonCount; ++row) {
      if (record.ButtonType[row] == kFnMacro && record.ButtonMacroIndex[row] == macro) {
        rows.set(static_cast<size_t>(row));
      }
    }
    Relabel(labels, rows, MacroButtonLabel(macro, names));
  }
}

// Commit returning no renumbering leaves every record and label untouched. Deletions are handled
// before renames, in the live record, the applied record and the stored profiles alike. The live
// labels are a copy taken from the store and written back once at the end, before the macro slots
// are recompiled and listeners told.
bool EditingSession::CommitMacroLibrary(MacroLibrary& library) {
  const std::optional<MacroLibrary::Renumbering> changes = library.Commit();
  if (!changes) return false;
  const std::string& deactivated = CatalogueText(kSlotDeactivated);
  ButtonLabels live_labels = store_.AssignmentLabels();
  for (const int deleted : changes->deleted) {
    Relabel(live_labels, RemoveMacroFromRecord(live_, deleted), deactivated);
    Relabel(applied_labels_, RemoveMacroFromRecord(applied_, deleted), deactivated);
    RemoveMacroFromStoredProfiles(deleted, deactivated);
  }
  const std::vector<std::string> names = library.Names();
  RelabelRenamedMacros(live_, live_labels, changes->renamed, names);
  RelabelRenamedMacros(applied_, applied_labels_, changes->renamed, names);
  for (const auto& [macro, name] : changes->renamed) {
    RelabelMacroInStoredProfiles(macro, MacroButtonLabel(macro, names));
  }
  store_.SetAssignmentLabels(live_labels);
  CompileMacroSlots();
  Notify(kEverythingReplaced);
  return true;
}

}  // namespace qm
