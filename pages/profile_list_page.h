#pragma once
// ProfileListPage: the profile list page. A skinned child of the main window over its top-left
// area, at the size of its background: the title, a close spot, the profile names in a
// CListBoxEx (renamed in place with its editor), "new" and "delete" spots and a context menu
// (delete, edit, copy, load, save). The list rules and the files that move with the names are
// the core's (store/profile_list.h); the page shows them and asks the controller, through the
// posted profile list message, to import, export, or switch when it closes.
//
// Enter, Esc, Space and F1 are swallowed by the main window's key filter (the page is its
// child), except inside the name editor, so the page closes only through its close spot. When
// the mouse goes away while the page is open, the page closes as if its close spot was used.
#include <QFont>
#include <QMessageBox>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include "store/profile_list.h"

namespace qm {

class CListBoxEx;
class EditingSession;

class ProfileListPage : public QWidget {
  Q_OBJECT

 public:
  // Client rectangles of the page (left, top, width, height).
  static constexpr QRect kTitleRect{10, 0, 70, 31};
  static constexpr QRect kCloseSpot{240, 8, 15, 15};
  static constexpr QRect kListRect{0, 31, 263, 544};
  static constexpr QRect kNewSpot{0, 575, 100, 23};
  static constexpr QRect kNewTextRect{30, 575, 50, 23};
  static constexpr QPoint kNewIconAt{14, 582};
  static constexpr QRect kDeleteSpot{110, 575, 120, 23};
  static constexpr QRect kDeleteTextRect{140, 575, 50, 23};
  static constexpr QPoint kDeleteIconAt{124, 582};
  static constexpr int kListControlId = 130;
  static constexpr int kFontHeight = 13;
  static constexpr int kFontWeight = 400;

  // Context menu commands.
  enum Command {
    kCommandDelete = 32781,
    kCommandEdit = 32782,
    kCommandCopy = 32783,
    kCommandLoad = 32784,
    kCommandSave = 32785,
  };

  // `post_message` posts the profile list message (action, row) to the controller. `session`
  // must outlive the page.
  ProfileListPage(EditingSession& session, std::function<void(int action, int slot)> post_message,
                QWidget* parent);
  ~ProfileListPage() override;

  // --- for the window's owner and tests
  CListBoxEx* List() const { return m_listBox; }
  const ProfileList& Profiles() const { return m_profiles; }
  // The message box the page shows last (a limit, a refused name, the question before a
  // delete), while it is open.
  QMessageBox* Notice() const { return m_notice; }
  // The same actions as the spots and the context menu. Delete asks first, naming the profile;
  // afterwards the live profile's row is selected.
  void OnNew();
  void OnDelete();
  void OnCommand(int command);
  void OnClose();
  // Opens the context menu at `screen_pos` and runs the chosen command.
  void OpenContextMenu(const QPoint& screen_pos);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Q_DISABLE_COPY_MOVE(ProfileListPage)

  std::optional<int> SelectedRow() const;
  // The list's rows from the core's names, with `select` selected (none when out of range).
  void FillRows(int select);
  void BeginRename(int row);
  void OnEditEnded(int row);
  void ShowNotice(int text_slot);
  // Asks whether entry `row` is to be deleted; a yes deletes it, if it is still that entry.
  void AskToDelete(int row);
  void DeleteRow(int row, const std::string& name);

  EditingSession& m_session;
  std::function<void(int, int)> m_post;
  ProfileList m_profiles;
  QFont m_font;
  QString m_texts[10];  // title .. limit message, by language
  CListBoxEx* m_listBox = nullptr;
  QPointer<QMessageBox> m_notice;
  bool m_closed = false;
};

}  // namespace qm
