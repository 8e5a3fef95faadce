// The macro manager window driven as the user drives it: new, delete, rename, the loop count,
// the context menu's inserts, delay editing, the keys an in-place editor must get, OK and Cancel.
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "catalogue/text_catalogue.h"
#include "ini/private_profile.h"
#include "macro/macro_list_rules.h"
#include "macro/macro_store.h"
#include "skin/ex_menu.h"
#include "tests/macro/macro_test_files.h"
#include "tests/macrowindows/manager_fixture.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Area = CMacroProgramDialog::Area;
using test::StoreMacro;
using test::StoreText;

class MacroManagerTest : public test::ManagerFixture {
 protected:
  std::string LoopTimes(const std::string& name) const {
    return GetPrivateProfileString(name, "MacroLoopTimes", "", Store());
  }
  void SelectEvent(int row) {
    dialog_->EventList()->setCurrentRow(row);
    Settle();
  }
  // Types into the loop field as the user does: everything selected, then the digits.
  void TypeLoops(const QString& digits) {
    QLineEdit* field = dialog_->LoopField();
    field->selectAll();
    QTest::keyClicks(field, digits);
    Settle();
  }
};

TEST_F(MacroManagerTest, NewAndDeleteFollowTheListRules) {
  CMacroProgramDialog& dialog = Open();
  EXPECT_THAT(Names(), IsEmpty());
  EXPECT_FALSE(dialog.LoopField()->isEnabled());

  Click(Area::kNew);
  Click(Area::kNew);
  EXPECT_THAT(Names(), ElementsAre("Macro_1", "Macro_2"));
  EXPECT_EQ(dialog.NameList()->currentRow(), 1);
  // The new row is selected and its loop count starts at 1, both in the field and in its store
  // section.
  EXPECT_EQ(dialog.LoopField()->text(), "1");
  EXPECT_EQ(LoopTimes("Macro_2"), "1");
  // A new name reaches the store's list with the next save (here the second New's).
  EXPECT_THAT(ReadMacroNames(Store()), ElementsAre("Macro_1"));

  // Deleting the last macro selects the one before it.
  Click(Area::kDelete);
  // Deleting the selected last row, Macro_2, leaves one name; the selection moves back to row 0,
  // and the store's list already matched.
  EXPECT_THAT(Names(), ElementsAre("Macro_1"));
  EXPECT_EQ(dialog.NameList()->currentRow(), 0);
  EXPECT_THAT(ReadMacroNames(Store()), ElementsAre("Macro_1"));

  // Twelve at most; the thirteenth is refused with the limit message.
  for (int i = 0; i < 11; ++i) Click(Area::kNew);
  // With one macro left, eleven more News reach twelve, the limit, and no message is raised on the
  // way.
  ASSERT_EQ(Names().size(), 12u);
  EXPECT_THAT(messages_, IsEmpty());
  // The refused New leaves the count at twelve and raises exactly one message.
  Click(Area::kNew);
  EXPECT_EQ(Names().size(), 12u);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].caption, "ATTENTION!");
  EXPECT_EQ(messages_[0].text, "Up to 12 Macros Possible.");

  // Deleting the only macro empties both lists and the store's list.
  for (int i = 0; i < 12; ++i) Click(Area::kDelete);
  // Twelve deletes clear every macro, so the name list and the event list are both empty.
  EXPECT_THAT(Names(), IsEmpty());
  EXPECT_THAT(Lines(), IsEmpty());
  // The store keeps the count under MacroName/MacroCount and writes it as "0" instead of removing
  // the key.
  EXPECT_EQ(GetPrivateProfileString("MacroName", "MacroCount", "", Store()), "0");
}

