#pragma once
// The settings column as the main window hosts it: SettingsColumn inside the skinned scroll frame,
// its pages refreshed whenever the session replaces the record, and its clear-selection notice
// posted to the main window.
class QWidget;

namespace qm {

class MainWindow;
class EditingSession;

// The frame to place in the main window (a child of `window`). The column's headers are made
// after the window's first paint. Lives as long as the window; the session must outlive it.
QWidget* CreateSettingsColumn(EditingSession& session, MainWindow& window);

}  // namespace qm
