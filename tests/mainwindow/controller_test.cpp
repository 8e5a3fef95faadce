// The main window's controller against the emulated mouse: start-up, Apply (on a worker, with
// the window painting and taking no input), a failed upload, Cancel and Close, the tray, the
// Help menu and the plug points of the windows that come later.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>

#include "app/gated_ui_poster.h"
#include "app/no_mouse_notice.h"
#include "app/tray_icon.h"
#include "base/data_folder.h"
#include "base/file_io.h"
#include "config/device_image.h"
#include "device/mouse_commands.h"
#include "ini/private_profile.h"
#include "mainwindow/mouse_configuration_dlg.h"
#include "skin/bitmap_button.h"
#include "skin/ex_menu.h"
#include "skin/marker_slider.h"
#include "catalogue/text_catalogue.h"
#include "store/profile_store.h"
#include "tests/mainwindow/controller_fixture.h"

namespace qm {
namespace {

using Control = CMouseConfigurationDlg::Control;
using test::ControllerFixture;
using test::PickFromNextMenu;
using test::ProgramFixture;

bool SameRecord(const ProfileSettings& a, const ProfileSettings& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The settings record stored in a profile's settings file.
ProfileSettings StoredRecord(const std::filesystem::path& file) {
  ProfileSettings record{};
  auto bytes = ReadFileBytes(file);
  if (bytes && bytes->size() == kSettingsFileSize) std::memcpy(&record, bytes->data() + 1, sizeof record);
  return record;
}

void ReleaseSliderAt(CDMarker* slider, int x) {
  QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(x, 4));
  QCoreApplication::processEvents();
}

class ControllerTest : public ::testing::Test {
 protected:
  CMouseConfigurationDlg& Window() { return fx_.Controller().Window(); }
  ProfileSettings& Live() { return fx_.Controller().Editing().Record(); }
  const ProfileSettings& Applied() { return fx_.Controller().Editing().Applied(); }
  void Click(Control control) { QTest::mouseClick(Window().ControlButton(control), Qt::LeftButton); }
  ControllerFixture fx_;
};

TEST_F(ControllerTest, StartUpShowsTheTopViewWithTheStoredLabelsAndAppliesThePointer) {
  auto& controller = fx_.Start();
  EXPECT_EQ(controller.Link().Connected.load(), 1);
  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(Window().windowTitle(), "Quellmark");
  EXPECT_EQ(Window().CurrentView(), CMouseConfigurationDlg::kTopView);
  EXPECT_EQ(Window().SelectedButton(), -1);
  EXPECT_EQ(Window().AssignPanelCollapsed(), 1);
  EXPECT_EQ(Window().AxisPanelCollapsed(), 1);
  EXPECT_EQ(Window().RowLabel(11)->Caption(), "Label 12");
  EXPECT_EQ(Window().XSlider()->GetPos(), Live().SensitivityX);
  EXPECT_TRUE(SameRecord(Live(), Applied()));
  EXPECT_EQ(controller.Editing().AppliedLabels()[0], "Label 1");
  EXPECT_EQ(fx_.Pointer().Applied(), 1);
  EXPECT_TRUE(controller.Tray().Added());
}

TEST_F(ControllerTest, ApplyWritesTheMouseSavesTheProfileAndTakesTheAppliedCopy) {
  auto& controller = fx_.Start();
  QTest::mouseClick(Window().ControlButton(Control::kAxisHeader), Qt::LeftButton);
  ReleaseSliderAt(Window().XSlider(), 150);  // 1 + 10 * 150 / 208 = 8
  ASSERT_EQ(Live().SensitivityX, 8);
  Window().RowLabel(4)->SetCaption("Mute");
  Window().StoreRowLabel(4);

  ASSERT_TRUE(fx_.ApplyAndWait());
  EXPECT_EQ(Applied().SensitivityX, 8);
  EXPECT_EQ(controller.Editing().AppliedLabels()[4], "Mute");
  EXPECT_EQ(StoredRecord(fx_.Folder().File("config0.bin")).SensitivityX, 8);
  EXPECT_EQ(GetPrivateProfileString("Setting-EN", "Item5", "", fx_.Folder().File("str0.ini")), "Mute");
  const FirmwareState memory = fx_.Emulator().Firmware().State();
  EXPECT_EQ(memory.slot_memory[0].config, BuildConfigPage(Live()));
  EXPECT_EQ(memory.slot_memory[0].buttons, BuildButtonPage(Live()));
  EXPECT_EQ(fx_.Pointer().Applied(), 2);
  EXPECT_TRUE(Window().ControlButton(Control::kApply)->isEnabled());
  EXPECT_EQ(Window().AxisPanelCollapsed(), 0);  // the window stays as it was
}

// The index of the first log entry at or after `from` that is a command with `code` in byte 1.
size_t FindCommand(const std::vector<TransferLogEntry>& log, uint8_t code, size_t from = 0) {
  for (size_t i = from; i < log.size(); ++i) {
    if (log[i].kind == TransferKind::kSetFeature && log[i].bytes.size() > 1 && log[i].bytes[1] == code)
      return i;
  }
  return log.size();
}

TEST_F(ControllerTest, DuringAnUploadTheWindowTakesNoInputAndDeviceEventsWaitForItsEnd) {
  auto& controller = fx_.Start();
  fx_.Emulator().Firmware().ClearLog();
  QSignalSpy done(&controller, &MainWindowController::uploadFinished);
  fx_.Pacing().Close();
  Click(Control::kApply);
  ASSERT_TRUE(fx_.Pacing().WaitUntilHeld(std::chrono::seconds(10)));

  EXPECT_TRUE(controller.Uploading());
  EXPECT_TRUE(Window().UploadInProgress());
  EXPECT_FALSE(Window().ControlButton(Control::kApply)->isEnabled());
  // Clicks reach nothing: Cancel would have hidden the window.
  Click(Control::kCancel);
  Click(Control::kApply);
  EXPECT_TRUE(Window().isVisible());
  // The window still paints.
  Window().repaint();

  // The user switches the DPI stage on the mouse meanwhile: its reads must wait.
  const int balloons = controller.Tray().BalloonCount();
  fx_.Emulator().Firmware().SendEvent(1, 2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller.Poster().Waiting() == 1; }, 10000));
  EXPECT_EQ(controller.Tray().BalloonCount(), balloons);

