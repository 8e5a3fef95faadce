/*
 * Gives the main window its macro-manager hook. Every call of the returned function shares one
 * MacroManager. The key capture, where the desktop allows one, is created on first use. The dialog
 * is created on first use or again after its QPointer has gone null. The dialog then runs modally,
 * and the function returns whether it was accepted.
 */
#include "app/macro_manager_plug.h"

#include <QPointer>

#include <cstring>
#include <memory>

#include "app/qt_x11_key_capture.h"
#include "macrowindows/macro_manager_window.h"
#include "mainwindow/main_window.h"

namespace qm {
namespace {

struct MacroManager {
  std::unique_ptr<QtX11KeyCapture> capture;
  QPointer<MacroManagerWindow> dialog;
};

}  // namespace

std::function<bool(WindowContext& context)> MacroManagerPlug() {
  auto manager = std::make_shared<MacroManager>();
  return [manager](WindowContext& context) {
    if (!manager->dialog) {
      if (DesktopAllowsGlobalKeyCapture() && !manager->capture) {
        manager->capture = std::make_unique<QtX11KeyCapture>();
      }
      // A child of the main window: it goes when the main window is destroyed.
      manager->dialog =
          new MacroManagerWindow(context.session, manager->capture.get(), &context.window);
    }
    return manager->dialog->exec() == QDialog::Accepted;
  };
}

}  // namespace qm
