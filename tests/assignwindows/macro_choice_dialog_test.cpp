// The macro choice dialog opened by "Macro": the drop-down list of the store's names, the run
// mode boxes, OK and Cancel, OK without a choice, and clicks outside the open list.
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>

#include <cstring>

#include "assignwindows/assignment_dialog_layout.h"
#include "assignwindows/macro_choice_dialog.h"
#include "catalogue/text_catalogue.h"
#include "skin/bitmap_button.h"
#include "tests/assignwindows/assignment_fixture.h"

namespace qm::test {
namespace {

namespace layout = dialoglayout::macro;

// Clicks with the left button, without modifier keys, at a point given in the widget's own
// coordinates.
void ClickAt(QWidget* widget, QPoint at) { QTest::mouseClick(widget, Qt::LeftButton, {}, at); }

// Clicks the centre of the row's rectangle on the list's viewport, because item rectangles are in
// viewport coordinates, not the list widget's.
void ClickRow(QListWidget* list, int row) {
  ClickAt(list->viewport(), list->visualItemRect(list->item(row)).center());
}

// A point 8 pixels right of and below the top-left corner of a run mode's tick box, used both to
// click the box and to sample its painted colour.
QPoint TickBox(int mode) { return layout::kTickAt[mode] + QPoint(8, 8); }

// Collects the item texts in list order so a whole drop-down can be compared with one expected
// list.
QStringList Names(QListWidget* list) {
  QStringList names;
  for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
  return names;
}

using MacroDialogTest = AssignmentTest;

// The dialog starts with no choice (index -1) and mode 0 ticked. Row 2 closes the list and shows
// "Combo", and mode 1 moves the tick. OK then writes the macro type, index 2 and mode 1 into
// button 7 of the live settings and relabels row 7 "Macro:Combo" in both the window and the
// editing labels.
TEST_F(MacroDialogTest, TheThirdMacroInTheMiddleModeGivesIndexTwoAndModeOne) {
  WriteMacroNames({"Reload", "Burst", "Combo", "Sprint"});
  WhenShown<MacroChoiceDialog>([](MacroChoiceDialog* dialog) {
    EXPECT_EQ(dialog->ChosenIndex(), -1);
    EXPECT_EQ(dialog->RunMode(), 0);
    EXPECT_EQ(dialog->Prompt(), "Please select a macro!");
    EXPECT_EQ(PixelAt(dialog, TickBox(0)), kTickOnColor);
    EXPECT_EQ(PixelAt(dialog, TickBox(1)), kTickOffColor);

    ClickAt(dialog, layout::kNameField.center());
    ASSERT_TRUE(dialog->DropDownOpen());
    EXPECT_EQ(dialog->DropDown()->geometry(), layout::kDropDown);
    EXPECT_EQ(Names(dialog->DropDown()), QStringList({"Reload", "Burst", "Combo", "Sprint"}));
    // Rows are kListRowHeight apart from the top of the viewport, so row 2 starts at twice that
    // height.
    EXPECT_EQ(dialog->DropDown()->visualItemRect(dialog->DropDown()->item(2)).top(),
              2 * layout::kListRowHeight);
    ClickRow(dialog->DropDown(), 2);
    EXPECT_FALSE(dialog->DropDownOpen());
    EXPECT_EQ(dialog->ChosenIndex(), 2);
    EXPECT_EQ(dialog->ChosenNameText()->text(), "Combo");

    ClickAt(dialog, TickBox(1));
    EXPECT_EQ(dialog->RunMode(), 1);
    EXPECT_EQ(PixelAt(dialog, TickBox(0)), kTickOffColor);
    EXPECT_EQ(PixelAt(dialog, TickBox(1)), kTickOnColor);
    ClickAt(dialog, layout::kOkRect.center());
  });
  // The steps above are registered first and run while the dialog this command opens is up; the
  // checks below see the outcome after it has closed.
  MenuOf(7).OnAssignmentCommand(2012);
  EXPECT_EQ(Live().ButtonType[7], kFnMacro);
  EXPECT_EQ(Live().ButtonMacroIndex[7], 2);
  EXPECT_EQ(Live().ButtonMacroMode[7], 1);
  EXPECT_EQ(Window().RowLabel(7)->Caption(), "Macro:Combo");
  EXPECT_EQ(Editing().Labels()[7], "Macro:Combo");
}

// OK with no macro chosen, even after a mode change, and Cancel after a choice both leave the live
// settings and row 7's caption as they were.
TEST_F(MacroDialogTest, OkWithoutAChoiceAndCancelLeaveTheButtonAlone) {
  WriteMacroNames({"Reload", "Burst"});
  const ProfileSettings before = Live();
  const QString label = Window().RowLabel(7)->Caption();
  WhenShown<MacroChoiceDialog>([](MacroChoiceDialog* dialog) {
    ClickAt(dialog, TickBox(2));
    ClickAt(dialog, layout::kOkRect.center());
  });
  MenuOf(7).OnAssignmentCommand(2012);
  WhenShown<MacroChoiceDialog>([](MacroChoiceDialog* dialog) {
    ClickAt(dialog, layout::kNameField.center());
    ClickRow(dialog->DropDown(), 1);
    ClickAt(dialog, layout::kCancelRect.center());
  });
  MenuOf(7).OnAssignmentCommand(2012);
  // Compares the whole settings struct as raw bytes, so a change to any field fails the test.
  EXPECT_EQ(std::memcmp(&Live(), &before, sizeof before), 0);
  EXPECT_EQ(Window().RowLabel(7)->Caption(), label);
}

// A click outside the open list closes it, whether it lands on empty window space, a tick box or
// the name field. An earlier choice survives, and a click on a tick box still sets its mode after
// closing the list.
TEST_F(MacroDialogTest, AClickOutsideTheOpenListClosesItAndKeepsTheChoice) {
  WriteMacroNames({"Reload", "Burst", "Combo"});
  WhenShown<MacroChoiceDialog>([](MacroChoiceDialog* dialog) {
    ClickAt(dialog, layout::kNameField.center());
    ASSERT_TRUE(dialog->DropDownOpen());
    ClickAt(dialog, {300, 60});  // an empty part of the window
    EXPECT_FALSE(dialog->DropDownOpen());
    EXPECT_EQ(dialog->ChosenIndex(), -1);

    ClickAt(dialog, layout::kNameField.center());
    ClickRow(dialog->DropDown(), 0);
    ClickAt(dialog, layout::kNameField.center());
    ASSERT_TRUE(dialog->DropDownOpen());
    ClickAt(dialog, TickBox(2));  // closes the list, then sets the mode
    EXPECT_FALSE(dialog->DropDownOpen());
    EXPECT_EQ(dialog->ChosenIndex(), 0);
    EXPECT_EQ(dialog->RunMode(), 2);

    // The name field closes the open list as well.
    ClickAt(dialog, layout::kNameField.center());
    // The second click on the name field closes the list the first one opened, without changing
    // the chosen name.
    ClickAt(dialog, layout::kNameField.center());
    EXPECT_FALSE(dialog->DropDownOpen());
    EXPECT_EQ(dialog->ChosenName(), "Reload");
    ClickAt(dialog, layout::kOkRect.center());
  });
  MenuOf(9).OnAssignmentCommand(2012);
  EXPECT_EQ(Live().ButtonMacroIndex[9], 0);
  EXPECT_EQ(Live().ButtonMacroMode[9], 2);
}

// The names are read from the store each time the list opens. With no store the list is empty, and
// names written while the dialog is up appear at the next opening.
TEST_F(MacroDialogTest, TheListIsReadFromTheStoreAtEachOpening) {
  WhenShown<MacroChoiceDialog>([this](MacroChoiceDialog* dialog) {
    ClickAt(dialog, layout::kNameField.center());
    EXPECT_EQ(dialog->DropDown()->count(), 0);  // no store yet: an empty list
    // Closes the list so the next click reopens it and reads the store again.
    ClickAt(dialog, layout::kNameField.center());
    WriteMacroNames({"Reload", "Burst"});
    ClickAt(dialog, layout::kNameField.center());
    EXPECT_EQ(Names(dialog->DropDown()), QStringList({"Reload", "Burst"}));
    ClickAt(dialog, dialoglayout::kCloseRect.center());
  });
  MenuOf(9).OnAssignmentCommand(2012);
}

// With the German catalogue the prompt and mode texts change. A pixel just inside OK's corner
// switches from the normal colour to the hover colour when the pointer rests on the button.
TEST_F(MacroDialogTest, GermanTextsAndTheHoveredButton) {
  BuildCatalogue("DE");
  WhenShown<MacroChoiceDialog>([](MacroChoiceDialog* dialog) {
    EXPECT_EQ(dialog->Prompt(), "Bitte wählen Sie ein Makro aus!");
    EXPECT_EQ(dialog->ModeText(2), "Makro bei dauerhaft gedrückter Taste endlos ausführen.");
    const QPoint ok = layout::kOkRect.topLeft() + QPoint(1, 1);
    EXPECT_EQ(PixelAt(dialog, ok), kMacroButtonNormalColor);
    HoverAt(dialog, layout::kOkRect.center());
    EXPECT_EQ(PixelAt(dialog, ok), kMacroButtonOverColor);
    ClickAt(dialog, layout::kCancelRect.center());
  });
  MenuOf(9).OnAssignmentCommand(2012);
  // Restores the English catalogue so later tests see English texts.
  BuildCatalogue("EN");
}

// Unplugging the device while the dialog is open ends it as Cancel. The window is hidden
// afterwards and the settings stay unchanged even though a row was chosen.
TEST_F(MacroDialogTest, UnpluggingTheMouseEndsTheDialogAsCancel) {
  WriteMacroNames({"Reload"});
  const ProfileSettings before = Live();
  WhenShown<MacroChoiceDialog>([this](MacroChoiceDialog* dialog) {
    ClickAt(dialog, layout::kNameField.center());
    ClickRow(dialog->DropDown(), 0);
    fx_.Emulator().Firmware().Unplug();
  });
  MenuOf(9).OnAssignmentCommand(2012);
  EXPECT_FALSE(Window().isVisible());
  EXPECT_EQ(std::memcmp(&Live(), &before, sizeof before), 0);
}

// Without its background image the dialog first reports the failure in a message box, then still
// opens without a background and can be closed.
TEST_F(MacroDialogTest, AMissingBackgroundIsReported) {
  fx_.Folder().RemoveSkin("macro-key.png");
  WhenShown<QMessageBox>([](QMessageBox* box) {
    EXPECT_EQ(box->text(), "Macro Key Dialog Load background image failed!!!");
    EXPECT_EQ(box->windowTitle(), "error");
    box->accept();
  });
  WhenShown<MacroChoiceDialog>([](MacroChoiceDialog* dialog) {
    EXPECT_FALSE(dialog->HasBackground());
    ClickAt(dialog, dialoglayout::kCloseRect.center());
  });
  MenuOf(9).OnAssignmentCommand(2012);
}

}  // namespace
}  // namespace qm::test
