// The assignment menu of a button row in the real main window: where it opens, what a choice
// writes and shows, the highlight that lasts only while it is open, the last-click guard, and
// the menu closing when the mouse is unplugged.
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <cstring>

#include "catalogue/text_catalogue.h"
#include "config/button_params.h"
#include "skin/bitmap_button.h"
#include "skin/ex_menu.h"
#include "tests/assignwindows/assignment_fixture.h"

namespace qm::test {
namespace {

// Finds an item by its visible text. A missing item fails the test and returns null, so ClickItem
// then clicks nothing.
QAction* ItemAction(CExMenu* menu, const QString& text) {
  for (const CExMenu::Item& item : menu->Items()) {
    if (item.text == text) return item.action;
  }
  ADD_FAILURE() << "no item " << text.toStdString();
  return nullptr;
}

void ClickItem(CExMenu* menu, const QString& text, Qt::MouseButton button = Qt::LeftButton) {
  if (QAction* action = ItemAction(menu, text)) {
    // Clicks at the centre of the item's own geometry, the way a user would, with the given
    // button.
    QTest::mouseClick(menu, button, {}, menu->actionGeometry(action).center());
  }
}

// The top menu is told apart from its submenus only by its count of 15 items; a menu with any
// other count counts as a submenu.
bool IsTopMenu(CExMenu* menu) { return menu->Items().size() == 15; }

using AssignmentMenuTest = AssignmentTest;

TEST_F(AssignmentMenuTest, ChoosingMuteInTheSubmenuWritesTheRowAndShowsItsLabel) {
  CBitmapBtn* label = Window().RowLabel(2);
  ASSERT_TRUE(label->isVisible());
  const ProfileSettings before = Live();
  bool checked_open = false;

  // The outer watch waits for the top menu. Inside it, the submenu watch is armed before the
  // "Multimedia Commands +" click, because the submenu is found from inside the event loop that
  // this click starts.
  WhenShown<CExMenu>(
      [&](CExMenu* menu) {
        // Beside the label, level with its top; the row stays lit while the menu is open.
        EXPECT_EQ(menu->pos(), label->mapToGlobal(QPoint(label->width() + 5, 0)));
        EXPECT_EQ(menu->ItemWidth(), 120);
        EXPECT_EQ(menu->ItemFont(), Window().CaptionFont());
        EXPECT_EQ(Window().SelectedButton(), 2);
        EXPECT_TRUE(label->IsLatched());
        checked_open = true;
        WhenShown<CExMenu>(
            [](CExMenu* submenu) {
              EXPECT_EQ(submenu->ItemWidth(), 100);
              // The right button chooses too.
              ClickItem(submenu, QStringLiteral("Mute"), Qt::RightButton);
            },
            [](CExMenu* m) { return !IsTopMenu(m); });
        ClickItem(menu, QStringLiteral("Multimedia Commands +"));
      },
      IsTopMenu);
  // This click blocks in the menu's loop and the watches act from inside it. The checks below
  // therefore run only after every menu has closed.
  QTest::mouseClick(label, Qt::LeftButton);

  EXPECT_TRUE(checked_open);
  EXPECT_EQ(Window().SelectedButton(), -1);
  EXPECT_FALSE(label->IsLatched());
  EXPECT_EQ(Live().ButtonType[2], kFnMultimedia);
  EXPECT_EQ(ButtonMediaCodeOf(Live(), 2), 0xE2);
  // Choosing a multimedia function leaves the row's DPI action as it was.
  EXPECT_EQ(Live().ButtonDpiAction[2], before.ButtonDpiAction[2]);
  EXPECT_EQ(label->Caption(), "Mute");
  EXPECT_EQ(Editing().Labels()[2], "Mute");
}

TEST_F(AssignmentMenuTest, ClosingTheMenuWithoutAChoiceClearsTheHighlightAndChangesNothing) {
  CBitmapBtn* label = Window().RowLabel(5);
  const ProfileSettings before = Live();
  const std::string text = Editing().Labels()[5];

  WhenShown<CExMenu>([&](CExMenu* menu) {
    EXPECT_EQ(Window().SelectedButton(), 5);
    menu->close();
  });
  QTest::mouseClick(label, Qt::LeftButton);

  EXPECT_EQ(Window().SelectedButton(), -1);
  EXPECT_FALSE(label->IsLatched());
  // memcmp compares the whole settings record byte by byte, so a change anywhere in it fails the
  // test.
  EXPECT_EQ(std::memcmp(&Live(), &before, sizeof before), 0);
  EXPECT_EQ(label->Caption().toStdString(), text);
  EXPECT_EQ(Editing().Labels()[5], text);
}

TEST_F(AssignmentMenuTest, TheLastClickButtonKeepsItsFunctionUntilAnotherButtonTakesIt) {
  ASSERT_EQ(Live().ButtonType[0], kFnLeftClick);  // the only click button of the defaults
  const ProfileSettings before = Live();
  bool menu_opened = false;
  // The watch is kept so it can be deleted: the menu must not open here, and a watch left running
  // would later report a failure or catch the next test step's menu.
  QPointer<QTimer> menu_watch = WhenShown<CExMenu>([&](CExMenu* menu) {
    menu_opened = true;
    menu->close();
  });
  // While row 0 holds the only click button, the guard message appears instead of the menu, and
  // row 0 stays selected until the message is accepted.
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    EXPECT_EQ(box->text().toStdString(), CatalogueText(kSlotLastClickGuard));
    EXPECT_EQ(box->windowTitle(), "ATTENTION!!");
    EXPECT_EQ(Window().SelectedButton(), 0);  // lit while the message shows
    box->accept();
  });
  QTest::mouseClick(Window().RowLabel(0), Qt::LeftButton);
  EXPECT_FALSE(menu_opened);
  EXPECT_EQ(Window().SelectedButton(), -1);
  EXPECT_FALSE(Window().RowLabel(0)->IsLatched());
  EXPECT_EQ(std::memcmp(&Live(), &before, sizeof before), 0);
  delete menu_watch;

