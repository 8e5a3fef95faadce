#pragma once
// The ranges of the record's fields that reach the mouse or the desktop, and the normalisation a
// loaded record goes through: a field out of its range takes its reset value, so a damaged or
// foreign settings file never sends nonsense to the mouse.
#include <string>
#include <vector>

#include "config/profile_settings.h"

namespace qm {

// Puts every out-of-range field of `record` back to its reset value. Returns the names of the
// fields changed ("ReportRate", "StageDpi[3]", "ButtonType[11]", ...), in layout order.
std::vector<std::string> NormaliseSettings(ProfileSettings& record);

// True for a polling interval the mouse knows: 1, 2, 4 or 8 ms.
bool IsReportRate(int interval_ms);

}  // namespace qm
