/*
 * Describes the button assignment menu as data rather than widgets: a top level plus a flat list
 * of submenu levels. Each item holds a command id, its text and a submenu index, which is -1 for a
 * plain entry. A submenu entry has command 0 and points into tree.submenus. Texts come from the
 * catalogue and from the function-name tables of the catalogue's language.
 */
#include "assignment/assignment_menu.h"


#include "assignment/assignment_commands.h"
#include "catalogue/function_names.h"
#include "catalogue/text_catalogue.h"

namespace qm {
namespace {

template <typename Names>
AssignmentMenuLevel NamedLevel(int width, int first_command, const Names& names) {
  AssignmentMenuLevel level{width, {}};
  for (size_t i = 0; i < names.size(); ++i) {
    level.items.push_back({first_command + int(i), std::string(names[i]), -1});
  }
  return level;
}

}  // namespace

AssignmentMenuTree BuildAssignmentMenuTree() {
  const std::string& language = CatalogueLanguage();
  AssignmentMenuTree tree;
  auto command = [&](int id, int slot) {
    tree.top.items.push_back({id, CatalogueText(slot), -1});
  };
  auto submenu = [&](int slot, AssignmentMenuLevel level) {
    // The index is taken before the push, so it equals the level's position: DPI gets 0,
    // multimedia 1, basic 2, additional 3.
    tree.top.items.push_back({0, CatalogueText(slot), int(tree.submenus.size())});
    tree.submenus.push_back(std::move(level));
  };

  tree.top.item_width = kAssignmentMenuWidth;
  command(kCmdClick, kSlotClick);
  command(kCmdMenu, kSlotMenu);
  command(kCmdScroll, kSlotScroll);
  command(kCmdForward, kSlotForward);
  command(kCmdBack, kSlotBack);
  command(kCmdDoubleClick, kSlotDoubleClick);
  command(kCmdLeftTilt, kSlotLeftTilt);
  command(kCmdRightTilt, kSlotRightTilt);
  AssignmentMenuLevel dpi{kDpiSubmenuWidth, {}};
  // Ids 2020..2022 with label slots kSlotDpiUp..kSlotDpiUp + 2, the same pairing that
  // ApplyAssignmentCommand assumes.
  for (int i = 0; i < 3; ++i) {
    dpi.items.push_back({kCmdDpiFirst + i, CatalogueText(kSlotDpiUp + i), -1});
  }
  submenu(kSlotDpiSettingMenu, std::move(dpi));
  submenu(kSlotMultimediaCommands,
          NamedLevel(kMediaSubmenuWidth, kCmdMediaFirst, MediaNames(language)));
  submenu(kSlotBasicCommands,
          NamedLevel(kOfficeSubmenuWidth, kCmdOfficeFirst, OfficeNames(language)));
  submenu(kSlotAdditionalCommands,
          NamedLevel(kShortcutSubmenuWidth, kCmdShortcutFirst, ShortcutNames(language)));
  // The order of these calls is the order of the entries in the menu.
  command(kCmdAssignKey, kSlotAssignKey);
  command(kCmdMacro, kSlotMacro);
  command(kCmdDeactivated, kSlotDeactivated);
  return tree;
}

}  // namespace qm
