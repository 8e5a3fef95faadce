// The profile list page in the running controller against the emulated mouse: opening, new,
// delete, renaming, the context menu, keys that must not close it, closing with a switch or
// after an import, export with unapplied edits, and the mouse going away while it or a file
// dialog is open.
#include "pages/profile_list_page.h"

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>

#include "app/window_plugins.h"
#include "base/file_io.h"
#include "catalogue/text_catalogue.h"
#include "ini/private_profile.h"
#include "session/profile_transfer.h"
#include "mainwindow/main_window.h"
#include "skin/bitmap_button.h"
#include "skin/ex_menu.h"
#include "skin/lb_editor_wnd.h"
#include "skin/list_box_ex.h"
#include "store/profile_files.h"
#include "store/profile_list_file.h"
#include "store/profile_store.h"
#include "tests/mainwindow/controller_fixture.h"

namespace qm {
namespace {

using test::PickFromNextMenu;

using Control = MainWindow::Control;

constexpr QRgb kBackgroundColour = 0xFF202020;
constexpr QRgb kCloseColour = 0xFFC01010;
constexpr QRgb kNewIconColour = 0xFF10C010;

bool SameRecord(const ProfileSettings& a, const ProfileSettings& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Stored profile n: the defaults with a sensitivity of its own.
ProfileSettings StoredProfile(int n) {
  ProfileSettings record{};
  ResetSettings(record);
  record.SensitivityX = static_cast<std::uint8_t>(n + 1);
  return record;
}

// Runs `action` on the next modal file dialog once it is open.
void OnNextFileDialog(std::function<void(QFileDialog*)> action) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, action] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    action(dialog);
  });
  timer->start();
}


class ProfileListPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ProgramFixture& folder = fx_.Folder();
    folder.WriteSkin("Config/Config.png", 263, 604, kBackgroundColour);
    folder.WriteSkin("Config/New-Config.png", 12, 12, kNewIconColour);
    folder.WriteSkin("Config/Del-Config.png", 12, 12, 0xFF1010C0);
    folder.WriteSkin("button-close-normal.png", 15, 15, kCloseColour);
    for (int n = 0; n < kMaxProfiles; ++n) {
      WriteSettingsFile(File("config" + std::to_string(n) + ".bin"), StoredProfile(n));
    }
    // The factory labels of every language, as an installed str.ini holds them.
    WritePrivateProfileString("Setting-DE", "Item1", "Klick", File("str.ini"));
    WindowPlugins plugins;
    plugins.create_profile_page = ProgramPlugins().create_profile_page;
    fx_.Start(std::move(plugins));
  }

  std::filesystem::path File(const std::string& name) { return fx_.Folder().File(name); }
  MainWindowController& Controller() { return fx_.Controller(); }
  EditingSession& Editing() { return Controller().Editing(); }
  const ProfileSettings& Live() { return Editing().Record(); }
  ProfileListPage* Page() { return qobject_cast<ProfileListPage*>(Controller().ProfilePage()); }
  CListBoxEx* List() { return Page()->List(); }

  ProfileListPage* Open() {
    QTest::mouseClick(Controller().Window().ControlButton(Control::kProfileList), Qt::LeftButton);
    return Page();
  }
  void ClickSpot(const QRect& spot) { QTest::mouseClick(Page(), Qt::LeftButton, {}, spot.center()); }
  QPoint RowCentre(int row) { return List()->RowRect(row).center(); }
  void ClickRow(int row) {
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, RowCentre(row));
  }
  bool WaitClosed() {
    return QTest::qWaitFor([&] { return Controller().ProfilePage() == nullptr; }, 5000);
  }
  QStringList Rows() {
    QStringList rows;
    for (int i = 0; i < List()->count(); ++i) rows << List()->item(i)->text();
    return rows;
  }
  std::vector<std::string> ListedNames() { return ReadProfileListFile(File("str.ini")).names; }
  std::string ListedCurrent() { return ReadProfileListFile(File("str.ini")).current_name; }
  std::vector<std::uint8_t> Bytes(const std::string& name) { return *ReadFileBytes(File(name)); }

  // Opens the name editor of the selected row through the context menu, right-clicking `row`.
  CLBEditorWnd* EditFromMenu(int row) {
    PickFromNextMenu(QString::fromStdString(CatalogueText(kSlotProfileEdit)));
    QTest::mouseClick(List()->viewport(), Qt::RightButton, {}, RowCentre(row));
    return List()->findChild<CLBEditorWnd*>();
  }
  // Types `text` over the editor's whole text and ends the edit with Enter.
  void TypeName(CLBEditorWnd* editor, const QString& text) {
    editor->selectAll();
    if (text.isEmpty()) {
      QTest::keyClick(editor, Qt::Key_Delete);
    } else {
      QTest::keyClicks(editor, text);
    }
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::qWait(0);  // the end of the edit is reported a turn later
  }

  test::ControllerFixture fx_;
};

