#pragma once
// The places where windows of other parts plug into the main window. Each is optional: left
// empty, the button or area exists and is drawn, and using it does nothing. Every plug receives
// the window context; the program's own plugs are put together in ProgramPlugins().
#include <QUrl>

#include <functional>

#include "app/window_context.h"

class QWidget;

namespace qm {

struct WindowPlugins {
  // The settings pages container, created as a child of the main window; the main window places
  // it. Asked once during start-up. The pages refresh themselves through the session's observers.
  std::function<QWidget*(WindowContext& context)> create_pages_container;

  // The profile list page, created as a child of the main window and shown over its top-left
  // area. The controller keeps at most one.
  std::function<QWidget*(WindowContext& context)> create_profile_page;

  // Runs the macro manager modally; true on OK (its edits are committed through the session).
  std::function<bool(WindowContext& context)> run_macro_manager;

  // Opens the assignment menu of a selected row (the row is latched and highlighted).
  std::function<void(WindowContext& context, int row)> open_assignment_menu;

  // Opens a web address with the desktop's browser (QDesktopServices unless replaced).
  std::function<void(const QUrl& url)> open_url;
};

// The windows of the program, plugged in.
WindowPlugins ProgramPlugins();

}  // namespace qm
