// The macro manager window driven as the user drives it: new, delete, rename, the loop count,
// the context menu's inserts, delay editing, the keys an in-place editor must get, OK and Cancel.
// Edits change only the window's working copy: OK writes them into the store, every other way
// out leaves the store and the profile files as they were.
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>

#include "catalogue/text_catalogue.h"
#include "ini/private_profile.h"
#include "macro/macro_compiler.h"
#include "macro/macro_list_rules.h"
#include "macro/macro_store.h"
#include "macrowindows/macro_manager_texts.h"
#include "skin/ex_menu.h"
#include "tests/macro/macro_test_files.h"
#include "tests/macrowindows/manager_fixture.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Area = MacroManagerWindow::Area;
using test::StoreMacro;
using test::StoreText;

// Adds three helpers to ManagerFixture: one reads a macro's loop count back from the store file,
// and two drive the window. Both of those end with Settle() so that queued events run before the
// test checks anything.
class MacroManagerTest : public test::ManagerFixture {
 protected:
  // Reads the file on disk rather than the window, so it shows only what OK has written. A missing
  // key gives the empty default.
  std::string LoopTimes(const std::string& name) const {
    return GetPrivateProfileString(name, "MacroLoopTimes", "", Store());
  }
  void SelectEvent(int row) {
    // Only the current row changes. Settle() lets the window load the selected line before the
    // caller looks.
    dialog_->EventList()->setCurrentRow(row);
    Settle();
  }
  // Types into the loop field as the user does: everything selected, then the digits.
  void TypeLoops(const QString& digits) {
    QLineEdit* field = dialog_->LoopField();
    // Selecting all first makes the digits replace the old count instead of being appended to it:
    // typing "5" over "1" gives 5, not 15.
    field->selectAll();
    QTest::keyClicks(field, digits);
    Settle();
  }
};

// Covers New up to twelve macros, the reselection after Delete, the limit message, and that
// nothing reaches the disk before OK.
TEST_F(MacroManagerTest, NewAndDeleteFollowTheListRules) {
  MacroManagerWindow& dialog = Open();
  EXPECT_THAT(Names(), IsEmpty());
  // With no macro selected there is no count to edit, so the field is disabled.
  EXPECT_FALSE(dialog.LoopField()->isEnabled());

  Click(Area::kNew);
  Click(Area::kNew);
  EXPECT_THAT(Names(), ElementsAre("Macro_1", "Macro_2"));
  // The macro just added becomes the selected row, and its loop field starts at 1.
  EXPECT_EQ(dialog.NameList()->currentRow(), 1);
  EXPECT_EQ(dialog.LoopField()->text(), "1");

  // Deleting the last macro selects the one before it.
  Click(Area::kDelete);
  EXPECT_THAT(Names(), ElementsAre("Macro_1"));
  EXPECT_EQ(dialog.NameList()->currentRow(), 0);

  // Twelve at most; the thirteenth is refused with the limit message.
  for (int i = 0; i < 11; ++i) Click(Area::kNew);
  ASSERT_EQ(Names().size(), 12u);
  EXPECT_THAT(messages_, IsEmpty());
  // The thirteenth New is refused: the list stays at twelve and exactly one message is shown.
  Click(Area::kNew);
  EXPECT_EQ(Names().size(), 12u);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].caption, "ATTENTION!");
  EXPECT_EQ(messages_[0].text, "Up to 12 Macros Possible.");

  // Deleting the only macro empties both lists.
  for (int i = 0; i < 12; ++i) Click(Area::kDelete);
  EXPECT_THAT(Names(), IsEmpty());
  EXPECT_THAT(Lines(), IsEmpty());
  // The fixture starts without a store file, and since OK was never pressed it still does not
  // exist.
  EXPECT_FALSE(std::filesystem::exists(Store())) << "nothing is written before OK";

  // OK writes what the list shows.
  Click(Area::kNew);
  // The first store ever written holds just the one macro the list shows.
  Click(Area::kOk);
  EXPECT_THAT(ReadMacroNames(Store()), ElementsAre("Macro_1"));
}