TEST_F(ProfileListPageTest, OpensOverTheTopLeftWithTheProfilesAndTheCurrentOneSelected) {
  WritePrivateProfileString("Profile", "CurProfileName", "profile 3", File("str.ini"));
  ProfileListPage* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->parentWidget(), &Controller().Window());
  EXPECT_EQ(page->geometry(), QRect(0, 0, 263, 604));
  EXPECT_EQ(List()->geometry(), ProfileListPage::kListRect);
  EXPECT_EQ(Rows(), QStringList({"PROFILE 1", "PROFILE 2", "PROFILE 3", "PROFILE 4", "PROFILE 5",
                                 "PROFILE 6"}));
  EXPECT_EQ(List()->currentRow(), 2);  // the current profile, found without regard to case
  EXPECT_TRUE(Controller().Window().LeftColumnEntriesHidden());

  const QImage shot = page->grab().toImage();
  EXPECT_EQ(shot.pixel(ProfileListPage::kCloseSpot.center()), kCloseColour);
  EXPECT_EQ(shot.pixel(ProfileListPage::kNewIconAt + QPoint(6, 6)), kNewIconColour);
  EXPECT_EQ(shot.pixel(5, 5), kBackgroundColour);

  // Keys never close the page nor act on the list.
  for (int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_F1}) {
    QTest::keyClick(List(), Qt::Key(key));
    QTest::keyClick(page, Qt::Key(key));
  }
  QTest::qWait(0);
  EXPECT_EQ(Page(), page);
  EXPECT_TRUE(page->isVisible());
  EXPECT_EQ(List()->currentRow(), 2);
  EXPECT_EQ(List()->findChild<CLBEditorWnd*>(), nullptr);
}

TEST_F(ProfileListPageTest, WithoutItsBackgroundThePageSaysSoShowsNoListAndStillCloses) {
  fx_.Folder().RemoveSkin("Config/Config.png");
  // The live profile is not the first: a page that showed no list must not switch to it.
  WritePrivateProfileString("Profile", "CurProfileName", "PROFILE 3", File("str.ini"));
  Editing().ReloadCurrentProfile();
  ASSERT_TRUE(SameRecord(Live(), StoredProfile(2)));
  const auto list_before = Bytes("str.ini");
  ProfileListPage* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->List(), nullptr);
  ASSERT_NE(page->Notice(), nullptr);
  EXPECT_EQ(page->Notice()->text(), "Config Dialog Load background image failed!!!");
  EXPECT_EQ(page->Notice()->windowTitle(), "error");
  page->Notice()->close();
  ClickSpot(ProfileListPage::kNewSpot);
  ClickSpot(ProfileListPage::kCloseSpot);
  ASSERT_TRUE(WaitClosed());
  EXPECT_EQ(Bytes("str.ini"), list_before);
  EXPECT_EQ(ListedCurrent(), "PROFILE 3");
  EXPECT_EQ(Controller().Store().CurrentProfileIndex(), 2);
  EXPECT_TRUE(SameRecord(Live(), StoredProfile(2)));
}

// Delete asks first: the question names the profile, and only its Delete button deletes.
void AnswerDelete(ProfileListPage* page, bool yes) {
  auto* box = qobject_cast<QMessageBox*>(page->Notice());
  ASSERT_NE(box, nullptr) << "no question";
  QAbstractButton* chosen = nullptr;
  for (QAbstractButton* button : box->buttons()) {
    if ((box->buttonRole(button) == QMessageBox::DestructiveRole) == yes) chosen = button;
  }
  ASSERT_NE(chosen, nullptr);
  chosen->click();
}

