// The one place where the program's windows are plugged into the main window.
#include "app/window_plugins.h"

#include <QGuiApplication>

#include "app/macro_manager_plug.h"
#include "assignwindows/assignment_menu.h"
#include "mainwindow/main_window.h"
#include "pages/profile_list_page.h"
#include "pages/settings_column_plug.h"
#include "platform/linux/evdev_key_usage.h"

namespace qm {
namespace {

// On X11 and Wayland a key event's native scan code is the XKB key code of the key's position.
KeyCaptureDialog::ScanCodeUsage DesktopKeyUsage() {
  const QString platform = QGuiApplication::platformName();
  if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland"))) return {};
  return [](quint32 scan_code) { return HidUsageOfXkbKeycode(scan_code); };
}

}  // namespace

WindowPlugins ProgramPlugins() {
  WindowPlugins plugins;
  plugins.create_pages_container = [](WindowContext& context) {
    return CreateSettingsColumn(context.session, context.window);
  };
  plugins.open_assignment_menu = [](WindowContext& context, int row) {
    AssignmentMenu(context.session, context.window, DesktopKeyUsage()).Open(row);
  };
  plugins.run_macro_manager = MacroManagerPlug();
  plugins.create_profile_page = [](WindowContext& context) -> QWidget* {
    return new ProfileListPage(context.session, context.post_profile_list_message, &context.window);
  };
  return plugins;
}

}  // namespace qm
