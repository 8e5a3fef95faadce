#pragma once
// The assignment menu of a button row and what follows a choice: the last-click guard, the menu
// tree drawn with CExMenu beside the row's label, the key capture or macro choice dialog for the
// entries that need one, the record written through the editing session's live record and the
// row's new label shown at once and stored.
#include <QPoint>

#include "assignwindows/key_capture_dialog.h"

namespace qm {

class MainWindow;
class EditingSession;

class AssignmentMenu {
 public:
  // The menu's distance from the row label's right edge.
  static constexpr int kMenuGap = 5;

  // `usage` names keys by their scan codes in the key capture dialog (see KeyCaptureDialog).
  AssignmentMenu(EditingSession& session, MainWindow& window,
                 KeyCaptureDialog::ScanCodeUsage usage = {});

  // The row's label is latched and its hot spot lit. Refuses with a message when the row is the
  // last one with the click function; otherwise shows the menu until it closes, clears the
  // selection, and applies the chosen command to the row.
  void Open(int row);

  // Applies a command id to MenuRow(): entries 2011 and 2012 ask their dialog first; ids outside
  // the assignment range and ids without an entry change nothing.
  void OnAssignmentCommand(int id);

  int MenuRow() const { return m_menuRow; }
  void SetMenuRow(int row) { m_menuRow = row; }

  // Where the menu of a row opens, in screen coordinates: right of the label, level with its top.
  QPoint MenuPosition(int row) const;

 private:
  EditingSession& m_session;
  MainWindow& m_window;
  KeyCaptureDialog::ScanCodeUsage m_usage;
  int m_menuRow = 0;
};

}  // namespace qm