TEST_F(ProfileListPageTest, NewAndDeleteKeepEveryNameWithItsOwnFiles) {
  const auto third = Bytes("config2.bin");
  const auto third_labels = Bytes("str2.ini");
  Open();
  ClickSpot(ProfileListPage::kNewSpot);  // six entries already
  ASSERT_NE(Page()->Notice(), nullptr);
  EXPECT_EQ(Page()->Notice()->text(), "Up to 6 Profiles Possible.");
  EXPECT_EQ(Page()->Notice()->windowTitle(), "ATTENTION!");
  Page()->Notice()->close();

  ClickRow(1);
  ClickSpot(ProfileListPage::kDeleteSpot);
  EXPECT_TRUE(Page()->Notice()->text().contains("PROFILE 2"));
  AnswerDelete(Page(), false);  // kept
  EXPECT_EQ(List()->count(), 6);
  ClickSpot(ProfileListPage::kDeleteSpot);
  AnswerDelete(Page(), true);
  EXPECT_EQ(Rows(), QStringList({"PROFILE 1", "PROFILE 3", "PROFILE 4", "PROFILE 5", "PROFILE 6"}));
  // The live profile's row is selected afterwards.
  EXPECT_EQ(List()->currentRow(), 0);
  EXPECT_TRUE(List()->item(0)->isSelected());
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"PROFILE 1", "PROFILE 3", "PROFILE 4",
                                                      "PROFILE 5", "PROFILE 6"}));
  EXPECT_EQ(Bytes("config1.bin"), third);
  EXPECT_EQ(Bytes("str1.ini"), third_labels);
  EXPECT_EQ(Bytes("config5.bin"), DefaultSettingsFileBytes());

  ClickSpot(ProfileListPage::kNewSpot);
  EXPECT_EQ(Rows().back(), "Profile 7");  // the number after the last entry's blank, plus one
  EXPECT_EQ(List()->currentRow(), 5);
  EXPECT_EQ(ListedNames().back(), "Profile 7");
  EXPECT_EQ(Bytes("config5.bin"), DefaultSettingsFileBytes());
  EXPECT_EQ(Live().SensitivityX, 1);  // the live profile was not touched

  // Deleting the live profile loads the one that takes its row at once.
  ClickRow(0);
  ClickSpot(ProfileListPage::kDeleteSpot);
  AnswerDelete(Page(), true);
  EXPECT_EQ(Rows().front(), "PROFILE 3");
  EXPECT_EQ(Live().SensitivityX, 3);
  EXPECT_EQ(ListedCurrent(), "PROFILE 3");
  EXPECT_EQ(Controller().Store().CurrentProfileIndex(), 0);

  // The last entry is never deleted, and the page says why.
  for (int left = List()->count(); left > 1; --left) {
    ClickRow(0);
    ClickSpot(ProfileListPage::kDeleteSpot);
    AnswerDelete(Page(), true);
  }
  ClickRow(0);
  ClickSpot(ProfileListPage::kDeleteSpot);
  EXPECT_EQ(List()->count(), 1);
  ASSERT_NE(Page()->Notice(), nullptr);
  EXPECT_EQ(Page()->Notice()->text().toStdString(), CatalogueText(kSlotProfileLastOne));
}

TEST_F(ProfileListPageTest, RenameByDoubleClickAndByMenu) {
  Open();
  ClickRow(2);
  QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, RowCentre(2));
  auto* editor = List()->findChild<CLBEditorWnd*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "PROFILE 3");
  TypeName(editor, "My Game");  // with a blank: Space reaches the editor
  EXPECT_EQ(List()->item(2)->text(), "My Game");
  EXPECT_EQ(ListedNames()[2], "My Game");

  // The menu edits the selected entry; the right click selects nothing.
  ClickRow(3);
  editor = EditFromMenu(0);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(List()->currentRow(), 3);
  EXPECT_EQ(editor->Row(), 3);
  TypeName(editor, "my game");  // another entry's name, in another case
  EXPECT_EQ(List()->item(3)->text(), "PROFILE 4");
  ASSERT_NE(Page()->Notice(), nullptr);
  EXPECT_EQ(Page()->Notice()->text().toStdString(), CatalogueText(kSlotProfileNameTaken));
  Page()->Notice()->close();

  editor = EditFromMenu(3);
  ASSERT_NE(editor, nullptr);
  TypeName(editor, "");
  EXPECT_EQ(List()->item(3)->text(), "PROFILE 4");
  ASSERT_NE(Page()->Notice(), nullptr);
  EXPECT_EQ(Page()->Notice()->text().toStdString(), CatalogueText(kSlotProfileNameEmpty));
  Page()->Notice()->close();
  EXPECT_EQ(ListedNames()[3], "PROFILE 4");

  // Esc discards the edit and keeps the page open.
  editor = EditFromMenu(3);
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "Other");
  QTest::keyClick(editor, Qt::Key_Escape);
  QTest::qWait(0);
  EXPECT_EQ(List()->item(3)->text(), "PROFILE 4");
  EXPECT_NE(Page(), nullptr);
}