  fx_.Pacing().Open();
  ASSERT_TRUE(done.wait(30000));
  EXPECT_TRUE(done[0][0].toBool());
  EXPECT_TRUE(Window().ControlButton(Control::kApply)->isEnabled());
  EXPECT_FALSE(Window().UploadInProgress());
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller.Tray().BalloonCount() == balloons + 1; }, 10000));
  EXPECT_EQ(controller.Tray().LastBalloon().title, "Info");
  EXPECT_TRUE(controller.Tray().LastBalloon().text.startsWith("Switch DPI into the second stage "));

  // Every transfer of the upload (the last is macro 12) comes before the event's reads.
  const auto log = fx_.Emulator().Firmware().Log();
  const size_t last_macro = [&] {
    size_t found = log.size();
    for (size_t i = FindCommand(log, kWriteMacro); i < log.size(); i = FindCommand(log, kWriteMacro, i + 1))
      found = i;
    return found;
  }();
  ASSERT_LT(last_macro, log.size());
  const size_t slot_read = FindCommand(log, kGetActiveSlot);
  ASSERT_LT(slot_read, log.size());
  EXPECT_GT(slot_read, last_macro);
  for (size_t i = last_macro + 1; i < slot_read; ++i) {
    EXPECT_NE(log[i].kind, TransferKind::kSetFeature) << "a command between the upload and the read";
  }
}

