// Recording in the macro manager through a key capture the test types into: the lines it adds,
// and every way a recording ends, each of which must let go of the keyboard and keep the lines in
// the window's copy (which OK writes and every other way out drops).
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "catalogue/text_catalogue.h"
#include "macro/macro_store.h"
#include "skin/ex_menu.h"
#include "tests/macro/macro_test_files.h"
#include "tests/macrowindows/manager_fixture.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Area = MacroManagerWindow::Area;
using test::StoreText;

// These are the virtual keys the scripted capture types. The tests expect lines starting with "A"
// and "B" for them.
constexpr uint32_t kA = 0x41;
constexpr uint32_t kB = 0x42;

class MacroRecordingTest : public test::ManagerFixture {
 protected:
  void SetUp() override {
    ManagerFixture::SetUp();
    // Each test starts with one placeholder line in Macro_1 and one line in Macro_2, so kept,
    // replaced and dropped lines can be told apart.
    WriteStore(StoreText({{"Macro_1", "1", {"old line"}}, {"Macro_2", "1", {"Z   Dn"}}}));
  }

  // Starts a recording in Macro_1 and types A.
  void RecordA() {
    // The window is opened only when hidden, so a way out that left it open is reused by the next
    // round.
    if (!dialog_->isVisible()) Open();
    dialog_->NameList()->setCurrentRow(0);
    Settle();
    ClickRecord();
    // A failed ASSERT here returns only from this helper; the calling test then goes on and fails
    // its own checks.
    ASSERT_TRUE(dialog_->Recording());
    ASSERT_TRUE(capture_.Installed());
    capture_.Type(kA);
    Settle();
  }
};

TEST_F(MacroRecordingTest, TypedKeysBecomeLinesOfTheSelectedMacro) {
  MacroManagerWindow& dialog = Open();
  ClickRecord();
  EXPECT_TRUE(dialog.Recording());
  EXPECT_TRUE(dialog.RecordButton()->IsLatched());
  EXPECT_EQ(dialog.RecordButton()->Caption(), "Stop Recording");
  EXPECT_THAT(Lines(), IsEmpty()) << "a recording starts from an empty list";
  capture_.Type(kA);
  Settle();
  // This test ticks the delay box during the recording, which makes the lines recorded after it
  // timed.
  Click(Area::kDelayBox);  // read at every event: the next ones are timed
  capture_.Type(kB);
  Settle();
  const std::vector<std::string> lines = Lines();
  // Row 4, between the press and the release of B, is left unchecked.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "A   Dn");
  EXPECT_EQ(lines[1], "A   Up");
  const QRegularExpression delay(QStringLiteral("^\\d+ ms$"));
  EXPECT_TRUE(delay.match(QString::fromStdString(lines[2])).hasMatch()) << lines[2];
  EXPECT_EQ(lines[3], "B   Dn");
  EXPECT_EQ(lines[5], "B   Up");
  EXPECT_EQ(dialog.EventList()->currentRow(), 5);

  ClickRecord();
  EXPECT_FALSE(dialog.Recording());
  EXPECT_FALSE(capture_.Installed());
  EXPECT_EQ(dialog.RecordButton()->Caption(), "Start Recording");
  // Stopping the recording writes nothing; the store still holds the old line until OK.
  EXPECT_THAT(ReadMacroSection(Store(), "Macro_1").lines, ElementsAre("old line"));
  Click(Area::kOk);
  EXPECT_EQ(ReadMacroSection(Store(), "Macro_1").lines, lines);
  // OK also records the ticked delay box as delay_status 1.
  EXPECT_EQ(ReadMacroSection(Store(), "Macro_1").delay_status, 1);
}