TEST_F(ProfileListPageTest, ClosingSwitchesToTheSelectedProfile) {
  Open();
  ClickRow(3);
  ClickSpot(ProfileListPage::kCloseSpot);
  ASSERT_TRUE(WaitClosed());
  EXPECT_FALSE(Controller().Window().LeftColumnEntriesHidden());
  EXPECT_EQ(Controller().Store().CurrentProfileIndex(), 3);
  EXPECT_EQ(ListedCurrent(), "PROFILE 4");
  EXPECT_TRUE(SameRecord(Live(), StoredProfile(3)));
  EXPECT_TRUE(SameRecord(Controller().Editing().Applied(), StoredProfile(3)));

  // The next Apply saves into that profile's file and no other.
  const auto first = Bytes("config0.bin");
  Editing().Edit([](ProfileSettings& record) { record.SensitivityX = 9; });
  ASSERT_TRUE(fx_.ApplyAndWait());
  EXPECT_EQ(Bytes("config3.bin")[1 + offsetof(ProfileSettings, SensitivityX)], 9);
  EXPECT_EQ(Bytes("config0.bin"), first);
}

TEST_F(ProfileListPageTest, ClosingAfterAnImportKeepsTheImportedSettings) {
  QTemporaryDir outside;
  const std::filesystem::path file = std::filesystem::path(outside.path().toStdString()) / "g.bin";
  ProfileSettings imported = StoredProfile(0);
  imported.SensitivityY = 10;
  ASSERT_TRUE(WriteSettingsFile(file, imported));
  WritePrivateProfileString("Setting-EN", "Item1", "Imported", CompanionIniPath(file));

  Open();
  ClickRow(2);
  OnNextFileDialog([&](QFileDialog* dialog) {
    EXPECT_EQ(dialog->nameFilters(), QStringList{"Gaming Mouse Profile(*.bin)"});
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    dialog->selectFile(QString::fromStdString(file.string()));
    static_cast<QDialog*>(dialog)->accept();
  });
  PickFromNextMenu(QString::fromStdString(CatalogueText(kSlotProfileLoad)));
  QTest::mouseClick(List()->viewport(), Qt::RightButton, {}, RowCentre(2));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Live().SensitivityY == 10; }, 5000));
  EXPECT_EQ(Controller().Store().AssignmentLabels()[0], "Imported");

  ClickRow(4);
  ClickSpot(ProfileListPage::kCloseSpot);
  ASSERT_TRUE(WaitClosed());
  EXPECT_TRUE(SameRecord(Live(), imported));
  EXPECT_EQ(Controller().Store().CurrentProfileIndex(), 4);
  EXPECT_EQ(Controller().Editing().ImportPending(), 0);
  ASSERT_TRUE(fx_.ApplyAndWait());
  EXPECT_EQ(Bytes("config4.bin"), *ReadFileBytes(file));
  EXPECT_EQ(GetPrivateProfileString("Setting-EN", "Item1", "", File("str4.ini")), "Imported");
}

TEST_F(ProfileListPageTest, UnplugClosesThePageAsItsCloseSpotWould) {
  Open();
  ClickRow(5);
  fx_.Emulator().Firmware().Unplug();
  ASSERT_TRUE(WaitClosed());
  EXPECT_EQ(ListedCurrent(), "PROFILE 6");
  EXPECT_TRUE(SameRecord(Live(), StoredProfile(5)));
}

