// What the profile list page says before and instead of a change (the question before a delete,
// the limits of copy and delete), which row it keeps selected after a delete, and the wheel
// page's line field, which can be emptied and typed into.
#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/window_plugins.h"
#include "catalogue/text_catalogue.h"
#include "ini/private_profile.h"
#include "mainwindow/main_window.h"
#include "pages/profile_list_page.h"
#include "pages/wheel_speed_page.h"
#include "skin/bitmap_button.h"
#include "skin/list_box_ex.h"
#include "store/profile_files.h"
#include "store/profile_list_file.h"
#include "store/profile_store.h"
#include "tests/mainwindow/controller_fixture.h"
#include "tests/pages/page_skins.h"
#include "tests/support/fake_profile_editor.h"
#include "tests/support/temp_folder.h"

namespace qm {
namespace {

using Control = MainWindow::Control;

// Stored profile n: the defaults with a sensitivity of its own, so the live one can be told.
ProfileSettings StoredProfile(int n) {
  ProfileSettings record{};
  ResetSettings(record);
  record.SensitivityX = static_cast<std::uint8_t>(n + 1);
  return record;
}

class ProfileListRefusalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ProgramFixture& folder = fx_.Folder();
    folder.WriteSkin("Config/Config.png", 263, 604, 0xFF202020);
    folder.WriteSkin("Config/New-Config.png", 12, 12, 0xFF10C010);
    folder.WriteSkin("Config/Del-Config.png", 12, 12, 0xFF1010C0);
    folder.WriteSkin("button-close-normal.png", 15, 15, 0xFFC01010);
    for (int n = 0; n < kMaxProfiles; ++n) {
      WriteSettingsFile(File("config" + std::to_string(n) + ".bin"), StoredProfile(n));
    }
    WindowPlugins plugins;
    plugins.create_profile_page = ProgramPlugins().create_profile_page;
    fx_.Start(std::move(plugins));
  }

  std::filesystem::path File(const std::string& name) { return fx_.Folder().File(name); }
  MainWindowController& Controller() { return fx_.Controller(); }
  const ProfileSettings& Live() { return Controller().Editing().Record(); }
  ProfileListPage* Page() { return qobject_cast<ProfileListPage*>(Controller().ProfilePage()); }
  CListBoxEx* List() { return Page()->List(); }
  std::vector<std::string> ListedNames() { return ReadProfileListFile(File("str.ini")).names; }

  void Open() {
    QTest::mouseClick(Controller().Window().ControlButton(Control::kProfileList), Qt::LeftButton);
    ASSERT_NE(Page(), nullptr);
  }
  void ClickRow(int row) {
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, List()->RowRect(row).center());
  }
  void ClickDelete() {
    QTest::mouseClick(Page(), Qt::LeftButton, {}, ProfileListPage::kDeleteSpot.center());
  }
  // The row selected, or -1.
  int Selected() {
    const int row = List()->currentRow();
    return row >= 0 && List()->item(row)->isSelected() ? row : -1;
  }
  // Presses the button of the open message box that reads `caption`.
  void Answer(const QString& caption) {
    QMessageBox* box = Page()->Notice();
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* button : box->buttons()) {
      if (button->text() == caption) {
        button->click();
        QTest::qWait(0);
        return;
      }
    }
    ADD_FAILURE() << "no button " << caption.toStdString();
  }
  static QString Text(int slot) { return QString::fromStdString(CatalogueText(slot)); }

  test::ControllerFixture fx_;
};

TEST_F(ProfileListRefusalsTest, DeleteAsksFirstAndKeepsTheLiveProfilesRowSelected) {
  Open();
  const auto files = test::ReadBytes(File("config1.bin"));
  ClickRow(1);
  ClickDelete();
  ASSERT_NE(Page()->Notice(), nullptr);
  EXPECT_EQ(Page()->Notice()->text(), "Delete the profile \"PROFILE 2\" and its settings?");
  EXPECT_EQ(Page()->Notice()->windowTitle(), "ATTENTION!");
  Answer(Text(kSlotCancel));
  EXPECT_EQ(List()->count(), 6);
  EXPECT_EQ(ListedNames().size(), 6u);
  EXPECT_EQ(test::ReadBytes(File("config1.bin")), files);
  EXPECT_EQ(Selected(), 1);

  // Each delete leaves the live profile's row selected: PROFILE 1 at the top; after the live
  // profile itself goes, the one that took its row (and is loaded at once).
  struct Step {
    int clicked;
    const char* name;
    int selected_after;
    int live_sensitivity;
  } steps[] = {{1, "PROFILE 2", 0, 1}, {0, "PROFILE 1", 0, 3}, {2, "PROFILE 5", 0, 3}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    ClickRow(s.clicked);
    ClickDelete();
    ASSERT_NE(Page()->Notice(), nullptr);
    EXPECT_EQ(Page()->Notice()->text(), Text(kSlotProfileDeleteQuestion).arg(s.name));
    Answer(Text(kSlotProfileDelete));
    EXPECT_TRUE(List()->findItems(s.name, Qt::MatchExactly).isEmpty());
    EXPECT_EQ(Selected(), s.selected_after);
    EXPECT_EQ(Controller().Store().CurrentProfileIndex(), s.selected_after);
    EXPECT_EQ(Live().SensitivityX, s.live_sensitivity);
  }
}

