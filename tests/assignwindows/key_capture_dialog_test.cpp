// The key capture dialog opened by "Assign Keyboard Key": the preset name, keys named by their
// position, keys that lose their usual effect, repeats, the spots, OK without a usable key, the
// keyboard held while it is open and let go on every way out, and a missing background.
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>

#include <cstring>

#include "assignwindows/assignment_dialog_layout.h"
#include "assignwindows/key_capture_dialog.h"
#include "config/button_params.h"
#include "skin/bitmap_button.h"
#include "tests/assignwindows/assignment_fixture.h"

namespace qm::test {
namespace {

namespace layout = dialoglayout;

// A key event as the X11 platform delivers it: the XKB key code as native scan code.
void SendKey(QWidget* to, QEvent::Type type, int key, quint32 scan_code,
             Qt::KeyboardModifiers modifiers = {}, bool repeat = false) {
  // The scan code sits in the native scan code slot. The native virtual key and modifiers are 0
  // and the text is empty, so only the key, the modifiers and the scan code carry meaning;
  // `repeat` marks an auto-repeat.
  QKeyEvent event(type, key, modifiers, scan_code, 0, 0, QString(), repeat);
  QCoreApplication::sendEvent(to, &event);
}

// A press followed by its release, both with the same key, scan code and modifiers.
void Press(QWidget* to, int key, quint32 scan_code, Qt::KeyboardModifiers modifiers = {}) {
  SendKey(to, QEvent::KeyPress, key, scan_code, modifiers);
  SendKey(to, QEvent::KeyRelease, key, scan_code, modifiers);
}

// Clicks the centre of a layout rectangle, given in the dialog's own coordinates.
void ClickAt(QWidget* dialog, QRect spot) { QTest::mouseClick(dialog, Qt::LeftButton, {}, spot.center()); }

using KeyDialogTest = AssignmentTest;

TEST_F(KeyDialogTest, APresetKeyIsShownAndOkKeepsIt) {
  // The preset goes into the session's record before the command, so the dialog opens already
  // showing it.
  Editing().Edit([](ProfileSettings& record) {
    record.ButtonType[3] = kFnKey;
    SetButtonKey(record, 3, 0x3E);
  });
  WhenShown<KeyCaptureDialog>([](KeyCaptureDialog* dialog) {
    EXPECT_EQ(dialog->KeyDisplay()->text(), "F5");
    EXPECT_EQ(dialog->Prompt(), "Please assign a key");
    ClickAt(dialog, layout::key::kOkRect);
  });
  // OnAssignmentCommand runs the dialog in its own loop, and the watch above acts inside it. The
  // resulting caption shows that 2011 is "Assign Keyboard Key".
  MenuOf(3).OnAssignmentCommand(2011);
  EXPECT_EQ(Live().ButtonType[3], kFnKey);
  EXPECT_EQ(ButtonKeyOf(Live(), 3), 0x3E);
  // The caption is the command name, a dash, then the key name, and the session's label list holds
  // the same text.
  EXPECT_EQ(Window().RowLabel(3)->Caption(), "Assign Keyboard Key-F5");
  EXPECT_EQ(Editing().Labels()[3], "Assign Keyboard Key-F5");
}

TEST_F(KeyDialogTest, KeysAreNamedByTheirPositionAndOkStoresTheLastOne) {
  struct Case {
    quint32 scan_code;  // 0: an event without one
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
  };
  // The scan code decides the name, not the Qt key. 105 and 37 both send Key_Control yet read
  // "Right Ctrl" and "Ctrl"; 24 sends Key_A but reads "Q". With scan code 0, the Qt key and the
  // keypad modifier decide, as in "Num 7".
  const Case cases[] = {
      {105, Qt::Key_Control, {}, "Right Ctrl"},
      {37, Qt::Key_Control, {}, "Ctrl"},
      {104, Qt::Key_Enter, Qt::KeypadModifier, "Num Enter"},
      {36, Qt::Key_Return, {}, "Enter"},
      {133, Qt::Key_Super_L, {}, "Left Windows"},
      {134, Qt::Key_Super_R, {}, "Right Windows"},
      {87, Qt::Key_End, Qt::KeypadModifier, "Num 1"},   // keypad 1 with Num Lock off
      {24, Qt::Key_A, {}, "Q"},                         // the Q position on a French layout
      {94, Qt::Key_Less, {}, "<"},                      // the ISO key: no row, its own name
      {0, Qt::Key_F5, {}, "F5"},                        // no position: the key code decides
      {0, Qt::Key_7, Qt::KeypadModifier, "Num 7"},
      {108, Qt::Key_AltGr, {}, "Right Alt"},
  };
  // All keys go to one dialog; each press replaces the name shown and captured.
  WhenShown<KeyCaptureDialog>([&](KeyCaptureDialog* dialog) {
    for (const Case& c : cases) {
      Press(dialog, c.key, c.scan_code, c.modifiers);
      EXPECT_EQ(dialog->CapturedKeyName(), c.name) << c.scan_code;
      EXPECT_EQ(dialog->KeyDisplay()->text(), c.name);
    }
    // Right Ctrl is pressed last, so OK stores its usage 0xE4 and the label reads "Right Ctrl".
    Press(dialog, Qt::Key_Control, 105);
    ClickAt(dialog, layout::key::kOkRect);
  });
  MenuOf(6).OnAssignmentCommand(2011);
  EXPECT_EQ(Live().ButtonType[6], kFnKey);
  EXPECT_EQ(ButtonKeyOf(Live(), 6), 0xE4);
  EXPECT_EQ(Window().RowLabel(6)->Caption(), "Assign Keyboard Key-Right Ctrl");
}

// Keys that would normally act on a dialog (Enter, Esc, Space, F1, Tab, Windows) are only captured
// and shown; the dialog stays visible after each.
TEST_F(KeyDialogTest, EnterEscSpaceF1AndTheWindowsKeysAreShownButDoNothingElse) {
  const ProfileSettings before = Live();
  const QString label = Window().RowLabel(4)->Caption();
  WhenShown<KeyCaptureDialog>([](KeyCaptureDialog* dialog) {
    const std::pair<int, const char*> keys[] = {{Qt::Key_Return, "Enter"}, {Qt::Key_Escape, "Esc"},
                                                {Qt::Key_Space, "Space"},  {Qt::Key_F1, "F1"},
                                                {Qt::Key_Super_L, "Left Windows"},
                                                {Qt::Key_Tab, "Tab"}};
    for (const auto& [key, name] : keys) {
      // keyClick sends events without a native scan code, so each name comes from the Qt key.
      QTest::keyClick(dialog, Qt::Key(key));
      EXPECT_TRUE(dialog->isVisible()) << name;
      EXPECT_EQ(dialog->KeyDisplay()->text(), name);
    }
    // Cancel after capturing leaves both the record and the row's caption unchanged.
    ClickAt(dialog, layout::key::kCancelRect);
  });
  MenuOf(4).OnAssignmentCommand(2011);
  EXPECT_EQ(std::memcmp(&Live(), &before, sizeof before), 0);
  EXPECT_EQ(Window().RowLabel(4)->Caption(), label);
}

TEST_F(KeyDialogTest, OkWithNoKeyOrAKeyWithoutARowLeavesTheButtonAlone) {
  const ProfileSettings before = Live();
  const QString label = Window().RowLabel(4)->Caption();
  ASSERT_EQ(ButtonKeyOf(Live(), 4), 0);  // nothing preset
  // OK takes nothing then and the dialog stays open; Cancel leaves it.
  WhenShown<KeyCaptureDialog>([](KeyCaptureDialog* dialog) {
    EXPECT_TRUE(dialog->KeyDisplay()->text().isEmpty());
    // With nothing captured, OK neither stores anything nor closes the dialog, so Cancel has to
    // end it.
    ClickAt(dialog, layout::key::kOkRect);
    EXPECT_TRUE(dialog->isVisible());
    ClickAt(dialog, layout::key::kCancelRect);
  });
  MenuOf(4).OnAssignmentCommand(2011);
  WhenShown<KeyCaptureDialog>([](KeyCaptureDialog* dialog) {
    // Neither the ISO key nor Volume Up has a row. Volume Up comes last and is shown by the
    // desktop's name, and OK still refuses it.
    Press(dialog, Qt::Key_Less, 94);
    Press(dialog, Qt::Key_VolumeUp, 123);
    EXPECT_EQ(dialog->CapturedKeyName(), "Volume Up");
    ClickAt(dialog, layout::key::kOkRect);
    EXPECT_TRUE(dialog->isVisible());
    ClickAt(dialog, layout::key::kCancelRect);
  });
  MenuOf(4).OnAssignmentCommand(2011);
  EXPECT_EQ(std::memcmp(&Live(), &before, sizeof before), 0);
  EXPECT_EQ(Window().RowLabel(4)->Caption(), label);
}

TEST_F(KeyDialogTest, RepeatsOfAHeldKeyAreNotShownAgain) {
  WhenShown<KeyCaptureDialog>([](KeyCaptureDialog* dialog) {
    SendKey(dialog, QEvent::KeyPress, Qt::Key_A, 38);
    EXPECT_EQ(dialog->CapturedKeyName(), "A");
    // Repeats never change what is shown (here a repeat that would read as another key).
    SendKey(dialog, QEvent::KeyPress, Qt::Key_B, 56, {}, true);
    SendKey(dialog, QEvent::KeyRelease, Qt::Key_B, 56, {}, true);
    EXPECT_EQ(dialog->CapturedKeyName(), "A");
    // Releasing the captured key does not clear it; the name stays until another key is pressed.
    SendKey(dialog, QEvent::KeyRelease, Qt::Key_A, 38);
    EXPECT_EQ(dialog->CapturedKeyName(), "A");
    ClickAt(dialog, layout::key::kCancelRect);
  });
  MenuOf(4).OnAssignmentCommand(2011);
}

TEST_F(KeyDialogTest, SpotsLightUnderThePointer) {
  WhenShown<KeyCaptureDialog>([](KeyCaptureDialog* dialog) {
    // Samples are taken two pixels inside each spot's corner, while the hover moves to the spot's
    // centre. A check therefore shows the whole button image changing, not just the pixel under
    // the pointer.
    const QPoint ok = layout::key::kOkRect.topLeft() + QPoint(2, 2);
    const QPoint cancel = layout::key::kCancelRect.topLeft() + QPoint(2, 2);
    const QPoint close = layout::kCloseRect.topLeft() + QPoint(2, 2);
    EXPECT_EQ(PixelAt(dialog, ok), kKeyButtonNormalColor);
    // This point lies outside every spot, so it shows the background skin's colour.
    EXPECT_EQ(PixelAt(dialog, {5, 200}), kKeyDialogColor);

    HoverAt(dialog, layout::key::kOkRect.center());
    EXPECT_EQ(dialog->HoveredSpot(), SkinDialog::kOkSpot);
    EXPECT_EQ(PixelAt(dialog, ok), kKeyButtonOverColor);
    EXPECT_EQ(PixelAt(dialog, cancel), kKeyButtonNormalColor);

    HoverAt(dialog, layout::key::kCancelRect.center());
    EXPECT_EQ(PixelAt(dialog, ok), kKeyButtonNormalColor);
    EXPECT_EQ(PixelAt(dialog, cancel), kKeyButtonOverColor);

    HoverAt(dialog, layout::kCloseRect.center());
    EXPECT_EQ(PixelAt(dialog, close), kCloseOverColor);
    // A point outside every spot clears the hover and redraws the close spot in its normal image.
    HoverAt(dialog, {100, 200});
    EXPECT_EQ(dialog->HoveredSpot(), SkinDialog::kNoSpot);
    EXPECT_EQ(PixelAt(dialog, close), kCloseNormalColor);
    ClickAt(dialog, layout::kCloseRect);
  });
  MenuOf(4).OnAssignmentCommand(2011);
}

TEST_F(KeyDialogTest, TheKeyboardIsHeldWhileOpenAndLetGoWhenClosed) {
  const ProfileSettings before = Live();
  QPointer<KeyCaptureDialog> seen;
  WhenShown<KeyCaptureDialog>([&](KeyCaptureDialog* dialog) {
    seen = dialog;
    // The dialog holds the keyboard grab while it is shown, so key presses reach it directly.
    EXPECT_EQ(QWidget::keyboardGrabber(), dialog);
    Press(dialog, Qt::Key_Z, 52);
    // The close spot ends the dialog like Cancel: the Z captured just before is not stored, and
    // the grab is released once the command returns.
    ClickAt(dialog, layout::kCloseRect);
    EXPECT_FALSE(dialog->isVisible());
  });
  MenuOf(4).OnAssignmentCommand(2011);
  EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
  EXPECT_EQ(std::memcmp(&Live(), &before, sizeof before), 0);
}

TEST_F(KeyDialogTest, UnpluggingTheMouseEndsTheDialogAsCancelAndLetsGoOfTheKeyboard) {
  const ProfileSettings before = Live();
  const QString label = Window().RowLabel(4)->Caption();
  WhenShown<KeyCaptureDialog>([&](KeyCaptureDialog* dialog) {
    Press(dialog, Qt::Key_Control, 105);
    EXPECT_EQ(QWidget::keyboardGrabber(), dialog);
    // The unplug happens inside the dialog's loop and ends it as Cancel. The captured Right Ctrl
    // is dropped, the window hides, and both the keyboard grab and the modal dialog are gone.
    fx_.Emulator().Firmware().Unplug();
  });
  MenuOf(4).OnAssignmentCommand(2011);
  EXPECT_FALSE(Window().isVisible());
  EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(std::memcmp(&Live(), &before, sizeof before), 0);
  EXPECT_EQ(Window().RowLabel(4)->Caption(), label);
}

TEST_F(KeyDialogTest, AMissingBackgroundIsReportedAndTheDialogStillCloses) {
  // With the background missing, an error box appears first. Both watches are armed before the
  // command, since each window is found from inside the loop that the command starts.
  fx_.Folder().RemoveSkin("single-key.png");
  const ProfileSettings before = Live();
  WhenShown<QMessageBox>([](QMessageBox* box) {
    EXPECT_EQ(box->text(), "Single Key Dialog Load background image failed!!!");
    EXPECT_EQ(box->windowTitle(), "error");
    box->accept();
  });
  WhenShown<KeyCaptureDialog>([](KeyCaptureDialog* dialog) {
    EXPECT_FALSE(dialog->HasBackground());
    // Without a background there is no key display, presses capture nothing, and OK leaves the
    // record as it was.
    EXPECT_EQ(dialog->KeyDisplay(), nullptr);
    Press(dialog, Qt::Key_F5, 71);
    EXPECT_TRUE(dialog->CapturedKeyName().isEmpty());  // captures nothing
    ClickAt(dialog, layout::key::kOkRect);              // OK with nothing: no change
  });
  MenuOf(4).OnAssignmentCommand(2011);
  EXPECT_EQ(std::memcmp(&Live(), &before, sizeof before), 0);
}

}  // namespace
}  // namespace qm::test