TEST_F(MacroManagerTest, NewNeverRepeatsAName) {
  // Macro_1 and Macro_2 are both taken, listed out of order, so New picks Macro_3 and appends it
  // after them.
  WriteStore(StoreText({{"Macro_2", "1", {"A   Dn"}}, {"Macro_1", "1", {"B   Dn"}}}));
  Open();
  Click(Area::kNew);
  EXPECT_THAT(Names(), ElementsAre("Macro_2", "Macro_1", "Macro_3"));
  // The new macro starts empty and the others keep their lines.
  EXPECT_THAT(Lines(), IsEmpty());
  // The store is unchanged because nothing has been committed.
  EXPECT_THAT(ReadMacroSection(Store(), "Macro_2").lines, ElementsAre("A   Dn"));
}

TEST_F(MacroManagerTest, DeleteKeepsEveryButtonOnItsMacroOnceOkCommitsIt) {
  // Three macros, each bound by index to button rows 0 to 2, with labels of the form
  // "Macro:<name>".
  WriteStore(StoreText({{"Zero", "1", {"A   Dn"}}, {"One", "1", {"B   Dn"}}, {"Two", "1", {"C   Dn"}}}));
  const char* names[] = {"Zero", "One", "Two"};
  session_->Edit([](ProfileSettings& record) {
    for (int row = 0; row < 3; ++row) {
      record.ButtonType[row] = kFnMacro;
      record.ButtonMacroIndex[row] = static_cast<uint8_t>(row);
    }
  });
  for (int row = 0; row < 3; ++row) session_->SetLabel(row, std::string("Macro:") + names[row]);
  // Held as a reference, so the later checks see the record as OK changes it.
  const ProfileSettings& record = session_->Record();
  MacroManagerWindow& dialog = Open();
  dialog.NameList()->setCurrentRow(1);
  Settle();
  // Deletes "One", which is row 1.
  Click(Area::kDelete);
  EXPECT_THAT(Names(), ElementsAre("Zero", "Two"));
  EXPECT_EQ(record.ButtonMacroIndex[2], 2) << "the buttons follow at OK, not before";

  Click(Area::kOk);
  EXPECT_THAT(ReadMacroNames(Store()), ElementsAre("Zero", "Two"));
  // Worked case: deleting macro 1 disables button 1 and labels it "Deactivated", and moves button
  // 2's index from 2 to 1 because "Two" shifts up. Button 0 is untouched.
  EXPECT_EQ(record.ButtonType[0], kFnMacro);
  EXPECT_EQ(record.ButtonMacroIndex[0], 0);
  EXPECT_EQ(record.ButtonType[1], kFnDisabled);
  EXPECT_EQ(session_->Labels()[1], "Deactivated");
  EXPECT_EQ(record.ButtonType[2], kFnMacro);
  EXPECT_EQ(record.ButtonMacroIndex[2], 1);  // "Two" is macro 1 now
  EXPECT_EQ(session_->Labels()[2], "Macro:Two");
}

