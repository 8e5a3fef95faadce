// The assignment menu tree: ids, texts and widths of every level.
#include "assignment/assignment_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/text_catalogue.h"

namespace qm {
namespace {

struct Expected {
  int command;  // 0 for a submenu entry
  const char* text;
};

// Checks the level's width, then each item's command and text in order; the size ASSERT stops the
// test before indexing past either list.
void ExpectLevel(const AssignmentMenuLevel& level, int width, const std::vector<Expected>& want) {
  EXPECT_EQ(level.item_width, width);
  ASSERT_EQ(level.items.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(level.items[i].command, want[i].command) << i;
    EXPECT_EQ(level.items[i].text, want[i].text) << i;
  }
}

TEST(AssignmentMenu, EnglishTree) {
  BuildCatalogue("EN");
  const AssignmentMenuTree tree = BuildAssignmentMenuTree();
  ExpectLevel(tree.top, 120,
              {{2001, "Click"}, {2002, "Menu"}, {2003, "Scroll "}, {2004, "Forward"},
               {2005, "Back"}, {2006, "Double-Click"}, {2007, "Left Tilt Scroll"},
               {2008, "Right Tilt Scroll"}, {0, "DPI Setting +"}, {0, "Multimedia Commands +"},
               {0, "Basic Commands +"}, {0, "Additional Commands +"},
               {2011, "Assign Keyboard Key"}, {2012, "Macro"}, {2013, "Deactivated"}});

  ASSERT_EQ(tree.submenus.size(), 4u);
  // Follows a top-level item's submenu index into tree.submenus; a negative index is reported, and
  // at() throws rather than reading past the vector.
  auto submenu_of = [&](size_t top_index) -> const AssignmentMenuLevel& {
    const int index = tree.top.items[top_index].submenu;
    EXPECT_GE(index, 0);
    return tree.submenus.at(size_t(index));
  };
  ExpectLevel(submenu_of(8), 50, {{2020, "DPI +"}, {2021, "DPI -"}, {2022, "DPI Loop"}});
  ExpectLevel(submenu_of(9), 100,
              {{2050, "Open Media Player"}, {2051, "Next Track"}, {2052, "Previous Track"},
               {2053, "Stop"}, {2054, "Play/Pause"}, {2055, "Mute"}, {2056, "Volume Up"},
               {2057, "Volume Down"}});
  // Top item 10, Basic Commands, holds the office functions 2060..2069; item 11, Additional
  // Commands, holds the shortcuts 2030..2036.
  ExpectLevel(submenu_of(10), 100,
              {{2060, "New"}, {2061, "Cut"}, {2062, "Copy"}, {2063, "Paste"}, {2064, "Save"},
               {2065, "Print"}, {2066, "Find"}, {2067, "Redo"}, {2068, "Undo"},
               {2069, "Select All"}});
  ExpectLevel(submenu_of(11), 120,
              {{2030, "My computer"}, {2031, "Web Home"}, {2032, "Search Computer"},
               {2033, "Maximize"}, {2034, "Minimize"}, {2035, "Show desktop"}, {2036, "Run"}});
  // Exactly the four submenu entries, items 8 through 11, carry a non-negative submenu index.
  for (size_t i = 0; i < tree.top.items.size(); ++i) {
    EXPECT_EQ(tree.top.items[i].submenu >= 0, i >= 8 && i <= 11) << i;
  }
}

TEST(AssignmentMenu, TextsFollowTheLanguage) {
  BuildCatalogue("DE");
  // The tree is built after BuildCatalogue, since its texts come from the catalogue in use when it
  // is built.
  AssignmentMenuTree tree = BuildAssignmentMenuTree();
  EXPECT_EQ(tree.top.items[0].text, "Klick");
  EXPECT_EQ(tree.top.items[9].text, "Multimedia-Funktionen +");
  EXPECT_EQ(tree.submenus[size_t(tree.top.items[9].submenu)].items[5].text, "Stumm");
  EXPECT_EQ(tree.submenus[size_t(tree.top.items[8].submenu)].items[2].text, "DPI Schleife");

  BuildCatalogue("CHT");
  tree = BuildAssignmentMenuTree();
  // Item 13 is the Macro entry, and submenu 10 item 2 is Copy, here in the CHT catalogue.
  EXPECT_EQ(tree.top.items[13].text, "巨集");
  EXPECT_EQ(tree.submenus[size_t(tree.top.items[10].submenu)].items[2].text, "複製");
  // A plain TEST has no TearDown, so English is restored here for the tests that follow.
  BuildCatalogue("EN");
}

}  // namespace
}  // namespace qm
