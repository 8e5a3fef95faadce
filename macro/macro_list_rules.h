#pragma once
// The macro manager's list rules: names of new macros, which macro is selected after a delete,
// the loop count field, which names the lists accept, and the commands that edit a macro's
// lines (insert a click, insert a delay, delete a line), each kept within one device slot.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "macro/macro_store.h"

namespace qm {

// Name of a new macro: the macro word of the UI language, "_" and a number. The number follows
// the last name of the list (the leading number after its first "_", plus one); when that name
// has no "_" (or the list is empty) it is the number of names plus one. A number whose name is
// taken already (ignoring ASCII case) is counted on until the name is free.
std::string NewMacroName(std::span<const std::string> names, std::string_view macro_word);

// The row selected after the row `deleted` of a list of `count` rows was removed: the same
// position, or the new last row when the last one went; -1 when the list is now empty.
int SelectionAfterDelete(int count, int deleted);

// The loop count field: values outside 1..65535 (an empty field too) count as 1 and the field
// is set back to "1".
inline constexpr int kMaxLoopCount = 65535;
struct LoopCount {
  int value = 1;
  bool reset_field = false;  // the field's text must become "1"
};
LoopCount ClampLoopCount(std::string_view field_text);

// Whether a name is shown whole in one row of the name list (the window measures it).
using FitsListRow = std::function<bool(std::string_view name)>;

// The checks a typed macro name passes before it reaches the store: every rule of the store
// (CheckMacroName against the other names) and, with fits_row, the width of a list row
// (kTooLong when it does not fit).
MacroNameError CheckTypedMacroName(std::string_view name, std::span<const std::string> others,
                                   const FitsListRow& fits_row = {});

// The bytes a macro's lines take in the slot's event area, as the compiler packs them: 2 per
// down or up line, 6 when the delay that follows it is above 1270 ms.
inline constexpr int kMacroEventAreaBytes = 126;
int MacroEventBytes(std::span<const std::string> lines);
bool MacroFitsSlot(std::span<const std::string> lines);

// The editing commands of the event list's context menu. `selected` is the selected row (-1 for
// none); on kChanged the lines and the selection hold the result, otherwise both are unchanged.
enum class LineEditResult {
  kUnchanged,  // the command does nothing here (no selection, or its rule says no)
  kChanged,
  kSlotFull,  // the result would not fit in a device slot: refused
};

enum class MouseClick { kLeft, kMiddle, kRight };
std::string_view MouseClickKeyName(MouseClick click);  // "L-Button", "M-Button", "R-Button"

// Inserts the click's down and up lines after the selected row; selects the down line when the
// selected row is a delay line, else the up line.
LineEditResult InsertClickLines(std::vector<std::string>& lines, int& selected, MouseClick click);

// Inserts "50 ms" before the selected row (not the first) when neither it nor the row before it
// is a delay line; selects the row that was selected.
LineEditResult InsertDelayLine(std::vector<std::string>& lines, int& selected);

// Deletes the selected row; nothing is selected afterwards.
LineEditResult DeleteEventLine(std::vector<std::string>& lines, int& selected);

// Replaces one row by `text` (an edited delay) unless the result would not fit in a slot.
LineEditResult ReplaceEventLine(std::vector<std::string>& lines, int row, std::string text);

}  // namespace qm