TEST_F(ControllerTest, AFailedUploadIsReportedAndNotMarkedApplied) {
  auto& controller = fx_.Start();
  const ProfileSettings applied_before = Applied();
  QTest::mouseClick(Window().ControlButton(Control::kAxisHeader), Qt::LeftButton);
  ReleaseSliderAt(Window().YSlider(), 40);  // 1 + 10 * 40 / 208 = 2
  ASSERT_EQ(Live().SensitivityY, 2);
  FirmwareFaults faults;
  faults.vanish_after_transfers = 6;
  fx_.Emulator().Firmware().SetFaults(faults);

  QSignalSpy done(&controller, &MainWindowController::uploadFinished);
  Click(Control::kApply);
  ASSERT_TRUE(done.wait(30000));
  EXPECT_FALSE(done[0][0].toBool());
  EXPECT_TRUE(SameRecord(Applied(), applied_before));
  EXPECT_EQ(Live().SensitivityY, 2);  // the edit is still there
  EXPECT_EQ(fx_.Pointer().Applied(), 1);
  ASSERT_NE(controller.UploadFailureNotice(), nullptr);
  EXPECT_EQ(controller.UploadFailureNotice()->text().toStdString(), CatalogueText(kSlotUploadFailed));
  EXPECT_TRUE(Window().ControlButton(Control::kApply)->isEnabled());
}

TEST_F(ControllerTest, ApplyWithoutAMouseDoesNothing) {
  fx_.Emulator().Firmware().Unplug();
  auto& controller = fx_.Start();
  EXPECT_EQ(controller.Link().Connected.load(), 0);
  EXPECT_FALSE(Window().isVisible());
  const auto before = ReadFileBytes(fx_.Folder().File("config0.bin"));
  Live().SensitivityX = 9;
  fx_.Emulator().Firmware().ClearLog();
  QSignalSpy done(&controller, &MainWindowController::uploadFinished);
  controller.OnApply();
  QCoreApplication::processEvents();
  EXPECT_EQ(done.count(), 0);
  EXPECT_FALSE(controller.Uploading());
  EXPECT_TRUE(fx_.Emulator().Firmware().Log().empty());
  EXPECT_EQ(ReadFileBytes(fx_.Folder().File("config0.bin")), before);
  EXPECT_NE(Applied().SensitivityX, 9);
  EXPECT_EQ(fx_.Pointer().Applied(), 1);  // start-up only
}

TEST_F(ControllerTest, CancelRestoresTheRecordAndTheLabelsTogether) {
  auto& controller = fx_.Start();
  QTest::mouseClick(Window().ControlButton(Control::kAxisHeader), Qt::LeftButton);
  ReleaseSliderAt(Window().XSlider(), 200);
  Window().RowLabel(3)->SetCaption("Mute");
  Window().StoreRowLabel(3);
  ASSERT_FALSE(SameRecord(Live(), Applied()));

  Click(Control::kCancel);
  EXPECT_TRUE(SameRecord(Live(), Applied()));
  EXPECT_EQ(controller.Store().AssignmentLabels[3], "Label 4");
  EXPECT_EQ(Window().RowLabel(3)->Caption(), "Label 4");
  EXPECT_EQ(Window().XSlider()->GetPos(), Applied().SensitivityX);
  EXPECT_FALSE(Window().isVisible());
}

TEST_F(ControllerTest, CloseKeepsTheEditsAndTheTrayShowsThemAgain) {
  auto& controller = fx_.Start();
  QTest::mouseClick(Window().ControlButton(Control::kAxisHeader), Qt::LeftButton);
  ReleaseSliderAt(Window().XSlider(), 200);  // 10
  Window().RowLabel(0)->SetCaption("Menu");
  Window().StoreRowLabel(0);
  Click(Control::kClose);
  EXPECT_FALSE(Window().isVisible());
  EXPECT_EQ(Live().SensitivityX, 10);

  controller.Tray().OnActivated(QSystemTrayIcon::DoubleClick);
  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(Window().XSlider()->GetPos(), 10);
  EXPECT_EQ(Window().RowLabel(0)->Caption(), "Menu");
  EXPECT_EQ(Window().AxisPanelCollapsed(), 1);
  EXPECT_EQ(Window().AssignPanelCollapsed(), 1);
  EXPECT_TRUE(Window().XSlider()->isHidden());
}