  // Row 1 gets "Click" through its menu; then row 0's menu opens.
  WhenShown<CExMenu>([](CExMenu* menu) { ClickItem(menu, QStringLiteral("Click")); });
  QTest::mouseClick(Window().RowLabel(1), Qt::LeftButton);
  ASSERT_EQ(Live().ButtonType[1], kFnLeftClick);
  EXPECT_EQ(Window().RowLabel(1)->Caption(), "Click");
  WhenShown<CExMenu>([&](CExMenu* menu) {
    menu_opened = true;
    menu->close();
  });
  QTest::mouseClick(Window().RowLabel(0), Qt::LeftButton);
  EXPECT_TRUE(menu_opened);
}

TEST_F(AssignmentMenuTest, UnpluggingTheMouseClosesTheOpenMenu) {
  const ProfileSettings before = Live();
  // The unplug happens inside the menu's loop. The window hides, no popup remains and the record
  // is untouched.
  WhenShown<CExMenu>([&](CExMenu*) { fx_.Emulator().Firmware().Unplug(); });
  QTest::mouseClick(Window().RowLabel(3), Qt::LeftButton);
  EXPECT_FALSE(Window().isVisible());
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(std::memcmp(&Live(), &before, sizeof before), 0);
}

TEST_F(AssignmentMenuTest, GermanMenuAndLabels) {
  // German must be active before the click so the menu is built with German texts. English is
  // restored right after the click, before any assertion can stop the test.
  BuildCatalogue("DE");
  WhenShown<CExMenu>([](CExMenu* menu) {
    WhenShown<CExMenu>([](CExMenu* submenu) { ClickItem(submenu, QStringLiteral("Kopieren")); },
                       [](CExMenu* m) { return !IsTopMenu(m); });
    ClickItem(menu, QStringLiteral("Grundlegende-Funktionen +"));
  }, IsTopMenu);
  QTest::mouseClick(Window().RowLabel(2), Qt::LeftButton);
  BuildCatalogue("EN");
  EXPECT_EQ(Live().ButtonType[2], kFnOffice);
  EXPECT_EQ(ButtonOfficeKeyOf(Live(), 2), 0x06);
  // The caption keeps the German text it got when chosen; rebuilding the catalogue in English does
  // not rewrite it.
  EXPECT_EQ(Window().RowLabel(2)->Caption(), "Kopieren");
}

}  // namespace
}  // namespace qm::test
