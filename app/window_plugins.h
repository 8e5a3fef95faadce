#pragma once
// The places where windows of other parts plug into the main window. Each is optional: left
// empty, the button or area exists and is drawn, and using it does nothing.
#include <QUrl>

#include <array>
#include <cstdint>
#include <functional>

#include "config/profile_settings.h"

class QWidget;

namespace qm {

class CMouseConfigurationDlg;

using MacroSlotBytes = std::array<std::array<std::uint8_t, kMacroSlotSize>, kMacroSlotCount>;

struct WindowPlugins {
  // The settings pages container, created as a child of the main window; the main window places
  // it. Asked once during start-up.
  std::function<QWidget*(CMouseConfigurationDlg& window)> create_pages_container;
  // Refreshes every settings page from the live record (after the record was replaced).
  std::function<void()> refresh_pages;

  // The profile list page, created as a child of the main window and shown over its top-left
  // area. The controller keeps at most one.
  std::function<QWidget*(CMouseConfigurationDlg& window)> create_profile_page;

  // Runs the macro manager modally; true on OK, with the twelve compiled slots in `compiled`.
  std::function<bool(CMouseConfigurationDlg& window, MacroSlotBytes& compiled)> run_macro_manager;

  // Opens the assignment menu of a selected row (the row is latched and highlighted).
  std::function<void(CMouseConfigurationDlg& window, int row)> open_assignment_menu;

  // Opens a web address with the desktop's browser (QDesktopServices unless replaced).
  std::function<void(const QUrl& url)> open_url;
};

}  // namespace qm