TEST_F(ControllerTest, TheTrayRestoresOnlyWhileAMouseIsConnected) {
  fx_.Emulator().Firmware().Unplug();
  auto& controller = fx_.Start();
  controller.Tray().OnActivated(QSystemTrayIcon::DoubleClick);
  controller.Tray().OnActivated(QSystemTrayIcon::Trigger);
  controller.RestoreFromTray();  // the path of a second start
  EXPECT_FALSE(Window().isVisible());

  // The mouse arrives after the user closed the no-mouse notice: a balloon, the profile
  // reloaded; the window waits for the user.
  ASSERT_NE(controller.NoMouseNoticeWindow(), nullptr);
  QTest::mouseClick(controller.NoMouseNoticeWindow()->CloseButton(), Qt::LeftButton);
  const int balloons = controller.Tray().BalloonCount();
  fx_.Emulator().Firmware().Plug();
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller.Link().Connected.load() == 1; }, 10000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller.Tray().BalloonCount() > balloons; }, 10000));
  EXPECT_EQ(controller.Tray().LastBalloon().text.toStdString(), CatalogueText(kSlotMouseDetected));
  EXPECT_EQ(controller.Tray().LastBalloon().duration_ms, TrayIcon::kDefaultBalloonMs);
  EXPECT_FALSE(Window().isVisible());
  controller.Tray().OnActivated(QSystemTrayIcon::Trigger);
  EXPECT_TRUE(Window().isVisible());
}

TEST_F(ControllerTest, TheTrayBringsTheWindowBackByClickDoubleClickAndItsOpenItem) {
  auto& controller = fx_.Start();
  const int balloons = controller.Tray().BalloonCount();
  Click(Control::kClose);
  // The first hide of a run says where the program went, once.
  EXPECT_EQ(controller.Tray().BalloonCount(), balloons + 1);
  EXPECT_EQ(controller.Tray().LastBalloon().text.toStdString(), CatalogueText(kSlotKeepsRunning));
  controller.Tray().OnActivated(QSystemTrayIcon::Trigger);
  EXPECT_TRUE(Window().isVisible());

  Click(Control::kCancel);
  EXPECT_FALSE(Window().isVisible());
  EXPECT_EQ(controller.Tray().BalloonCount(), balloons + 1);
  controller.Tray().OnActivated(QSystemTrayIcon::DoubleClick);
  EXPECT_TRUE(Window().isVisible());

  Click(Control::kClose);
  QSignalSpy exits(&controller, &MainWindowController::exitRequested);
  PickFromNextMenu(QString::fromStdString(CatalogueText(kSlotOpen)));
  controller.Tray().OnActivated(QSystemTrayIcon::Context);
  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(exits.count(), 0);
}

TEST_F(ControllerTest, WithoutATrayCloseAndCancelMinimise) {
  fx_.SetTrayAvailable(false);
  fx_.Start();
  Click(Control::kClose);
  EXPECT_TRUE(Window().isVisible());
  QTRY_VERIFY_WITH_TIMEOUT(Window().isMinimized(), 5000);
  Window().showNormal();
  Click(Control::kCancel);
  QTRY_VERIFY_WITH_TIMEOUT(Window().isMinimized(), 5000);
  EXPECT_TRUE(Window().isVisible());
}

TEST_F(ControllerTest, WithoutAProfileListTheFirstProfileShowsAndTheUserIsToldOnce) {
  std::filesystem::remove(fx_.Folder().File("str.ini"));
  auto& controller = fx_.Start();
  EXPECT_EQ(Window().RowLabel(0)->Caption(), "Label 1");  // profile 1's labels, not blanks
  EXPECT_EQ(Window().ControlButton(Control::kApply)->Caption(), "Apply");
  EXPECT_EQ(Live().StageDpi[6], 216);
  ASSERT_NE(controller.UploadFailureNotice(), nullptr);
  EXPECT_EQ(controller.UploadFailureNotice()->text().toStdString(),
            CatalogueText(kSlotUnreadableFiles));
  EXPECT_TRUE(controller.UploadFailureNotice()->informativeText().endsWith("str.ini"));
  controller.UploadFailureNotice()->close();
  QTRY_VERIFY_WITH_TIMEOUT(controller.UploadFailureNotice() == nullptr, 5000);
  Click(Control::kClose);
  controller.RestoreFromTray();
  EXPECT_EQ(controller.UploadFailureNotice(), nullptr);  // once per run
}