TEST_F(MacroManagerTest, NewNeverRepeatsAName) {
  // The store lists Macro_2 before Macro_1, so New must choose a number no existing name uses (3)
  // rather than count the rows or follow the last name.
  WriteStore(StoreText({{"Macro_2", "1", {"A   Dn"}}, {"Macro_1", "1", {"B   Dn"}}}));
  Open();
  Click(Area::kNew);
  // The stored order is kept and the new name is appended after the existing ones.
  EXPECT_THAT(Names(), ElementsAre("Macro_2", "Macro_1", "Macro_3"));
  // The new macro starts empty and the others keep their lines.
  EXPECT_THAT(Lines(), IsEmpty());
  EXPECT_THAT(ReadMacroSection(Store(), "Macro_2").lines, ElementsAre("A   Dn"));
}

TEST_F(MacroManagerTest, DeleteKeepsEveryButtonOnItsMacro) {
  WriteStore(StoreText({{"Zero", "1", {"A   Dn"}}, {"One", "1", {"B   Dn"}}, {"Two", "1", {"C   Dn"}}}));
  // Each of the first three buttons is bound to a macro by index, with a label naming that macro,
  // so the delete can be traced through the indices and the labels.
  ProfileSettings& record = session_->Record();
  const int macros[] = {0, 1, 2};
  for (int row = 0; row < 3; ++row) {
    record.ButtonType[row] = kFnMacro;
    record.ButtonMacroIndex[row] = static_cast<uint8_t>(macros[row]);
    session_->AssignmentLabels()[row] = "Macro:" + std::string(row == 0 ? "Zero" : row == 1 ? "One" : "Two");
  }
  CMacroProgramDialog& dialog = Open();
  dialog.NameList()->setCurrentRow(1);
  Settle();
  // Row 1, "One", is deleted. Its button is disabled, the button before it is unchanged, and the
  // button after it is moved down by one: index 2 becomes 1, so it still names "Two".
  Click(Area::kDelete);

  EXPECT_THAT(Names(), ElementsAre("Zero", "Two"));
  EXPECT_EQ(record.ButtonType[0], kFnMacro);
  EXPECT_EQ(record.ButtonMacroIndex[0], 0);
  EXPECT_EQ(record.ButtonType[1], kFnDisabled);
  EXPECT_EQ(session_->AssignmentLabels()[1], "Deactivated");
  EXPECT_EQ(record.ButtonType[2], kFnMacro);
  EXPECT_EQ(record.ButtonMacroIndex[2], 1);  // "Two" is macro 1 now
  EXPECT_EQ(session_->AssignmentLabels()[2], "Macro:Two");
}

TEST_F(MacroManagerTest, RenameWritesTheNewNameAndRefusesBadNames) {
  // Macro_1 has the loop text "3" and two lines, so the rename can be checked to move both into
  // the new section.
  WriteStore(StoreText({{"Macro_1", "3", {"A   Dn", "A   Up"}}, {"Other", "1", {"B   Dn"}}}));
  CMacroProgramDialog& dialog = Open();
  ASSERT_EQ(dialog.NameList()->currentRow(), 0);

  // DoubleClickRow returns the in-place editor it opened, or null when no editor is open.
  CLBEditorWnd* editor = DoubleClickRow(dialog.NameList(), 0);
  ASSERT_NE(editor, nullptr);
  // The section stays in the store while the name is being edited.
  EXPECT_THAT(ReadMacroSection(Store(), "Macro_1").lines, ElementsAre("A   Dn", "A   Up"));
  editor->setText(QStringLiteral("Fight"));
  QTest::keyClick(editor, Qt::Key_Return);
  Settle();
  EXPECT_TRUE(dialog.isVisible()) << "Enter ended the edit, not the window";
  EXPECT_THAT(Names(), ElementsAre("Fight", "Other"));
  EXPECT_THAT(ReadMacroNames(Store()), ElementsAre("Fight", "Other"));
  EXPECT_THAT(ReadMacroSection(Store(), "Fight").lines, ElementsAre("A   Dn", "A   Up"));
  EXPECT_EQ(ReadMacroSection(Store(), "Fight").loop_text, "3");
  // After the rename no lines can be read under the old section name.
  EXPECT_THAT(ReadMacroSection(Store(), "Macro_1").lines, IsEmpty());

  // Each refused case pairs the typed text with the catalogue slot of the message it must raise.
  struct Case {
    QString typed;
    int slot;
  } refused[] = {
      {QString(), kSlotMacroNameEmpty},
      {QStringLiteral("macroname"), kSlotMacroNameReserved},
      {QStringLiteral("OTHER"), kSlotMacroNameTaken},
      {QString(40, QLatin1Char('W')), kSlotMacroNameTooLong},
      {QStringLiteral("a=b"), kSlotMacroNameCharacters},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.typed.toStdString());
    messages_.clear();
    // Every case edits row 0, which is now "Fight".
    CLBEditorWnd* again = DoubleClickRow(dialog.NameList(), 0);
    ASSERT_NE(again, nullptr);
    again->setText(c.typed);
    QTest::keyClick(again, Qt::Key_Return);
    Settle();
    // A refused name leaves the list, the store's list and the section unchanged and raises one
    // message from that slot. The tests for "macroname" and "OTHER" show that the reserved check
    // and the taken check both ignore letter case.
    EXPECT_THAT(Names(), ElementsAre("Fight", "Other"));
    EXPECT_THAT(ReadMacroNames(Store()), ElementsAre("Fight", "Other"));
    EXPECT_THAT(ReadMacroSection(Store(), "Fight").lines, ElementsAre("A   Dn", "A   Up"));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, CatalogueText(c.slot));
  }
}

