/*
 * Checks CListBoxEx, a list box that paints its own rows, and CLBEditorWnd, a line editor opened
 * over one of its rows. A test opens an editor with BeginEdit, types into it and ends it with
 * Enter, Tab, Escape, a click on another row or a focus loss. The row text changes at once, except
 * on Escape. The editEnded notice is posted and the editor is deleted later, so tests call Settle
 * before counting notices or checking for deletion. Delay rows are rebuilt through
 * CLBEditorWnd::DelayLine, which is also tested on its own.
 */
#include "skin/list_box_ex.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "control_test_util.h"
#include "skin/lb_editor_wnd.h"

namespace qm {
namespace {

using testing::At;
using testing::Render;

const QColor kRowBack(0x6D, 0x6D, 0x6D);
const QColor kHighlight(0, 0x78, 0xD7);

// Each test gets a shown, active window holding the list with three rows and a 13-pixel Arial
// font, plus a QLineEdit that can take focus away from an editor.
class ListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(300, 300);
    list = new CListBoxEx(&window, QRect(20, 20, 150, 200), 1008);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    list->setFont(font);
    list->SetRowColors(Qt::white, kRowBack);
    list->SetHighlightColor(kHighlight);
    list->addItems({QStringLiteral("A-Key   Dn"), QStringLiteral("50 ms"),
                    QStringLiteral("A-Key   Up")});
    other = new QLineEdit(&window);
    other->setGeometry(200, 20, 80, 20);
    testing::ShowActive(&window);
    list->setFocus();
    // The spy is made last, so it counts only the edits that end inside the test.
    spy = std::make_unique<QSignalSpy>(list, &CListBoxEx::editEnded);
  }

  CLBEditorWnd* Open(int row, LBEditorMode mode, bool digits) {
    auto* editor = new CLBEditorWnd(list, mode);
    // A failed BeginEdit is reported, but the editor is still returned.
    EXPECT_TRUE(editor->BeginEdit(row, digits));
    return editor;
  }