TEST_F(ProfileListPageTest, UnplugWhileAFileDialogIsOpenIgnoresTheDialog) {
  QTemporaryDir outside;
  const std::filesystem::path file = std::filesystem::path(outside.path().toStdString()) / "e.bin";
  Open();
  ClickRow(1);
  bool dialog_seen = false;
  bool left_open = false;
  OnNextFileDialog([&](QFileDialog* dialog) {
    dialog_seen = true;
    dialog->selectFile(QString::fromStdString(file.string()));
    fx_.Emulator().Firmware().Unplug();
    // Should the dialog stay open, end this test instead of waiting for it forever.
    QTimer::singleShot(10000, dialog, [&left_open, dialog] {
      left_open = true;
      dialog->reject();
    });
  });
  PickFromNextMenu(QString::fromStdString(CatalogueText(kSlotProfileSave)));
  QTest::mouseClick(List()->viewport(), Qt::RightButton, {}, RowCentre(1));
  ASSERT_TRUE(WaitClosed());
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000));
  EXPECT_TRUE(dialog_seen);
  EXPECT_FALSE(left_open);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(ListedCurrent(), "PROFILE 2");
}

TEST_F(ProfileListPageTest, TheBottomLineFollowsARenameOfTheLiveProfileOnceTheListCloses) {
  EXPECT_EQ(Controller().Window().ProfileName(), "PROFILE 1");
  Open();
  ClickRow(0);
  QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, RowCentre(0));
  auto* editor = List()->findChild<CLBEditorWnd*>();
  ASSERT_NE(editor, nullptr);
  TypeName(editor, "Racing");
  ClickSpot(ProfileListPage::kCloseSpot);
  ASSERT_TRUE(WaitClosed());
  EXPECT_EQ(Controller().Window().ProfileName(), "Racing");
  EXPECT_EQ(Controller().Store().CurrentProfileIndex(), 0);
}

// Export writes the live settings with their unapplied edits and leaves the edits as they are,
// whether the file was written or the dialog cancelled; closing the list on the same profile then
// asks nothing and keeps them.
TEST_F(ProfileListPageTest, ExportKeepsTheUnappliedEdits) {
  QTemporaryDir outside;
  const std::filesystem::path file = std::filesystem::path(outside.path().toStdString()) / "x.bin";
  const auto stored = Bytes("config0.bin");
  for (const bool accept : {false, true}) {
    Editing().Edit([accept](ProfileSettings& record) { record.SensitivityY = accept ? 10 : 9; });
    const ProfileSettings edited = Live();
    Open();
    ClickRow(0);
    bool dialog_seen = false;
    OnNextFileDialog([&](QFileDialog* dialog) {
      dialog_seen = true;
      EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
      if (!accept) {
        static_cast<QDialog*>(dialog)->reject();
        return;
      }
      dialog->selectFile(QString::fromStdString(file.string()));
      static_cast<QDialog*>(dialog)->accept();
    });
    PickFromNextMenu(QString::fromStdString(CatalogueText(kSlotProfileSave)));
    QTest::mouseClick(List()->viewport(), Qt::RightButton, {}, RowCentre(0));
    // The page posts the export; the dialog runs, and the file is written, a turn later.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog_seen; }, 5000)) << accept;
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000));
    EXPECT_EQ(std::filesystem::exists(file), accept);
    if (accept) {
      const auto exported = ReadFileBytes(file);
      ASSERT_TRUE(exported);
      EXPECT_EQ((*exported)[1 + offsetof(ProfileSettings, SensitivityY)], 10);
    }
    EXPECT_TRUE(SameRecord(Live(), edited)) << accept;
    EXPECT_TRUE(Editing().HasUnappliedEdits()) << accept;
    EXPECT_EQ(Bytes("config0.bin"), stored) << accept;

    test::MessageBoxAnswers no_questions;
    ClickSpot(ProfileListPage::kCloseSpot);
    ASSERT_TRUE(WaitClosed());
    EXPECT_TRUE(no_questions.Texts().isEmpty());
    EXPECT_TRUE(SameRecord(Live(), edited)) << accept;
    EXPECT_TRUE(Controller().Window().UnappliedMarkShown()) << accept;
  }
}

}  // namespace
}  // namespace qm