TEST_F(MacroManagerTest, KeysReachAnOpenEditorButNeverCloseTheWindow) {
  WriteStore(StoreText({{"Macro_1", "1", {"A   Dn"}}}));
  CMacroProgramDialog& dialog = Open();
  // Each key goes both to the name list and to the dialog itself. By QDialog's default, Esc would
  // reject and Return would trigger the default button, so these keys must be handled before that
  // happens.
  for (int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space, Qt::Key_F1}) {
    QTest::keyClick(dialog.NameList(), static_cast<Qt::Key>(key));
    QTest::keyClick(&dialog, static_cast<Qt::Key>(key));
  }
  Settle();
  EXPECT_TRUE(dialog.isVisible());

  // Esc goes to the editor: the edit ends without taking the typed text.
  CLBEditorWnd* editor = DoubleClickRow(dialog.NameList(), 0);
  ASSERT_NE(editor, nullptr);
  // The typed text and the space are discarded by Escape. No editor stays open and the name does
  // not change.
  QTest::keyClicks(editor, QStringLiteral("Zed"));
  QTest::keyClick(editor, Qt::Key_Space);
  QTest::keyClick(editor, Qt::Key_Escape);
  Settle();
  EXPECT_EQ(OpenEditor(), nullptr);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_THAT(Names(), ElementsAre("Macro_1"));

  // Space reaches it too.
  editor = DoubleClickRow(dialog.NameList(), 0);
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("Big"));
  // end(false) moves the cursor to the end without selecting anything, so the space and "One" are
  // appended to "Big" instead of replacing it.
  editor->end(false);
  QTest::keyClick(editor, Qt::Key_Space);
  QTest::keyClicks(editor, QStringLiteral("One"));
  // The keypad Enter key commits the edit just as Return does.
  QTest::keyClick(editor, Qt::Key_Enter);
  Settle();
  EXPECT_THAT(Names(), ElementsAre("Big One"));
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(MacroManagerTest, LoopCountIsClampedAndStored) {
  WriteStore(StoreText({{"Macro_1", "1", {"A   Dn"}}}));
  CMacroProgramDialog& dialog = Open();
  EXPECT_FALSE(dialog.LoopsTicked());
  EXPECT_FALSE(dialog.LoopField()->isEnabled());
  // Ticking the loop box is what enables the field.
  Click(Area::kLoopBox);
  ASSERT_TRUE(dialog.LoopField()->isEnabled());

  // An out-of-range count such as "0", and later "70000", is replaced by 1 in both the field and
  // the store.
  TypeLoops(QStringLiteral("0"));
  EXPECT_EQ(dialog.LoopField()->text(), "1");
  EXPECT_EQ(LoopTimes("Macro_1"), "1");
  TypeLoops(QStringLiteral("70000"));
  EXPECT_EQ(dialog.LoopField()->text(), "1");
  EXPECT_EQ(LoopTimes("Macro_1"), "1");
  TypeLoops(QStringLiteral("5"));
  EXPECT_EQ(dialog.LoopField()->text(), "5");
  EXPECT_EQ(LoopTimes("Macro_1"), "5");
  // Typing without selecting first adds to the existing "5", and the letter and the space are
  // rejected.
  QTest::keyClicks(dialog.LoopField(), QStringLiteral("x "));  // digits only
  EXPECT_EQ(dialog.LoopField()->text(), "5");

  // The box follows the count when the macro is loaded again.
  Click(Area::kOk);
  Open();
  // On reload a stored count of 5 ticks the box again.
  EXPECT_TRUE(dialog.LoopsTicked());
  EXPECT_EQ(dialog.LoopField()->text(), "5");
}

