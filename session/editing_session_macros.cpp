// EditingSession's part in deleting a macro: every record that refers to macros by number.
#include <bitset>
#include <string>

#include "catalogue/text_catalogue.h"
#include "macro/macro_references.h"
#include "session/editing_session.h"
#include "store/stored_macro_references.h"

namespace qm {

void EditingSession::RemoveMacroReferences(int deleted) {
  const std::string& deactivated = CatalogueText(kSlotDeactivated);
  auto relabel = [&](Labels& labels, const std::bitset<kButtonCount>& rows) {
    for (int row = 0; row < kButtonCount; ++row) {
      if (rows.test(static_cast<size_t>(row))) labels[static_cast<size_t>(row)] = deactivated;
    }
  };
  relabel(store_.AssignmentLabels, RemoveMacroFromRecord(live_, deleted));
  relabel(applied_labels_, RemoveMacroFromRecord(applied_, deleted));
  RemoveMacroFromStoredProfiles(deleted, deactivated);
  Notify(kEverythingReplaced);
}

}  // namespace qm