TEST_F(MacroManagerTest, RenameWritesTheNewNameAndRefusesBadNames) {
  WriteStore(StoreText({{"Macro_1", "3", {"A   Dn", "A   Up"}}, {"Other", "1", {"B   Dn"}}}));
  MacroManagerWindow& dialog = Open();
  ASSERT_EQ(dialog.NameList()->currentRow(), 0);

  // DoubleClickRow returns the in-place editor it opened, or nullptr when none opened.
  CLBEditorWnd* editor = DoubleClickRow(dialog.NameList(), 0);
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("Fight"));
  QTest::keyClick(editor, Qt::Key_Return);
  Settle();
  // Return is taken by the editor and is never the dialog's default accept.
  EXPECT_TRUE(dialog.isVisible()) << "Enter ended the edit, not the window";
  EXPECT_THAT(Names(), ElementsAre("Fight", "Other"));

  // Each typed name is paired with the catalogue slot whose text the window must show. After every
  // refusal the name stays "Fight".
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
  // Each round opens a fresh editor on row 0 and expects exactly one message.
  for (const Case& c : refused) {
    SCOPED_TRACE(c.typed.toStdString());
    messages_.clear();
    CLBEditorWnd* again = DoubleClickRow(dialog.NameList(), 0);
    ASSERT_NE(again, nullptr);
    again->setText(c.typed);
    QTest::keyClick(again, Qt::Key_Return);
    Settle();
    // A name that differs from "Other" only in case still counts as taken, so "OTHER" is refused.
    EXPECT_THAT(Names(), ElementsAre("Fight", "Other"));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, CatalogueText(c.slot));
  }

  // The store takes the new name at OK, with the macro's lines and loop count.
  EXPECT_THAT(ReadMacroNames(Store()), ElementsAre("Macro_1", "Other"));
  Click(Area::kOk);
  EXPECT_THAT(ReadMacroNames(Store()), ElementsAre("Fight", "Other"));
  EXPECT_THAT(ReadMacroSection(Store(), "Fight").lines, ElementsAre("A   Dn", "A   Up"));
  EXPECT_EQ(ReadMacroSection(Store(), "Fight").loop_text, "3");
  // After the rename is committed, the old section name yields no lines.
  EXPECT_THAT(ReadMacroSection(Store(), "Macro_1").lines, IsEmpty());
}

TEST_F(MacroManagerTest, KeysReachAnOpenEditorButNeverCloseTheWindow) {
  WriteStore(StoreText({{"Macro_1", "1", {"A   Dn"}}}));
  MacroManagerWindow& dialog = Open();
  // With no editor open, Escape, Return, Space and F1, sent both to the list and to the dialog,
  // never close the window.
  for (int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space, Qt::Key_F1}) {
    QTest::keyClick(dialog.NameList(), static_cast<Qt::Key>(key));
    QTest::keyClick(&dialog, static_cast<Qt::Key>(key));
  }
  Settle();
  EXPECT_TRUE(dialog.isVisible());

  // Esc goes to the editor: the edit ends without taking the typed text.
  CLBEditorWnd* editor = DoubleClickRow(dialog.NameList(), 0);
  ASSERT_NE(editor, nullptr);
  // The typed text and the space are dropped when Escape ends the edit.
  QTest::keyClicks(editor, QStringLiteral("Zed"));
  QTest::keyClick(editor, Qt::Key_Space);
  QTest::keyClick(editor, Qt::Key_Escape);
  Settle();
  // OpenEditor() gives nullptr once the edit has ended.
  EXPECT_EQ(OpenEditor(), nullptr);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_THAT(Names(), ElementsAre("Macro_1"));

  // Space reaches it too.
  editor = DoubleClickRow(dialog.NameList(), 0);
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("Big"));
  // Moves the cursor to the end without selecting, so the space and "One" follow "Big" instead of
  // replacing it.
  editor->end(false);
  QTest::keyClick(editor, Qt::Key_Space);
  QTest::keyClicks(editor, QStringLiteral("One"));
  // The keypad Enter commits the edit just as Return does.
  QTest::keyClick(editor, Qt::Key_Enter);
  Settle();
  EXPECT_THAT(Names(), ElementsAre("Big One"));
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(MacroManagerTest, LoopCountIsClampedAndStored) {
  WriteStore(StoreText({{"Macro_1", "1", {"A   Dn"}}}));
  MacroManagerWindow& dialog = Open();
  // A stored count of "1" loads with the box unticked and the field disabled. Clicking the box
  // enables the field.
  EXPECT_FALSE(dialog.LoopsTicked());
  EXPECT_FALSE(dialog.LoopField()->isEnabled());
  Click(Area::kLoopBox);
  ASSERT_TRUE(dialog.LoopField()->isEnabled());

  // Both 0 and 70000 leave the field at "1".
  TypeLoops(QStringLiteral("0"));
  EXPECT_EQ(dialog.LoopField()->text(), "1");
  TypeLoops(QStringLiteral("70000"));
  EXPECT_EQ(dialog.LoopField()->text(), "1");
  TypeLoops(QStringLiteral("5"));
  EXPECT_EQ(dialog.LoopField()->text(), "5");
  // The letter and the space are both rejected.
  QTest::keyClicks(dialog.LoopField(), QStringLiteral("x "));  // digits only
  EXPECT_EQ(dialog.LoopField()->text(), "5");
  // Typed counts are kept with the macro when another one is shown in between.
  Click(Area::kNew);
  dialog.NameList()->setCurrentRow(0);
  Settle();
  EXPECT_EQ(dialog.LoopField()->text(), "5");
  EXPECT_EQ(LoopTimes("Macro_1"), "1");

  // The box follows the count when the macro is loaded again.
  Click(Area::kOk);
  // OK writes the 5, and reopening shows the box ticked with the field at 5.
  EXPECT_EQ(LoopTimes("Macro_1"), "5");
  Open();
  EXPECT_TRUE(dialog.LoopsTicked());
  EXPECT_EQ(dialog.LoopField()->text(), "5");
}

