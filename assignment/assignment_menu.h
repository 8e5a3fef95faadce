#pragma once
// The assignment menu tree of a button row: every entry's command id and text in the catalogue's
// language, and the item width of each (sub)menu. The window draws it; nothing here knows how.
#include <string>
#include <vector>

namespace qm {

struct AssignmentMenuItem {
  int command = 0;   // the command id; 0 for an entry that opens a submenu
  std::string text;
  int submenu = -1;  // index into AssignmentMenuTree::submenus, for a submenu entry
};

struct AssignmentMenuLevel {
  int item_width = 0;  // pixels, the same for every item of the level
  std::vector<AssignmentMenuItem> items;
};

struct AssignmentMenuTree {
  AssignmentMenuLevel top;
  std::vector<AssignmentMenuLevel> submenus;
};

// Item widths of the levels.
inline constexpr int kAssignmentMenuWidth = 120;
inline constexpr int kDpiSubmenuWidth = 50;
inline constexpr int kMediaSubmenuWidth = 100;
inline constexpr int kOfficeSubmenuWidth = 100;
inline constexpr int kShortcutSubmenuWidth = 120;

// The tree with the texts of the text catalogue and the function-name tables as they are now.
AssignmentMenuTree BuildAssignmentMenuTree();

}  // namespace qm
