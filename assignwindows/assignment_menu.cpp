/*
 * Opens a button row's assignment menu and applies the entry chosen. Open checks the last-click
 * guard, builds CExMenu levels from BuildAssignmentMenuTree and shows them beside the row's label.
 * It then stores the row in m_menuRow, where OnAssignmentCommand reads it. Key and macro entries
 * run their dialog first; the choice is written through the session's Edit, and the label it
 * returns goes to SetLabel.
 */
#include "assignwindows/assignment_menu.h"

#include <QMessageBox>

#include <memory>
#include <vector>

#include "assignment/assignment_commands.h"
#include "assignment/assignment_menu.h"
#include "assignment/key_names.h"
#include "assignwindows/macro_choice_dialog.h"
#include "mainwindow/window_hide_watcher.h"
#include "catalogue/text_catalogue.h"
#include "config/button_params.h"
#include "macro/macro_store.h"
#include "mainwindow/main_window.h"
#include "session/editing_session.h"
#include "skin/bitmap_button.h"
#include "skin/ex_menu.h"
#include "skin/skin_message_box.h"

namespace qm {
namespace {

QString Text(int slot) { return QString::fromStdString(CatalogueText(slot)); }

}  // namespace

AssignmentMenu::AssignmentMenu(EditingSession& session, MainWindow& window,
                               KeyCaptureDialog::ScanCodeUsage usage)
    : m_session(session), m_window(window), m_usage(std::move(usage)) {}

QPoint AssignmentMenu::MenuPosition(int row) const {
  const CBitmapBtn* label = m_window.RowLabel(row);
  // A row without a label gives the origin point.
  if (!label) return {};
  return label->mapToGlobal(QPoint(label->width() + kMenuGap, 0));
}

void AssignmentMenu::Open(int row) {
  if (!m_window.RowLabel(row)) return;
  // When the guard applies, only the warning is shown and the selection cleared; no menu opens.
  if (IsLastClickButton(m_session.Record(), row)) {
    QMessageBox box(QMessageBox::Warning, Text(kSlotAttention), Text(kSlotLastClickGuard),
                    QMessageBox::Ok, &m_window);
    ApplySkinLook(box);
    box.exec();
    m_window.ClearSelection();
    return;
  }

  const AssignmentMenuTree tree = BuildAssignmentMenuTree();
  CExMenu menu(m_window.CaptionFont(), &m_window);
  menu.SetItemWidth(tree.top.item_width);
  std::vector<std::unique_ptr<CExMenu>> submenus;
  // Submenus are built before the top level so that a top entry can be linked to its submenu by
  // index. The vector keeps them alive until Open returns.
  for (const AssignmentMenuLevel& level : tree.submenus) {
    auto submenu = std::make_unique<CExMenu>(m_window.CaptionFont(), &menu);
    submenu->SetItemWidth(level.item_width);
    for (const AssignmentMenuItem& item : level.items) {
      submenu->AppendItem(item.command, QString::fromStdString(item.text));
    }
    submenus.push_back(std::move(submenu));
  }
  for (const AssignmentMenuItem& item : tree.top.items) {
    CExMenu* submenu = item.submenu >= 0 ? submenus[size_t(item.submenu)].get() : nullptr;
    menu.AppendItem(item.command, QString::fromStdString(item.text), submenu);
  }

  // 0 stands for a menu closed without a choice.
  int chosen = 0;
  {
    // The mouse unplugged while the menu is open: the window goes to the tray, the menu closes.
    WindowHideWatcher watcher(&m_window, [&menu] { menu.close(); });
    // The watcher exists only while the menu is being tracked.
    chosen = menu.TrackPopupMenu(MenuPosition(row));
  }
  // Set after the menu closes and before OnAssignmentCommand, which takes the row from here.
  m_menuRow = row;
  m_window.ClearSelection();
  if (chosen != 0) OnAssignmentCommand(chosen);
}

void AssignmentMenu::OnAssignmentCommand(int id) {
  if (id < kFirstAssignmentCommand || id > kLastAssignmentCommand) return;
  const int row = m_menuRow;
  const ProfileSettings& record = m_session.Record();
  AssignmentChoice choice;
  choice.command = id;

  // Without the main window on the screen (the mouse went away meanwhile) no dialog opens.
  if ((id == kCmdAssignKey || id == kCmdMacro) && !m_window.isVisible()) return;

  if (id == kCmdAssignKey) {
    KeyCaptureDialog dialog(&m_window, m_usage);
    // A row that already sends a key opens the dialog with that key's name shown.
    if (const std::uint8_t code = ButtonKeyOf(record, row); code != 0) {
      const std::string_view name = KeyNameOf(code);
      dialog.SetCapturedKeyName(QString::fromUtf8(name.data(), qsizetype(name.size())));
    }
    // Cancel or close leaves the record untouched.
    if (dialog.exec() != QDialog::Accepted) return;
    choice.key_name = dialog.CapturedKeyName().toStdString();
  } else if (id == kCmdMacro) {
    std::filesystem::path store = m_session.Store().MacroLibraryPath();
    // Without a library path in the session, the default store path is used.
    if (store.empty()) store = MacroStorePath();
    MacroChoiceDialog dialog(&m_window, store);
    if (dialog.exec() != QDialog::Accepted) return;
    choice.macro_index = dialog.ChosenIndex();
    choice.macro_mode = dialog.RunMode();
    choice.macro_name = dialog.ChosenName().toStdString();
  }

  std::optional<std::string> label;
  // A label is taken only when ApplyAssignmentCommand gives one; otherwise the row's label stays
  // as it is.
  m_session.Edit([&](ProfileSettings& edited) { label = ApplyAssignmentCommand(edited, row, choice); });
  // The row label follows through the session's announcement.
  if (label) m_session.SetLabel(row, *label);
}

}  // namespace qm