TEST_F(ControllerTest, AProfileFolderThatCouldNotBeHadIsToldWithTheDefaultsShowing) {
  // The start-up choice fell back to the program folder: its files load, saving will fail.
  const std::string problem =
      "Cannot use /home/user/.local/share/quellmark for the profile files: it is read-only";
  SetDataFolder(fx_.Folder().Folder(), problem);
  auto& controller = fx_.Start();
  EXPECT_EQ(Window().RowLabel(0)->Caption(), "Label 1");
  ASSERT_NE(controller.UploadFailureNotice(), nullptr);
  EXPECT_EQ(controller.UploadFailureNotice()->text().toStdString(),
            CatalogueText(kSlotDataFolderUnusable));
  EXPECT_EQ(controller.UploadFailureNotice()->informativeText().toStdString(), problem);
}

TEST_F(ControllerTest, AnUploadDisablesTheCommandButtonsThenConfirms) {
  auto& controller = fx_.Start();
  QSignalSpy done(&controller, &MainWindowController::uploadFinished);
  fx_.Pacing().Close();
  Click(Control::kApply);
  ASSERT_TRUE(fx_.Pacing().WaitUntilHeld(std::chrono::seconds(10)));
  for (Control control : {Control::kReset, Control::kCancel, Control::kApply}) {
    EXPECT_FALSE(Window().ControlButton(control)->isEnabled());
  }
  fx_.Pacing().Open();
  ASSERT_TRUE(done.wait(30000));
  EXPECT_TRUE(Window().ControlButton(Control::kReset)->isEnabled());
  EXPECT_EQ(Window().StatusText().toStdString(), CatalogueText(kSlotSavedToMouse));
}

TEST_F(ControllerTest, UnplugHidesTheWindowAndAReplugReloadsTheProfileAsApplied) {
  auto& controller = fx_.Start();
  fx_.Emulator().Firmware().Unplug();
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller.Tray().LastBalloon().title == "Warning"; }, 10000));
  EXPECT_FALSE(Window().isVisible());

  // Meanwhile the profile files change (another profile's copy, an older apply...).
  ProfileSettings stored = StoredRecord(fx_.Folder().File("config0.bin"));
  stored.SensitivityY = 3;
  WriteSettingsFile(fx_.Folder().File("config0.bin"), stored);
  WritePrivateProfileString("Setting-EN", "Item2", "Back", fx_.Folder().File("str0.ini"));
  Live().SensitivityY = 11;

  fx_.Emulator().Firmware().Plug();
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller.Link().Connected.load() == 1; }, 10000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Live().SensitivityY == 3; }, 10000));
  EXPECT_EQ(Applied().SensitivityY, 3);
  EXPECT_EQ(controller.Editing().AppliedLabels()[1], "Back");
  // Cancel now goes back to what was loaded, labels included.
  Live().SensitivityY = 5;
  controller.Store().AssignmentLabels[1] = "Forward";
  controller.OnCancel();
  EXPECT_EQ(Live().SensitivityY, 3);
  EXPECT_EQ(controller.Store().AssignmentLabels[1], "Back");
}


TEST_F(ControllerTest, HelpMenuOpensTheWebSiteAndItsVersionItemDoesNothing) {
  std::vector<QUrl> opened;
  WindowPlugins plugins;
  plugins.open_url = [&](const QUrl& url) { opened.push_back(url); };
  auto& controller = fx_.Start(std::move(plugins));
  Window().SetAssignPanelCollapsed(0);
  Window().SelectRow(2);

  PickFromNextMenu(QStringLiteral("Version:1.0"));
  Click(Control::kHelp);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(Window().SelectedButton(), -1);
  EXPECT_EQ(Window().AssignPanelCollapsed(), 0);

  PickFromNextMenu(QString::fromStdString(CatalogueText(kSlotWebAddress)));
  Click(Control::kHelp);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], QUrl::fromUserInput(QString::fromStdString(CatalogueText(kSlotWebAddress))));
  (void)controller;
}