TEST_F(ProfileListRefusalsTest, ALiveProfileBelowTheDeletedRowStaysSelectedWhereItMovedTo) {
  WritePrivateProfileString("Profile", "CurProfileName", "PROFILE 4", File("str.ini"));
  Controller().Editing().ReloadCurrentProfile();
  Open();
  ASSERT_EQ(Selected(), 3);
  ClickRow(0);
  ClickDelete();
  Answer(Text(kSlotProfileDelete));
  EXPECT_EQ(List()->item(2)->text(), "PROFILE 4");
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(Live().SensitivityX, 4);
}

// Copy with six profiles names the limit New names; Delete of the last profile says it must
// stay. Neither asks anything nor changes a file.
TEST_F(ProfileListRefusalsTest, CopyOfASixthAndDeleteOfTheLastSayWhy) {
  Open();
  ClickRow(2);
  Page()->OnCommand(ProfileListPage::kCommandCopy);
  ASSERT_NE(Page()->Notice(), nullptr);
  EXPECT_EQ(Page()->Notice()->text(), "Up to 6 Profiles Possible.");
  EXPECT_EQ(ListedNames().size(), 6u);
  Page()->Notice()->close();

  while (List()->count() > 1) {
    ClickRow(0);
    ClickDelete();
    Answer(Text(kSlotProfileDelete));
  }
  const auto list = test::ReadBytes(File("str.ini"));
  ClickRow(0);
  ClickDelete();
  ASSERT_NE(Page()->Notice(), nullptr);
  EXPECT_EQ(Page()->Notice()->text(), Text(kSlotProfileLastOne));
  EXPECT_EQ(Page()->Notice()->buttons().size(), 1);  // a notice, not a question
  EXPECT_EQ(List()->count(), 1);
  EXPECT_EQ(test::ReadBytes(File("str.ini")), list);
}

// The wheel page's line count field on a record of its own.
class WheelFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WritePageSkins(folder_);
    BuildCatalogue("EN");
    ResetSettings(editor_.record);
    editor_.record.WheelLines = 1;
    host_.resize(242, 300);
    page_ = new WheelSpeedPage(&host_, editor_, "EN");
    host_.show();
  }
  QLineEdit* Field() const { return page_->LineField(); }
  int Lines() const { return editor_.record.WheelLines; }
  void LeaveField() {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(Field(), &out);
  }

  test::ProgramFixture folder_;
  test::FakeProfileEditor editor_;
  QWidget host_;
  WheelSpeedPage* page_ = nullptr;
};

TEST_F(WheelFieldTest, TheFieldCanBeEmptiedAndTypedAnew) {
  ASSERT_EQ(Field()->text(), "1");
  Field()->end(false);
  QTest::keyClick(Field(), Qt::Key_Backspace);
  EXPECT_EQ(Field()->text(), "");
  EXPECT_EQ(Lines(), 1) << "an empty field stores nothing";
  QTest::keyClicks(Field(), "8");
  EXPECT_EQ(Field()->text(), "8");
  EXPECT_EQ(Lines(), 8);
  QTest::keyClicks(Field(), "0");
  EXPECT_EQ(Field()->text(), "80");
  EXPECT_EQ(Lines(), 80);
}

// Whole counts of 1..100 are taken as typed; anything else waits (typing "101" stored 10 on
// the way), and leaving the field (or Enter) shows the stored count again.
TEST_F(WheelFieldTest, OnlyWholeCountsAreTakenAndLeavingTheFieldShowsTheStoredOne) {
  struct Case {
    const char* typed;
    int stored;          // the record then, from 50
    const char* shown;   // the field after leaving it
  } cases[] = {
      {"7", 7, "7"}, {"100", 100, "100"}, {"08", 8, "8"},
      {"", 50, "50"}, {"0", 50, "50"}, {"101", 10, "10"},
  };
  for (const bool by_enter : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.typed) + (by_enter ? ", Enter" : ", focus out"));
      editor_.record.WheelLines = 50;
      page_->Refresh();
      Field()->selectAll();
      QTest::keyClick(Field(), Qt::Key_Backspace);
      QTest::keyClicks(Field(), c.typed);
      EXPECT_EQ(Field()->text(), c.typed) << "the text stays as typed";
      EXPECT_EQ(Lines(), c.stored);
      if (by_enter) {
        QTest::keyClick(Field(), Qt::Key_Return);
      } else {
        LeaveField();
      }
      EXPECT_EQ(Field()->text(), c.shown);
      EXPECT_EQ(Lines(), c.stored);
    }
  }
}

}  // namespace
}  // namespace qm
