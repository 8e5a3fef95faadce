// What the macro manager says when it cannot do what was asked: a recording that filled the
// macro (and the count shown while recording), keys the mouse cannot play left out of a
// recording, names from an older store that must be renamed before OK, and a store file that
// cannot be read.
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "catalogue/text_catalogue.h"
#include "ini/private_profile.h"
#include "macro/macro_store.h"
#include "macrowindows/macro_manager_layout.h"
#include "macrowindows/macro_manager_texts.h"
#include "tests/macro/macro_test_files.h"
#include "tests/macrowindows/manager_fixture.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Area = MacroManagerWindow::Area;
using test::StoreText;

constexpr uint32_t kA = 0x41;
constexpr uint32_t kB = 0x42;
constexpr uint32_t kVolumeMute = 0xAD;  // no name in the key-name table
constexpr uint32_t kNoName = 0xE8;

const MacroManagerTexts& Texts() { return MacroManagerTextsFor("EN"); }
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

class MacroManagerRefusalsTest : public test::ManagerFixture {
 protected:
  void SetUp() override {
    ManagerFixture::SetUp();
    WriteStore(StoreText({{"Macro_1", "1", {"old line"}}}));
  }
  QImage CountArea() const {
    return dialog_->grab(macrolayout::kRecordedEvents.ToQRect()).toImage();
  }
  // A recording in Macro_1 that types `keys`, each pressed and released.
  void Record(std::initializer_list<uint32_t> keys) {
    dialog_->NameList()->setCurrentRow(0);
    Settle();
    ClickRecord();
    ASSERT_TRUE(dialog_->Recording());
    for (uint32_t key : keys) {
      capture_.Type(key);
      Settle();
    }
  }
};

TEST_F(MacroManagerRefusalsTest, TheCountShowsWhileRecordingAndAFullMacroEndsItSayingHowManyFit) {
  MacroManagerWindow& dialog = Open();
  const QImage idle = CountArea();
  EXPECT_TRUE(dialog.RecordedEventsText().isEmpty());
  Record({kA});
  EXPECT_EQ(dialog.RecordedEventsText(), "Events: 2/62");
  EXPECT_EQ(dialog.RecordButton()->accessibleDescription(), "Events: 2/62");
  EXPECT_NE(CountArea(), idle) << "the count is painted under the record button";

  // 31 keys pressed and released are 62 events: the 62nd fills the macro.
  for (int i = 1; i < 31; ++i) {
    capture_.Type(i % 2 ? kB : kA);
    Settle();
  }
  EXPECT_FALSE(dialog.Recording());
  EXPECT_FALSE(capture_.Installed()) << "the keyboard is released at once";
  EXPECT_EQ(Lines().size(), 62u);
  EXPECT_TRUE(dialog.RecordedEventsText().isEmpty());
  EXPECT_EQ(CountArea(), idle);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].caption, Texts().limit_caption);
  EXPECT_EQ(QString::fromStdString(messages_[0].text), Text(Texts().recording_full).arg(62));
  EXPECT_THAT(messages_[0].text, ::testing::HasSubstr("62"));

  // The recorded lines are the macro's: OK stores all of them.
  Click(Area::kOk);
  EXPECT_EQ(ReadMacroSection(Store(), "Macro_1").lines.size(), 62u);
}

TEST_F(MacroManagerRefusalsTest, KeysTheMouseCannotPlayAreLeftOutAndSaidOncePerRecording) {
  MacroManagerWindow& dialog = Open();
  Record({kVolumeMute, kA, kNoName, kVolumeMute});
  EXPECT_EQ(dialog.RecordedEventsText(), "Events: 2/62");
  EXPECT_THAT(messages_, IsEmpty()) << "nothing interrupts the recording";
  ClickRecord();
  EXPECT_THAT(Lines(), ElementsAre("A   Dn", "A   Up"));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, Texts().keys_left_out);

  // A recording of playable keys says nothing; one ended by Cancel says nothing either.
  Record({kB});
  ClickRecord();
  EXPECT_THAT(Lines(), ElementsAre("B   Dn", "B   Up"));
  Record({kNoName});
  Click(Area::kCancel);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(messages_.size(), 1u);
  EXPECT_THAT(ReadMacroSection(Store(), "Macro_1").lines, ElementsAre("old line"));
}

// Names an older store holds that the rules refuse are shown; OK names the first one and why,
// selects it and stays open, writing nothing, until it is renamed.
TEST_F(MacroManagerRefusalsTest, OkAsksToRenameANameTheStoreCannotTake) {
  struct Case {
    const char* listed;  // entry 1 of the name list as the file holds it
    int reason_slot;
  } cases[] = {
      {"[x]", kSlotMacroNameCharacters},
      {"MACRO_1", kSlotMacroNameTaken},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listed);
    messages_.clear();
    WriteStore(std::string("[MacroName]\nMacroCount=2\n0=Macro_1\n1=") + c.listed +
               "\n[Macro_1]\nItemCount=1\nItem0=A   Dn\n");
    const std::string before = test::ReadText(Store());
    MacroManagerWindow& dialog = Open();
    ASSERT_THAT(Names(), ElementsAre("Macro_1", c.listed));
    EXPECT_EQ(dialog.NameList()->currentRow(), 0);
    Click(Area::kOk);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.NameList()->currentRow(), 1);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(QString::fromStdString(messages_[0].text),
              Text(Texts().rename_first).arg(QString::fromUtf8(c.listed)) + "\n" +
                  QString::fromStdString(CatalogueText(c.reason_slot)));
    EXPECT_EQ(test::ReadText(Store()), before);

    CLBEditorWnd* editor = DoubleClickRow(dialog.NameList(), 1);
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Fixed"));
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
    Click(Area::kOk);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(messages_.size(), 1u);
    EXPECT_THAT(ReadMacroNames(Store()), ElementsAre("Macro_1", "Fixed"));
  }
}

// A store file that is not text opens as an empty list, which the window says at each opening;
// Cancel leaves the file as it is, OK puts a clean store in its place.
TEST_F(MacroManagerRefusalsTest, AnUnreadableStoreOpensEmptySaysSoAndOkReplacesIt) {
  const char kDamaged[] = "\x01\x02\0\0[MacroName]\nMacroCount=1\n0=Lost\n";
  const std::string damaged(kDamaged, sizeof kDamaged - 1);
  WriteStore(damaged);
  const QString said = Text(Texts().store_unreadable).arg(QStringLiteral("record.ini"));
  for (const Area way_out : {Area::kCancel, Area::kOk}) {
    messages_.clear();
    MacroManagerWindow& dialog = Open();
    EXPECT_THAT(Names(), IsEmpty());
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(QString::fromStdString(messages_[0].text), said);
    if (way_out == Area::kOk) Click(Area::kNew);
    Click(way_out);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(messages_.size(), 1u);
    if (way_out == Area::kCancel) {
      EXPECT_EQ(test::ReadText(Store()), damaged);
    }
  }
  EXPECT_EQ(CheckIniFile(Store()), IniFileState::kText);
  EXPECT_THAT(ReadMacroNames(Store()), ElementsAre("Macro_1"));
  messages_.clear();
  Open();
  EXPECT_THAT(messages_, IsEmpty());
  EXPECT_THAT(Names(), ElementsAre("Macro_1"));
}

}  // namespace
}  // namespace qm