TEST_F(ControllerTest, TheTrayMenuExitEndsTheProgram) {
  auto& controller = fx_.Start();
  QSignalSpy exits(&controller, &MainWindowController::exitRequested);
  PickFromNextMenu(QString::fromStdString(CatalogueText(kSlotExit)));
  controller.Tray().OnActivated(QSystemTrayIcon::Context);
  EXPECT_EQ(exits.count(), 1);
  PickFromNextMenu(QString());
  controller.Tray().OnActivated(QSystemTrayIcon::Context);
  EXPECT_EQ(exits.count(), 1);
}

TEST_F(ControllerTest, ProfileListButtonNeverOpensASecondPage) {
  int created = 0;
  WindowPlugins plugins;
  plugins.create_profile_page = [&](WindowContext& context) -> QWidget* {
    ++created;
    return new QLabel(QStringLiteral("profiles"), &context.window);
  };
  auto& controller = fx_.Start(std::move(plugins));
  Window().SetAssignPanelCollapsed(0);
  Click(Control::kProfileList);
  Click(Control::kProfileList);
  EXPECT_EQ(created, 1);
  ASSERT_NE(controller.ProfilePage(), nullptr);
  EXPECT_TRUE(controller.ProfilePage()->isVisible());
  EXPECT_TRUE(Window().ControlButton(Control::kAssignHeader)->isHidden());
  EXPECT_TRUE(Window().RowLabel(0)->isHidden());
}

TEST_F(ControllerTest, WithoutTheirWindowsProfileListAndMacroManagerOpenNothing) {
  fx_.Start();
  const auto windows_before = QApplication::topLevelWidgets().size();
  const auto children_before = Window().findChildren<QWidget*>().size();
  Click(Control::kProfileList);
  Click(Control::kMacroHeader);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::topLevelWidgets().size(), windows_before);
  EXPECT_EQ(Window().findChildren<QWidget*>().size(), children_before);
  EXPECT_FALSE(Window().ControlButton(Control::kAssignHeader)->isHidden());
}

TEST_F(ControllerTest, TheMacroManagerRunsOnceAndItsSlotsReachTheRecordOnOk) {
  int runs = 0;
  WindowPlugins plugins;
  plugins.run_macro_manager = [&](WindowContext& context, MacroSlotBytes& compiled) {
    CMouseConfigurationDlg& window = context.window;
    ++runs;
    QDialog dialog(&window);
    QTimer::singleShot(0, &dialog, [&] {
      // A click on the entry behind the modal manager opens no second one.
      QTest::mouseClick(window.ControlButton(Control::kMacroHeader), Qt::LeftButton);
      dialog.accept();
    });
    const bool ok = dialog.exec() == QDialog::Accepted;
    compiled[11][0] = 0x5A;
    return ok;
  };
  fx_.Start(std::move(plugins));
  Click(Control::kMacroHeader);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(Live().MacroSlots[11][0], 0x5A);
}

TEST_F(ControllerTest, WithoutDeviceNoticesTheWindowStaysEmptyButTheTrayCanEndTheProgram) {
  fx_.Emulator().Notices().FailStart(true);
  auto& controller = fx_.Start();
  EXPECT_FALSE(Window().HasContents());
  EXPECT_FALSE(Window().isVisible());
  EXPECT_EQ(fx_.Pointer().Applied(), 0);
  controller.RestoreFromTray();
  EXPECT_FALSE(Window().isVisible());
  ASSERT_TRUE(controller.Tray().Added());
  QSignalSpy exits(&controller, &MainWindowController::exitRequested);
  PickFromNextMenu(QString::fromStdString(CatalogueText(kSlotExit)));
  controller.Tray().OnActivated(QSystemTrayIcon::Context);
  EXPECT_EQ(exits.count(), 1);
}

// Answers the message box that is about to open with `button`.
void AnswerNextMessageBox(QMessageBox::StandardButton button) {
  QTimer::singleShot(0, [button] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box) box->button(button)->click();
  });
}

