#pragma once
// Mock-ups of the main window composed from the skin files at the window's own coordinates, for
// checking by eye that backgrounds, mouse pictures, hot spots, labels and controls line up.
#include <QString>

namespace qm_tools {

// Writes a top-view mock (assignment and axis panels open, one button selected, two settings
// sections open) and a side-view mock. Returns false when a picture could not be written.
bool RenderMainWindowMocks(const QString& program_folder, const QString& top_out, const QString& side_out);

// Writes the macro manager, macro choice, key capture and profile list windows side by side.
bool RenderDialogMocks(const QString& program_folder, const QString& out);

}  // namespace qm_tools