TEST_F(MacroManagerTest, ContextMenuInsertsClicksAndDelays) {
  WriteStore(StoreText({{"Macro_1", "1", {"A   Dn", "50 ms", "A   Up"}}}));
  CMacroProgramDialog& dialog = Open();
  // Row 1, the "50 ms" line, is the selected line when the menu is used.
  SelectEvent(1);

  // The menu opens over the event list with its five items, 140 pixels wide.
  QStringList shown;
  int width = 0;
  // The menu runs its own loop: a timer chooses the item once it is up.
  QTimer chooser;
  // The lambda polls every 5 ms until the popup exists. It stops the timer so it acts only once,
  // records the item texts and the width, and chooses item 1 with Return.
  QObject::connect(&chooser, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<CExMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    chooser.stop();
    for (const CExMenu::Item& item : menu->Items()) shown << item.text;
    width = menu->ItemWidth();
    menu->setActiveAction(menu->Items().at(1).action);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  chooser.start(5);
  QListWidget* list = dialog.EventList();
  // The right click lands on row 2, but row 1 stays selected. The left-button pair goes in after
  // the selected line, at rows 2 and 3, and row 2 becomes current.
  QTest::mousePress(list->viewport(), Qt::RightButton, {}, list->visualItemRect(list->item(2)).center());
  Settle();
  EXPECT_EQ(shown, QStringList({"Delete", "Insert Left Button", "Insert Middle Button",
                                "Inset Right Button", "Inset Delay"}));
  EXPECT_EQ(width, 140);
  EXPECT_THAT(Lines(), ElementsAre("A   Dn", "50 ms", "L-Button   Dn", "L-Button   Up", "A   Up"));
  EXPECT_EQ(list->currentRow(), 2) << "a right click does not select another line";
  EXPECT_EQ(ReadMacroSection(Store(), "Macro_1").lines, Lines());

  SelectEvent(3);
  // The delay goes in before the selected line. "L-Button   Up" moves from row 3 to row 4 and
  // stays selected.
  dialog.RunEventCommand(CMacroProgramDialog::kCmdInsertDelay);
  EXPECT_THAT(Lines(), ElementsAre("A   Dn", "50 ms", "L-Button   Dn", "50 ms", "L-Button   Up",
                                   "A   Up"));
  EXPECT_EQ(list->currentRow(), 4);
  dialog.RunEventCommand(CMacroProgramDialog::kCmdInsertDelay);  // after a delay line: nothing
  EXPECT_EQ(Lines().size(), 6u);
  // The right-button pair goes in after the selected row 4, at rows 5 and 6.
  dialog.RunEventCommand(CMacroProgramDialog::kCmdInsertRight);
  EXPECT_THAT(Lines(), ElementsAre("A   Dn", "50 ms", "L-Button   Dn", "50 ms", "L-Button   Up",
                                   "R-Button   Dn", "R-Button   Up", "A   Up"));
  SelectEvent(0);
  // The edits are saved to the store as they happen, so after deleting row 0 the stored lines
  // still equal the list.
  dialog.RunEventCommand(CMacroProgramDialog::kCmdDeleteLine);
  EXPECT_EQ(Lines().front(), "50 ms");
  EXPECT_EQ(ReadMacroSection(Store(), "Macro_1").lines, Lines());
  EXPECT_THAT(messages_, IsEmpty());
}

TEST_F(MacroManagerTest, InsertsStopAtAFullSlot) {
  std::vector<std::string> full;
  // The test treats 62 alternating lines as a full slot, so inserting a middle-button pair is
  // refused.
  for (int i = 0; i < 62; ++i) full.push_back(i % 2 ? "A   Up" : "A   Dn");
  WriteStore(StoreText({{"Macro_1", "1", full}}));
  CMacroProgramDialog& dialog = Open();
  SelectEvent(5);
  dialog.RunEventCommand(CMacroProgramDialog::kCmdInsertMiddle);
  // The refused insert leaves both the list and the store unchanged and raises one ATTENTION
  // message.
  EXPECT_EQ(Lines(), full);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].caption, "ATTENTION!");
  EXPECT_EQ(messages_[0].text, CatalogueText(kSlotMacroSlotFull));
  EXPECT_EQ(ReadMacroSection(Store(), "Macro_1").lines, full);
}