TEST_F(MacroManagerTest, ContextMenuInsertsClicksAndDelays) {
  WriteStore(StoreText({{"Macro_1", "1", {"A   Dn", "50 ms", "A   Up"}}}));
  MacroManagerWindow& dialog = Open();
  // Row 1, the "50 ms" line, is selected before the right click.
  SelectEvent(1);

  // The menu opens over the event list with its five items, 140 pixels wide.
  QStringList shown;
  int width = 0;
  // The menu runs its own loop: a timer chooses the item once it is up.
  QTimer chooser;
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
  // The right click lands on row 2 ("A   Up"). The left-button press and release pair ends up
  // between rows 1 and 2.
  QTest::mousePress(list->viewport(), Qt::RightButton, {}, list->visualItemRect(list->item(2)).center());
  Settle();
  EXPECT_EQ(shown, QStringList({"Delete", "Insert Left Button", "Insert Middle Button",
                                "Inset Right Button", "Inset Delay"}));
  EXPECT_EQ(width, 140);
  EXPECT_THAT(Lines(), ElementsAre("A   Dn", "50 ms", "L-Button   Dn", "L-Button   Up", "A   Up"));
  EXPECT_EQ(list->currentRow(), 2) << "a right click does not select another line";

  SelectEvent(3);
  // With row 3 (L-Button Up) selected, the new delay lands at row 3, and the selection follows
  // L-Button Up to row 4.
  dialog.RunEventCommand(MacroManagerWindow::kCmdInsertDelay);
  EXPECT_THAT(Lines(), ElementsAre("A   Dn", "50 ms", "L-Button   Dn", "50 ms", "L-Button   Up",
                                   "A   Up"));
  EXPECT_EQ(list->currentRow(), 4);
  dialog.RunEventCommand(MacroManagerWindow::kCmdInsertDelay);  // after a delay line: nothing
  EXPECT_EQ(Lines().size(), 6u);
  // The right-button pair follows the selected L-Button Up line, at rows 5 and 6.
  dialog.RunEventCommand(MacroManagerWindow::kCmdInsertRight);
  EXPECT_THAT(Lines(), ElementsAre("A   Dn", "50 ms", "L-Button   Dn", "50 ms", "L-Button   Up",
                                   "R-Button   Dn", "R-Button   Up", "A   Up"));
  SelectEvent(0);
  // Deleting row 0 leaves the delay line first and raises no message.
  dialog.RunEventCommand(MacroManagerWindow::kCmdDeleteLine);
  EXPECT_EQ(Lines().front(), "50 ms");
  EXPECT_THAT(messages_, IsEmpty());
  // OK writes the edited working copy line for line.
  const std::vector<std::string> edited = Lines();
  Click(Area::kOk);
  EXPECT_EQ(ReadMacroSection(Store(), "Macro_1").lines, edited);
}