TEST_F(MacroRecordingTest, EveryWayOutEndsTheRecordingAndKeepsItsLines) {
  QWidget main_window;
  main_window.show();
  // The dialog is rebuilt with main_window as its parent so that hiding the parent can be tried as
  // a way out. The fresh object needs its own message sink.
  dialog_ = std::make_unique<MacroManagerWindow>(*session_, &capture_, &main_window);
  dialog_->SetMessageSink([this](const QString& caption, const QString& text) {
    messages_.push_back({caption.toStdString(), text.toStdString()});
  });
  // The menu runs its own loop: a timer dismisses it once it is up.
  QTimer dismiss;
  QObject::connect(&dismiss, &QTimer::timeout, [&] {
    if (QWidget* menu = QApplication::activePopupWidget()) {
      dismiss.stop();
      menu->close();
    }
  });
  struct Way {
    const char* what;
    std::function<void()> act;
    bool drops = false;  // a way out that drops the window's copy
  } ways[] = {
      {"New", [&] { Click(Area::kNew); }},
      {"the loops box", [&] { Click(Area::kLoopBox); }},
      {"the context menu", [&] {
         dialog_->EventList()->setCurrentRow(0);
         dismiss.start(5);
         QListWidget* list = dialog_->EventList();
         QTest::mousePress(list->viewport(), Qt::RightButton, {}, list->visualItemRect(list->item(0)).center());
         Settle();
       }},
      {"renaming", [&] {
         CLBEditorWnd* editor = DoubleClickRow(dialog_->NameList(), 0);
         ASSERT_NE(editor, nullptr);
         editor->EndEdit(false);
         Settle();
       }},
      {"OK", [&] { Click(Area::kOk); }},
      {"Cancel", [&] { Click(Area::kCancel); }, true},
      {"the close button", [&] { Click(Area::kClose); }, true},
      {"the main window hiding (unplug)", [&] {
         main_window.hide();
         Settle();
         EXPECT_FALSE(dialog_->isVisible());
         main_window.show();
       }, true},
  };
  // Each round starts a recording with A typed, takes one way out, and then requires that the
  // recording has stopped and the capture is removed.
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    RecordA();
    way.act();
    EXPECT_FALSE(dialog_->Recording());
    EXPECT_FALSE(capture_.Installed()) << "the keyboard is still grabbed";
    // A window still open has kept the lines: its OK writes them.
    if (dialog_->isVisible()) Click(Area::kOk);
    if (way.drops) {
      EXPECT_THAT(ReadMacroSection(Store(), "Macro_1").lines, ElementsAre("old line"));
    } else {
      EXPECT_THAT(ReadMacroSection(Store(), "Macro_1").lines, ElementsAre("A   Dn", "A   Up"));
    }
    // The store is reset so the next way starts from the same text.
    WriteStore(StoreText({{"Macro_1", "1", {"old line"}}, {"Macro_2", "1", {"Z   Dn"}}}));
  }
  EXPECT_THAT(messages_, IsEmpty());
  dialog_.reset();  // before its parent goes
}

TEST_F(MacroRecordingTest, SelectingAnotherMacroStoresTheRecordingUnderItsOwnName) {
  MacroManagerWindow& dialog = Open();
  ClickRecord();
  capture_.Type(kA);
  Settle();
  // Clicking row 1 stops the recording. The lines typed so far stay in the window's copy for
  // Macro_1, and the list now shows Macro_2's lines.
  QTest::mouseClick(dialog.NameList()->viewport(), Qt::LeftButton, {},
                    dialog.NameList()->RowRect(1).center());
  Settle();
  EXPECT_FALSE(dialog.Recording());
  EXPECT_FALSE(capture_.Installed());
  EXPECT_THAT(Lines(), ElementsAre("Z   Dn"));
  dialog.NameList()->setCurrentRow(0);
  Settle();
  EXPECT_THAT(Lines(), ElementsAre("A   Dn", "A   Up"));
  Click(Area::kOk);
  EXPECT_THAT(ReadMacroSection(Store(), "Macro_1").lines, ElementsAre("A   Dn", "A   Up"));
  EXPECT_THAT(ReadMacroSection(Store(), "Macro_2").lines, ElementsAre("Z   Dn"));
}

TEST_F(MacroRecordingTest, WithoutAGlobalCaptureTheRecordButtonSaysWhy) {
  // Open(nullptr) gives the window no key capture at all.
  MacroManagerWindow& dialog = Open(nullptr);
  const std::string why = CatalogueText(kSlotRecordingUnavailable);
  ASSERT_FALSE(why.empty());
  EXPECT_EQ(dialog.RecordButton()->toolTip().toStdString(), why);
  ClickRecord();
  EXPECT_FALSE(dialog.Recording());
  // The refused Record leaves the current lines in place, and the tooltip and the message carry
  // the same catalogue text.
  EXPECT_THAT(Lines(), ElementsAre("old line")) << "nothing was cleared";
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, why);
}

}  // namespace
}  // namespace qm
