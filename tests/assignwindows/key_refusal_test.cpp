// The key capture dialog refuses keys the mouse cannot send: it says so under the key, in its
// own look, and OK takes nothing (the dialog stays open) until a key the mouse can send is
// pressed. OK with no key shown stays open under the prompt that asks for one.
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include <cstring>

#include "assignwindows/assignment_dialog_layout.h"
#include "assignwindows/key_capture_dialog.h"
#include "catalogue/text_catalogue.h"
#include "config/button_params.h"
#include "skin/bitmap_button.h"
#include "tests/assignwindows/assignment_fixture.h"

namespace qm::test {
namespace {

namespace layout = dialoglayout;

constexpr int kAssignKey = 2011;

// A key pressed and released as the X11 platform delivers it (the XKB key code as scan code).
void Press(QWidget* to, int key, quint32 scan_code) {
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent event(type, key, {}, scan_code, 0, 0, QString());
    QCoreApplication::sendEvent(to, &event);
  }
}

void ClickAt(QWidget* dialog, QRect spot) {
  QTest::mouseClick(dialog, Qt::LeftButton, {}, spot.center());
}

QImage RefusalArea(KeyCaptureDialog* dialog) {
  return dialog->grab(layout::key::kNotAssignable).toImage();
}

QRgb KeyNameColour(KeyCaptureDialog* dialog) {
  return dialog->KeyDisplay()->palette().color(QPalette::WindowText).rgb();
}

using KeyRefusalTest = AssignmentTest;

TEST_F(KeyRefusalTest, AKeyTheMouseCannotSendIsRefusedUntilOneItCanIsPressed) {
  struct Key {
    const char* what;
    int key;
    quint32 scan_code;
  };
  const Key refused[] = {
      {"Volume Mute", Qt::Key_VolumeMute, 121},
      {"F13", Qt::Key_F13, 191},
      {"the ISO key", Qt::Key_Less, 94},
  };
  const QString why = QString::fromStdString(CatalogueText(kSlotKeyNotAssignable));
  ASSERT_FALSE(why.isEmpty());
  WhenShown<KeyCaptureDialog>([&](KeyCaptureDialog* dialog) {
    const QImage plain = RefusalArea(dialog);
    for (const Key& k : refused) {
      SCOPED_TRACE(k.what);
      Press(dialog, k.key, k.scan_code);
      EXPECT_FALSE(dialog->CapturedKeyName().isEmpty());
      EXPECT_EQ(dialog->KeyDisplay()->text(), dialog->CapturedKeyName());
      EXPECT_EQ(dialog->RefusalText(), why);
      EXPECT_EQ(dialog->KeyDisplay()->accessibleDescription(), why);
      EXPECT_EQ(KeyNameColour(dialog), layout::key::kNotAssignableKeyColor);
      EXPECT_NE(RefusalArea(dialog), plain) << "the reason is painted under the key";
      ClickAt(dialog, layout::key::kOkRect);
      EXPECT_TRUE(dialog->isVisible()) << "OK takes no key the mouse cannot send";
    }
    Press(dialog, Qt::Key_F5, 71);
    EXPECT_EQ(dialog->CapturedKeyName(), "F5");
    EXPECT_TRUE(dialog->RefusalText().isEmpty());
    EXPECT_EQ(KeyNameColour(dialog), QColor(Qt::black).rgb());
    EXPECT_EQ(RefusalArea(dialog), plain);
    ClickAt(dialog, layout::key::kOkRect);
    EXPECT_FALSE(dialog->isVisible());
  });
  MenuOf(4).OnAssignmentCommand(kAssignKey);
  EXPECT_EQ(Live().ButtonType[4], kFnKey);
  EXPECT_EQ(ButtonKeyOf(Live(), 4), 0x3E);
  EXPECT_EQ(Window().RowLabel(4)->Caption(), "Assign Keyboard Key-F5");
}

TEST_F(KeyRefusalTest, OkWithNoKeyStaysOpenUnderThePromptAndCancelChangesNothing) {
  const ProfileSettings before = Live();
  ASSERT_EQ(ButtonKeyOf(Live(), 4), 0);  // nothing preset
  WhenShown<KeyCaptureDialog>([](KeyCaptureDialog* dialog) {
    ClickAt(dialog, layout::key::kOkRect);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Prompt(), "Please assign a key");
    EXPECT_TRUE(dialog->RefusalText().isEmpty());
    Press(dialog, Qt::Key_VolumeUp, 123);
    ClickAt(dialog, layout::key::kCancelRect);
    EXPECT_FALSE(dialog->isVisible());
  });
  MenuOf(4).OnAssignmentCommand(kAssignKey);
  EXPECT_EQ(std::memcmp(&Live(), &before, sizeof before), 0);
}

}  // namespace
}  // namespace qm::test