TEST_F(MacroManagerTest, DelayLinesAreEditedOnTheSecondDoubleClick) {
  std::vector<std::string> lines = {"A   Dn", "50 ms", "A   Up"};
  for (int i = 0; i < 60; ++i) lines.push_back(i % 2 ? "B   Up" : "B   Dn");  // 124 bytes
  WriteStore(StoreText({{"Macro_1", "1", lines}}));
  CMacroProgramDialog& dialog = Open();
  // CurSel persists between actions. It must not already be 1, or the first double click below
  // would open an editor at once.
  const int cursel = dialog.CurSel();
  ASSERT_NE(cursel, 1);

  EXPECT_EQ(DoubleClickRow(dialog.EventList(), 1), nullptr) << "the first one only marks it";
  EXPECT_EQ(dialog.CurSel(), 1);
  CLBEditorWnd* editor = DoubleClickRow(dialog.EventList(), 1);
  ASSERT_NE(editor, nullptr);
  // The editor adds the " ms" suffix: the digits "120" become the line "120 ms" in both the list
  // and the store.
  QTest::keyClicks(editor, QStringLiteral("12x0"));  // digits only
  QTest::keyClick(editor, Qt::Key_Return);
  Settle();
  EXPECT_EQ(Lines()[1], "120 ms");
  EXPECT_EQ(ReadMacroSection(Store(), "Macro_1").lines[1], "120 ms");

  // A delay above 1270 ms needs a long record, which does not fit any more.
  editor = DoubleClickRow(dialog.EventList(), 1);
  ASSERT_NE(editor, nullptr);
  // The value 2000 is over 1270, so it is refused with the slot-full message and the line keeps
  // "120 ms".
  QTest::keyClicks(editor, QStringLiteral("2000"));
  QTest::keyClick(editor, Qt::Key_Return);
  Settle();
  EXPECT_EQ(Lines()[1], "120 ms");
  EXPECT_EQ(ReadMacroSection(Store(), "Macro_1").lines[1], "120 ms");
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, CatalogueText(kSlotMacroSlotFull));

  // m_cursel outlives the window: the next opening's first double click on that line edits.
  Click(Area::kCancel);
  Open();
  EXPECT_NE(DoubleClickRow(dialog.EventList(), 1), nullptr);
}