TEST_F(MacroManagerTest, InsertsStopAtAFullSlot) {
  std::vector<std::string> full;
  // Sixty-two alternating lines fill the slot.
  for (int i = 0; i < 62; ++i) full.push_back(i % 2 ? "A   Up" : "A   Dn");
  WriteStore(StoreText({{"Macro_1", "1", full}}));
  MacroManagerWindow& dialog = Open();
  SelectEvent(5);
  // A middle-button insert would add two more lines, so it is refused with the slot-full text.
  // Neither the window nor the store changes.
  dialog.RunEventCommand(MacroManagerWindow::kCmdInsertMiddle);
  EXPECT_EQ(Lines(), full);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].caption, "ATTENTION!");
  EXPECT_EQ(messages_[0].text, CatalogueText(kSlotMacroSlotFull));
  EXPECT_EQ(ReadMacroSection(Store(), "Macro_1").lines, full);
}

TEST_F(MacroManagerTest, DelayLinesAreEditedOnTheSecondDoubleClick) {
  std::vector<std::string> lines = {"A   Dn", "50 ms", "A   Up"};
  // One delay line among sixty-three lines in all.
  for (int i = 0; i < 60; ++i) lines.push_back(i % 2 ? "B   Up" : "B   Dn");  // 124 bytes
  WriteStore(StoreText({{"Macro_1", "1", lines}}));
  MacroManagerWindow& dialog = Open();
  // CurSel is the line the window has marked. It must not already be 1, or the first double click
  // would open an editor.
  const int cursel = dialog.CurSel();
  ASSERT_NE(cursel, 1);

  // The first double click only moves CurSel to row 1.
  EXPECT_EQ(DoubleClickRow(dialog.EventList(), 1), nullptr) << "the first one only marks it";
  EXPECT_EQ(dialog.CurSel(), 1);
  CLBEditorWnd* editor = DoubleClickRow(dialog.EventList(), 1);
  ASSERT_NE(editor, nullptr);
  // The "x" is rejected, so the delay becomes 120.
  QTest::keyClicks(editor, QStringLiteral("12x0"));  // digits only
  QTest::keyClick(editor, Qt::Key_Return);
  Settle();
  EXPECT_EQ(Lines()[1], "120 ms");

  // A delay above 1270 ms needs a long record, which does not fit any more.
  editor = DoubleClickRow(dialog.EventList(), 1);
  ASSERT_NE(editor, nullptr);
  // The 2000 ms delay is refused: the line keeps 120 ms and one slot-full message appears.
  QTest::keyClicks(editor, QStringLiteral("2000"));
  QTest::keyClick(editor, Qt::Key_Return);
  Settle();
  EXPECT_EQ(Lines()[1], "120 ms");
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, CatalogueText(kSlotMacroSlotFull));

  // Cancel drops the edit. m_cursel outlives the window: the next opening's first double click
  // on that line edits.
  Click(Area::kCancel);
  Open();
  EXPECT_EQ(Lines()[1], "50 ms");
  EXPECT_NE(DoubleClickRow(dialog.EventList(), 1), nullptr);
}

// The live record's macro slots as the store compiles them.
bool SlotsHoldTheStore(const ProfileSettings& record, const std::filesystem::path& store) {
  // Compiles the store into a zeroed record, then compares every macro-slot byte with the given
  // record.
  ProfileSettings compiled{};
  CompileMacrosIntoClearedSlots(store, MacroSlotBytes(&compiled.MacroSlots[0][0], kMacroAllSlotsSize));
  return std::memcmp(record.MacroSlots, compiled.MacroSlots, sizeof compiled.MacroSlots) == 0;
}