TEST_F(ControllerTest, FactoryResetAsksThenWritesTheDefaultsKeepingSlotAndMacros) {
  auto& controller = fx_.Start();
  Live().SensitivityX = 10;
  Live().MacroSlots[3][5] = 0x77;
  Live().DeviceSlot = 0;
  Window().SetAssignPanelCollapsed(0);
  Window().SwitchView(CMouseConfigurationDlg::kSideView);

  AnswerNextMessageBox(QMessageBox::Cancel);
  Click(Control::kReset);
  EXPECT_EQ(Live().SensitivityX, 10);
  EXPECT_EQ(Window().CurrentView(), CMouseConfigurationDlg::kSideView);

  QSignalSpy done(&controller, &MainWindowController::uploadFinished);
  AnswerNextMessageBox(QMessageBox::Ok);
  Click(Control::kReset);
  ASSERT_TRUE(done.wait(30000));
  EXPECT_TRUE(done[0][0].toBool());
  ProfileSettings defaults = Live();
  ResetSettings(defaults);
  EXPECT_TRUE(SameRecord(Live(), defaults));
  EXPECT_EQ(Live().MacroSlots[3][5], 0x77);
  EXPECT_TRUE(SameRecord(Applied(), Live()));
  EXPECT_EQ(controller.Editing().AppliedLabels()[0], ProgramFixture::DefaultLabel(0));
  EXPECT_EQ(Window().RowLabel(0)->Caption().toStdString(), ProgramFixture::DefaultLabel(0));
  EXPECT_EQ(fx_.Emulator().Firmware().State().slot_memory[0].config, BuildConfigPage(Live()));
  EXPECT_EQ(Window().CurrentView(), CMouseConfigurationDlg::kTopView);
  EXPECT_EQ(Window().AssignPanelCollapsed(), 1);
  EXPECT_EQ(GetPrivateProfileString("Setting-EN", "Item1", "", fx_.Folder().File("str0.ini")),
            ProgramFixture::DefaultLabel(0));
}

TEST_F(ControllerTest, FactoryResetWithoutAMouseLeavesTheProfileFileAndTheAppliedCopy) {
  fx_.Emulator().Firmware().Unplug();
  auto& controller = fx_.Start();
  const auto stored = ReadFileBytes(fx_.Folder().File("config0.bin"));
  const ProfileSettings applied = Applied();
  Live().SensitivityY = 9;
  AnswerNextMessageBox(QMessageBox::Ok);
  Click(Control::kReset);
  EXPECT_FALSE(controller.Uploading());
  EXPECT_NE(Live().SensitivityY, 9);
  EXPECT_EQ(ReadFileBytes(fx_.Folder().File("config0.bin")), stored);
  EXPECT_TRUE(SameRecord(Applied(), applied));
  EXPECT_EQ(controller.Editing().AppliedLabels()[0], ProgramFixture::StoredLabel(0));
  const auto log = fx_.Emulator().Firmware().Log();
  EXPECT_EQ(FindCommand(log, kWriteConfigPage), log.size());
}

TEST_F(ControllerTest, ClosingTheProfileListOnAnotherProfileLoadsItAsApplied) {
  ProfileSettings third = StoredRecord(fx_.Folder().File("config2.bin"));
  third.SensitivityX = 2;
  WriteSettingsFile(fx_.Folder().File("config2.bin"), third);
  WritePrivateProfileString("Setting-EN", "Item7", "Forward", fx_.Folder().File("str2.ini"));
  WindowPlugins plugins;
  plugins.create_profile_page = [](WindowContext& context) -> QWidget* {
    return new QLabel(QStringLiteral("profiles"), &context.window);
  };
  auto& controller = fx_.Start(std::move(plugins));
  Click(Control::kProfileList);
  ASSERT_NE(controller.ProfilePage(), nullptr);

  // The page saves the list with the third profile current, then reports its closing.
  WritePrivateProfileString("Profile", "CurProfileName", "PROFILE 3", fx_.Folder().File("str.ini"));
  controller.Store().CurrentProfileIndex = 2;
  controller.PostProfileListMessage(kProfileListClosed, 2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller.ProfilePage() == nullptr; }, 5000));
  EXPECT_FALSE(Window().ControlButton(Control::kAssignHeader)->isHidden());
  EXPECT_EQ(Live().SensitivityX, 2);
  EXPECT_EQ(Applied().SensitivityX, 2);
  EXPECT_EQ(controller.Editing().AppliedLabels()[6], "Forward");
  EXPECT_EQ(Window().RowLabel(6)->Caption(), "Forward");
}

}  // namespace
}  // namespace qm