  // Lets posted end notices and deferred deletions through.
  void Settle() {
    QCoreApplication::processEvents();
    // Deferred deletions are flushed explicitly rather than left to processEvents, so an ended
    // editor is gone when Settle returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  QString Row(int row) { return list->item(row)->text(); }

  QWidget window;
  CListBoxEx* list = nullptr;
  QLineEdit* other = nullptr;
  std::unique_ptr<QSignalSpy> spy;
};

TEST_F(ListBoxTest, SelectedRowHasSelectionFillAndTextOnHighlight) {
  list->setCurrentRow(1);
  const QImage image = Render(list->viewport());
  const QRect selected = list->RowRect(1);
  const QRect normal = list->RowRect(0);
  // The selected row's fill is 0x481818, not the colour given to SetHighlightColor; that colour
  // lies only behind the text.
  EXPECT_EQ(At(image, selected.right() - 1, selected.center().y()), QColor(0x48, 0x18, 0x18));
  // Opaque text: the text's own box (text width x font height) on the highlight colour; its top
  // line lies above the digits.
  const QFontMetrics metrics(list->font());
  // The text box is centred vertically. For a 20-pixel row and a 15-pixel font height, its top is
  // (20 - 15) / 2 = 2 pixels below the row top. The x is one pixel in from the row's left edge.
  const QPoint box_top(selected.left() + 1,
                       selected.top() + (selected.height() - metrics.height()) / 2);
  EXPECT_EQ(At(image, box_top.x(), box_top.y()), kHighlight);
  EXPECT_EQ(At(image, normal.right() - 1, normal.center().y()), kRowBack);

  list->SetOpaqueText(false);
  // Without opaque text, the same pixel shows the selection fill.
  EXPECT_EQ(At(Render(list->viewport()), box_top.x(), box_top.y()), QColor(0x48, 0x18, 0x18));
}

TEST_F(ListBoxTest, EmptyListDrawsOnlyTheBackground) {
  list->clear();
  const QImage image = Render(list->viewport());
  // Every 7th pixel in each direction is sampled, and each sample must be the row background.
  for (int y = 0; y < image.height(); y += 7)
    for (int x = 0; x < image.width(); x += 7) ASSERT_EQ(At(image, x, y), kRowBack);
}

TEST_F(ListBoxTest, EditorCoversTheRowGrownByOnePixel) {
  CLBEditorWnd* editor = Open(1, kLBEditDelay, true);
  // The editor is one pixel larger than the row on every side.
  EXPECT_EQ(editor->geometry(), list->RowRect(1).adjusted(-1, -1, 1, 1));
  EXPECT_EQ(editor->text(), QStringLiteral("50 ms"));
  // The whole text is selected on opening, which is why a single Delete clears it in the delay
  // test.
  EXPECT_EQ(editor->selectedText(), QStringLiteral("50 ms"));
  EXPECT_TRUE(editor->hasFocus());
  editor->EndEdit(false);
}

TEST_F(ListBoxTest, DelayEditsBecomeDelayLines) {
  // Empty text gives 0 ms, and 70000 is capped to 65535 ms. In digits mode "1x2" becomes 12 ms, so
  // the x never reaches the editor's text.
  struct Case {
    const char* typed;
    const char* line;
  } cases[] = {
      {"", "0 ms"}, {"70000", "65535 ms"}, {"120", "120 ms"}, {"1x2", "12 ms"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    CLBEditorWnd* editor = Open(1, kLBEditDelay, true);
    QTest::keyClick(editor, Qt::Key_Delete);  // the whole text is selected
    QTest::keyClicks(editor, QString::fromLatin1(c.typed));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(Row(1), QString::fromLatin1(c.line));
    // Ending the edit leaves row 1 current.
    EXPECT_EQ(list->currentRow(), 1);
    // Each editor's notice and deletion are let through before the next editor opens, so four
    // edits give four notices.
    Settle();
  }
  EXPECT_EQ(spy->count(), 4);
}

TEST(LBEditorDelayLine, LeadingNumberCappedAt65535) {
  // DelayLine skips leading spaces, reads the leading digits and caps them at 65535, even for a
  // number too big for an int. No digits, or a leading minus sign, gives 0 ms.
  const std::pair<const char*, const char*> cases[] = {
      {"", "0 ms"},         {"abc", "0 ms"},           {"  42 ms", "42 ms"},
      {"65535", "65535 ms"}, {"65536", "65535 ms"},    {"99999999999999", "65535 ms"},
      {"-5", "0 ms"},
  };
  for (const auto& [typed, line] : cases)
    EXPECT_EQ(CLBEditorWnd::DelayLine(QString::fromLatin1(typed)), QString::fromLatin1(line))
        << typed;
}

TEST_F(ListBoxTest, EnterEndsTheEditOnce) {
  // Held by a QPointer so the test can see the editor deleted after Settle.
  QPointer<CLBEditorWnd> editor = Open(0, kLBEditMacroName, false);
  QTest::keyClicks(editor, QStringLiteral("Macro_7"));
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(Row(0), QStringLiteral("Macro_7"));
  EXPECT_EQ(spy->count(), 0);  // posted
  other->setFocus();           // the focus loss that follows changes nothing
  Settle();
  ASSERT_EQ(spy->count(), 1);
  // The notice carries the editor's kControlId and 0.
  EXPECT_EQ(spy->at(0).at(0).toInt(), CLBEditorWnd::kControlId);
  EXPECT_EQ(spy->at(0).at(1).toInt(), 0);
  EXPECT_TRUE(editor.isNull());
}

TEST_F(ListBoxTest, TabAcceptsEscDiscardsButStillReports) {
  CLBEditorWnd* editor = Open(2, kLBEditProfileName, false);
  QTest::keyClicks(editor, QStringLiteral("Renamed"));
  // Escape drops the typed text, but a notice is still posted.
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_EQ(Row(2), QStringLiteral("A-Key   Up"));
  Settle();
  EXPECT_EQ(spy->count(), 1);

  editor = Open(2, kLBEditProfileName, false);
  QTest::keyClicks(editor, QStringLiteral("Renamed"));
  QTest::keyClick(editor, Qt::Key_Tab);
  EXPECT_EQ(Row(2), QStringLiteral("Renamed"));
  // Tab accepts the text and gives focus back to the list.
  EXPECT_TRUE(list->hasFocus());
  Settle();
  EXPECT_EQ(spy->count(), 2);
}

TEST_F(ListBoxTest, ClickOnAnotherRowAcceptsWithoutSelectingIt) {
  list->setCurrentRow(0);
  CLBEditorWnd* editor = Open(0, kLBEditMacroName, false);
  QTest::keyClicks(editor, QStringLiteral("Macro_2"));
  // The click that ends the edit is used up by it: row 0 takes the text but stays current, and row
  // 2 is not selected.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->RowRect(2).center());
  EXPECT_EQ(Row(0), QStringLiteral("Macro_2"));
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_FALSE(list->item(2)->isSelected());
  Settle();
  EXPECT_EQ(spy->count(), 1);
  // The next click is an ordinary one again.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->RowRect(2).center());
  EXPECT_EQ(list->currentRow(), 2);
}

TEST_F(ListBoxTest, ClickInsideTheEditorKeepsEditing) {
  CLBEditorWnd* editor = Open(0, kLBEditMacroName, false);
  // A click inside the editor belongs to the editor, so editing goes on.
  QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(3, 5));
  EXPECT_FALSE(editor->HasEnded());
  editor->EndEdit(false);
}

TEST_F(ListBoxTest, FocusLossAccepts) {
  CLBEditorWnd* editor = Open(1, kLBEditMacroName, false);
  QTest::keyClicks(editor, QStringLiteral("Typed"));
  // Moving focus to the other widget accepts the text at once; the notice follows once events are
  // settled.
  other->setFocus();
  EXPECT_EQ(Row(1), QStringLiteral("Typed"));
  Settle();
  EXPECT_EQ(spy->count(), 1);
}

TEST_F(ListBoxTest, InvalidRowOpensNothing) {
  // Row -1, and row 3, one past the last of three rows. BeginEdit fails, the editor deletes itself
  // once events settle, and no notice is posted.
  for (int row : {-1, 3}) {
    QPointer<CLBEditorWnd> editor = new CLBEditorWnd(list, kLBEditProfileName);
    EXPECT_FALSE(editor->BeginEdit(row, false));
    Settle();
    EXPECT_TRUE(editor.isNull());
  }
  EXPECT_EQ(spy->count(), 0);
}

}  // namespace
}  // namespace qm
