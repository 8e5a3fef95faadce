/*
 * Prepares each assignment test and supplies helpers the tests share. SetUp first writes every
 * dialog skin into the program folder as a single flat colour, so a sampled pixel shows which
 * image was painted. It then starts the controller with a plugin that opens an AssignmentMenu for
 * the clicked row, and places the main window. The helpers send hover events straight to a dialog,
 * sample painted pixels, and close any menus or dialogs a failed test leaves open.
 */
#include "tests/assignwindows/assignment_fixture.h"

#include <QMenu>
#include <QMouseEvent>

#include "macro/macro_store.h"
#include "platform/linux/evdev_key_usage.h"
#include "tests/macro/macro_test_files.h"

namespace qm::test {

void AssignmentTest::SetUp() {
  const ProgramFixture& folder = fx_.Folder();
  // The background sizes are fixed here; each file's colour is its own constant from the header,
  // which PixelAt results are compared against.
  folder.WriteSkin("single-key.png", 384, 290, kKeyDialogColor);
  folder.WriteSkin("macro-key.png", 398, 290, kMacroDialogColor);
  folder.WriteSkin("button-close-normal.png", 18, 18, kCloseNormalColor);
  folder.WriteSkin("button-close-over.png", 18, 18, kCloseOverColor);
  folder.WriteSkin("MacroManagement/button-cancel-normal.png", 64, 25, kKeyButtonNormalColor);
  folder.WriteSkin("MacroManagement/button-cancel-over.png", 64, 25, kKeyButtonOverColor);
  folder.WriteSkin("MacroManagement/button-new-normal.png", 58, 25, kMacroButtonNormalColor);
  folder.WriteSkin("MacroManagement/button-new-over.png", 58, 25, kMacroButtonOverColor);
  folder.WriteSkin("PaneMakingTick.png", 16, 16, kTickOnColor);
  folder.WriteSkin("Pane.png", 16, 16, kTickOffColor);

  WindowPlugins plugins;
  // Each request builds a fresh AssignmentMenu on the window's own session and window, mapping XKB
  // key codes to HID usages, and opens it for the clicked row.
  plugins.open_assignment_menu = [](WindowContext& context, int row) {
    AssignmentMenu(context.session, context.window, HidUsageOfXkbKeycode).Open(row);
  };
  fx_.Start(std::move(plugins));
  // At the corner, so every menu opens where it was asked to on the small offscreen screen.
  Window().move(0, 0);
  Window().SetAssignPanelCollapsed(0);
}

// The menu is returned with its row set but not opened, so tests can call OnAssignmentCommand on
// it directly.
AssignmentMenu AssignmentTest::MenuOf(int row) {
  AssignmentMenu menu(Editing(), Window(), HidUsageOfXkbKeycode);
  menu.SetMenuRow(row);
  return menu;
}

void AssignmentTest::WriteMacroNames(const std::vector<std::string>& names) {
  std::vector<StoreMacro> macros;
  // Only the name is filled in; the other two fields of each stored macro stay empty.
  for (const std::string& name : names) macros.push_back({name, "", {}});
  WriteText(fx_.Folder().File("record.ini"), StoreText(macros));
}

void HoverAt(QWidget* dialog, QPoint at) {
  // Local and global positions come from the same point and no button is held, so the dialog sees
  // a plain hover at `at`.
  QMouseEvent move(QEvent::MouseMove, at, dialog->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
  QCoreApplication::sendEvent(dialog, &move);
}

// OR-ing in 0xFF000000 forces full alpha, so the sample compares equal to the opaque colour
// constants whatever alpha the grab returns.
QRgb PixelAt(QWidget* widget, QPoint at) { return widget->grab().toImage().pixel(at) | 0xFF000000; }

void CloseEverything() {
  // The guard caps the loop at 20 closes. Popups go first, then dialogs are rejected so their
  // event loops return, then any other modal widget is closed. The loop returns as soon as nothing
  // is left open.
  for (int guard = 0; guard < 20; ++guard) {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      popup->close();
    } else if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      dialog->reject();
    } else if (QWidget* modal = QApplication::activeModalWidget()) {
      modal->close();
    } else {
      return;
    }
  }
}

}  // namespace qm::test