TEST_F(MacroManagerTest, OkCompilesTheStoreAndCancelKeepsTheSlots) {
  WriteStore(StoreText({{"Macro_1", "2", {"A   Dn", "120 ms", "A   Up"}}}));
  CMacroProgramDialog& dialog = Open();
  SelectEvent(2);
  // A left-button pair goes in after "A   Up", which gives five lines.
  dialog.RunEventCommand(CMacroProgramDialog::kCmdInsertLeft);
  Click(Area::kOk);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  ManagerSlots expected{};
  // The expected buffer is compiled from the store that OK has just written, and the dialog's
  // SlotBuffer must match it in full.
  CompileManagerSlots(Store(), expected);
  EXPECT_EQ(dialog.SlotBuffer(), expected);
  // The first ten bytes are also pinned to fixed values, so a change in CompileManagerSlots
  // itself, which the full comparison would follow, is still caught.
  const std::vector<uint8_t> head = {0x00, 0x02, 0x0C, 0x04, 0x85, 0x04, 0x05, 0xF0, 0x85, 0xF0};
  EXPECT_TRUE(std::equal(head.begin(), head.end(), dialog.SlotBuffer().begin()));

  // Cancel: the store keeps the edit, the buffer keeps what OK compiled.
  Open();
  SelectEvent(0);
  dialog.RunEventCommand(CMacroProgramDialog::kCmdDeleteLine);
  Click(Area::kClose);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(dialog.SlotBuffer(), expected);
  // The store keeps the Cancel-time edit: five lines after the insert, minus the deleted one,
  // leaves four.
  EXPECT_EQ(ReadMacroSection(Store(), "Macro_1").lines.size(), 4u);

  // OK with no macro left compiles twelve empty slots.
  Open();
  // Only Macro_1 exists, so one Delete empties the list before OK compiles.
  Click(Area::kDelete);
  Click(Area::kOk);
  // With no macro left, the compiled buffer equals a value-initialised ManagerSlots.
  EXPECT_EQ(dialog.SlotBuffer(), ManagerSlots{});
}

TEST_F(MacroManagerTest, TheWindowMovesWhenDraggedByAnEmptySpot) {
  CMacroProgramDialog& dialog = Open();
  const QPoint start = dialog.pos();
  const QPoint spot(450, 250);  // background: no button, box or child
  // This assertion checks that the spot really is background, so a layout change cannot turn the
  // drag into a click on a child widget.
  ASSERT_EQ(dialog.childAt(spot), nullptr);
  QTest::mousePress(&dialog, Qt::LeftButton, {}, spot);
  // The move event marks the left button as held, so the dialog treats it as a drag.
  QMouseEvent drag(QEvent::MouseMove, spot + QPoint(30, 20), dialog.mapToGlobal(spot + QPoint(30, 20)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&dialog, &drag);
  QTest::mouseRelease(&dialog, Qt::LeftButton, {}, spot + QPoint(30, 20));
  // The window moves by exactly the drag offset of (30, 20).
  EXPECT_EQ(dialog.pos(), start + QPoint(30, 20));
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(MacroManagerTest, PaintedButtonsLightUpUnderThePointer) {
  CMacroProgramDialog& dialog = Open();
  const QPoint ok = CMacroProgramDialog::AreaRect(Area::kOk).center();
  QTest::mouseMove(&dialog, ok);
  Settle();
  EXPECT_TRUE(dialog.Hovered(Area::kOk));
  const QImage shown = dialog.grab().toImage();
  const QImage over(QString::fromStdString((folder_ / "Skins/MacroManagement/button-cancel-over.png").string()));
  const QRect rect = CMacroProgramDialog::AreaRect(Area::kOk);
  // Only the RGB bits are compared, because the mask drops alpha, at a point two pixels inside the
  // area.
  EXPECT_EQ(shown.pixel(rect.topLeft() + QPoint(2, 2)) & 0xFFFFFF,
            over.convertToFormat(QImage::Format_ARGB32).pixel(2, 2) & 0xFFFFFF);
  // The point (200, 20) lies outside the OK area, so its highlight must go.
  QTest::mouseMove(&dialog, QPoint(200, 20));
  Settle();
  EXPECT_FALSE(dialog.Hovered(Area::kOk));
}

}  // namespace
}  // namespace qm