TEST_F(MacroManagerTest, OkCommitsTheStoreAndCompilesTheSlots) {
  WriteStore(StoreText({{"Macro_1", "2", {"A   Dn", "120 ms", "A   Up"}}}));
  MacroManagerWindow& dialog = Open();
  SelectEvent(2);
  // Row 2 is the last line, so the left-button pair is appended after it.
  dialog.RunEventCommand(MacroManagerWindow::kCmdInsertLeft);
  Click(Area::kOk);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_THAT(ReadMacroSection(Store(), "Macro_1").lines,
              ElementsAre("A   Dn", "120 ms", "A   Up", "L-Button   Dn", "L-Button   Up"));
  const ProfileSettings& record = session_->Record();
  // The live record's slots must match a fresh compile of the written store.
  EXPECT_TRUE(SlotsHoldTheStore(record, Store()));
  // The first ten bytes of slot 0 must equal this fixed sequence.
  const std::vector<uint8_t> head = {0x00, 0x02, 0x0C, 0x04, 0x85, 0x04, 0x05, 0xF0, 0x85, 0xF0};
  EXPECT_TRUE(std::equal(head.begin(), head.end(), &record.MacroSlots[0][0]));

  // OK with no macro left empties the list and the slots.
  Open();
  Click(Area::kDelete);
  Click(Area::kOk);
  EXPECT_THAT(ReadMacroNames(Store()), IsEmpty());
  EXPECT_TRUE(std::all_of(&record.MacroSlots[0][0], &record.MacroSlots[0][0] + sizeof record.MacroSlots,
                          [](uint8_t b) { return b == 0; }));
}

// Every file of the program folder, by name (the skins left out).
std::map<std::string, std::string> FolderFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  // The directory iterator is not recursive and keeps regular files only, so the Skins folder is
  // skipped.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path().filename().string()] = test::ReadText(entry.path());
  }
  return files;
}

TEST_F(MacroManagerTest, EveryWayOutButOkLeavesTheStoreAndTheProfilesAsTheyWere) {
  WriteStore(StoreText({{"Macro_1", "1", {"A   Dn", "A   Up"}}, {"Macro_2", "3", {"B   Dn"}}}));
  // Button 3 is bound to macro 1 so that a lost delete or rename would show up in the record.
  session_->Edit([](ProfileSettings& record) {
    record.ButtonType[3] = kFnMacro;
    record.ButtonMacroIndex[3] = 1;
  });
  const ProfileSettings before = session_->Record();
  const std::map<std::string, std::string> files = FolderFiles(folder_.path());
  // A shown real parent lets hiding it be one of the ways out. dialog_ is rebuilt under this
  // parent, and the message sink is connected again.
  QWidget main_window;
  main_window.show();
  dialog_ = std::make_unique<MacroManagerWindow>(*session_, &capture_, &main_window);
  dialog_->SetMessageSink([this](const QString& caption, const QString& text) {
    messages_.push_back({caption.toStdString(), text.toStdString()});
  });
  struct Way {
    const char* what;
    std::function<void()> leave;
  } ways[] = {
      {"Cancel", [&] { Click(Area::kCancel); }},
      {"the close button", [&] { Click(Area::kClose); }},
      {"Esc, which the window ignores, then Cancel", [&] {
         // Escape is ignored: the window stays open and no file has changed yet.
         QTest::keyClick(dialog_.get(), Qt::Key_Escape);
         Settle();
         EXPECT_TRUE(dialog_->isVisible());
         EXPECT_EQ(FolderFiles(folder_.path()), files);
         Click(Area::kCancel);
       }},
      {"the main window hiding (unplug)", [&] {
         // Hiding the parent closes the dialog. The parent is shown again so the next round can
         // open.
         main_window.hide();
         Settle();
         main_window.show();
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    Open();
    // One edit of each kind: new, delete, rename, loop count, option, lines.
    Click(Area::kNew);
    dialog_->NameList()->setCurrentRow(0);
    Settle();
    Click(Area::kDelete);
    CLBEditorWnd* editor = DoubleClickRow(dialog_->NameList(), 0);
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Renamed"));
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
    Click(Area::kLoopBox);
    TypeLoops(QStringLiteral("7"));
    Click(Area::kDelayBox);
    SelectEvent(0);
    dialog_->RunEventCommand(MacroManagerWindow::kCmdInsertLeft);
    ASSERT_THAT(Names(), ElementsAre("Renamed", "Macro_3"));

    way.leave();
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(FolderFiles(folder_.path()), files);
    // Compares the whole record byte for byte, including button 3's macro index.
    EXPECT_EQ(std::memcmp(&session_->Record(), &before, sizeof before), 0);
    // The next opening shows the store again.
    Open();
    // The next opening reloads the untouched store, not the last working copy.
    EXPECT_THAT(Names(), ElementsAre("Macro_1", "Macro_2"));
    EXPECT_THAT(Lines(), ElementsAre("A   Dn", "A   Up"));
    Click(Area::kCancel);
  }
  EXPECT_THAT(messages_, IsEmpty());
  dialog_.reset();  // before its parent goes
}

TEST_F(MacroManagerTest, AnOkThatCannotWriteTheStoreSaysSoAndStaysOpen) {
  // A folder where the store should be: it cannot be read (the window says so on opening) nor
  // be replaced by a file.
  std::filesystem::create_directory(Store());
  MacroManagerWindow& dialog = Open();
  ASSERT_EQ(messages_.size(), 1u);
  Click(Area::kNew);
  SelectEvent(0);
  // The write fails: the window stays open, keeps its edits, and adds the save_failed message.
  Click(Area::kOk);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_THAT(Names(), ElementsAre("Macro_1"));
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_EQ(messages_[1].caption, "ATTENTION!");
  EXPECT_EQ(messages_[1].text, MacroManagerTextsFor("EN").save_failed);

  // Once the store can be written, the next OK takes the same edits.
  std::filesystem::remove(Store());
  Click(Area::kOk);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(messages_.size(), 2u);
  EXPECT_THAT(ReadMacroNames(Store()), ElementsAre("Macro_1"));
}

TEST_F(MacroManagerTest, TheWindowMovesWhenDraggedByAnEmptySpot) {
  MacroManagerWindow& dialog = Open();
  const QPoint start = dialog.pos();
  // The drag must start on a spot with no child widget, which the next assertion checks.
  const QPoint spot(450, 250);  // background: no button, box or child
  ASSERT_EQ(dialog.childAt(spot), nullptr);
  QTest::mousePress(&dialog, Qt::LeftButton, {}, spot);
  // A move event carrying the held left button is built by hand and sent straight to the dialog.
  // The window moves by the same (30, 20) offset as the pointer.
  QMouseEvent drag(QEvent::MouseMove, spot + QPoint(30, 20), dialog.mapToGlobal(spot + QPoint(30, 20)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&dialog, &drag);
  QTest::mouseRelease(&dialog, Qt::LeftButton, {}, spot + QPoint(30, 20));
  EXPECT_EQ(dialog.pos(), start + QPoint(30, 20));
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(MacroManagerTest, PaintedButtonsLightUpUnderThePointer) {
  MacroManagerWindow& dialog = Open();
  // The pointer rests at the centre of the OK area, which Hovered() must report.
  const QPoint ok = MacroManagerWindow::AreaRect(Area::kOk).center();
  QTest::mouseMove(&dialog, ok);
  Settle();
  EXPECT_TRUE(dialog.Hovered(Area::kOk));
  const QImage shown = dialog.grab().toImage();
  const QImage over(QString::fromStdString((folder_ / "Skins/MacroManagement/button-cancel-over.png").string()));
  const QRect rect = MacroManagerWindow::AreaRect(Area::kOk);
  // Compares the RGB of the pixel two pixels inside the OK area with pixel (2, 2) of the hover
  // image, with alpha masked off.
  EXPECT_EQ(shown.pixel(rect.topLeft() + QPoint(2, 2)) & 0xFFFFFF,
            over.convertToFormat(QImage::Format_ARGB32).pixel(2, 2) & 0xFFFFFF);
  // Moving to (200, 20) takes the pointer off OK, and the highlight goes with it.
  QTest::mouseMove(&dialog, QPoint(200, 20));
  Settle();
  EXPECT_FALSE(dialog.Hovered(Area::kOk));
}

}  // namespace
}  // namespace qm
