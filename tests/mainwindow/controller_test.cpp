// The main window's controller against the emulated mouse: start-up, Apply (on a worker, with
// the window painting and taking no input), a failed upload, Cancel and Close, the tray, the
// Help menu, the plug points of the windows that come later, the mark of unapplied edits and the
// question about them before a profile switch or the end of the program.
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
#include "mainwindow/main_window.h"
#include "skin/bitmap_button.h"
#include "skin/ex_menu.h"
#include "skin/marker_slider.h"
#include "catalogue/text_catalogue.h"
#include "store/profile_store.h"
#include "tests/mainwindow/controller_fixture.h"
#include "tests/support/temp_folder.h"

namespace qm {
namespace {

using Control = MainWindow::Control;
using test::ControllerFixture;
using test::PickFromNextMenu;
using test::ProgramFixture;

// Compares every byte of the two records, including padding if the type has any. A single
// differing field makes them unequal.
bool SameRecord(const ProfileSettings& a, const ProfileSettings& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The settings record stored in a profile's settings file.
ProfileSettings StoredRecord(const std::filesystem::path& file) {
  ProfileSettings record{};
  auto bytes = ReadFileBytes(file);
  // Only a readable file of exactly kSettingsFileSize bytes is used. The record starts after its
  // first byte. Any other file yields a value-initialised record, whose fields are all zero.
  if (bytes && bytes->size() == kSettingsFileSize) std::memcpy(&record, bytes->data() + 1, sizeof record);
  return record;
}

void ReleaseSliderAt(CDMarker* slider, int x) {
  // Presses and releases at x, with y 4. processEvents delivers what the release posts. The tests
  // expect the position to map as 1 + 10 * x / 208 in integer arithmetic. For example, x 200 gives
  // 1 + 2000 / 208 = 1 + 9 = 10.
  QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(x, 4));
  QCoreApplication::processEvents();
}

// Each test owns a fresh fixture. Live is the session's edited record; Applied is the copy the
// session holds as applied, taken at start-up, reload, Apply or Cancel.
class ControllerTest : public ::testing::Test {
 protected:
  MainWindow& Window() { return fx_.Controller().Window(); }
  EditingSession& Editing() { return fx_.Controller().Editing(); }
  const ProfileSettings& Live() { return Editing().Record(); }
  const ProfileSettings& Applied() { return Editing().Applied(); }
  void Edit(const ProfileEditor::RecordEdit& edit) { Editing().Edit(edit); }
  void Click(Control control) { QTest::mouseClick(Window().ControlButton(control), Qt::LeftButton); }
  ControllerFixture fx_;
};

// After start-up with a mouse present, the window is shown on the top view with both panels
// collapsed and no button selected. The stored labels and record are loaded, and the live and
// applied records are equal.
TEST_F(ControllerTest, StartUpShowsTheTopViewWithTheStoredLabelsAndAppliesThePointer) {
  auto& controller = fx_.Start();
  EXPECT_EQ(controller.Link().Connected.load(), 1);
  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(Window().windowTitle(), "Quellmark");
  EXPECT_EQ(Window().CurrentView(), MainWindow::kTopView);
  EXPECT_EQ(Window().SelectedButton(), -1);
  EXPECT_EQ(Window().AssignPanelCollapsed(), 1);
  EXPECT_EQ(Window().AxisPanelCollapsed(), 1);
  // Rows are counted from zero while the stored labels are numbered from one, so row 11 shows the
  // twelfth label.
  EXPECT_EQ(Window().RowLabel(11)->Caption(), "Label 12");
  EXPECT_EQ(Window().XSlider()->GetPos(), Live().SensitivityX);
  EXPECT_TRUE(SameRecord(Live(), Applied()));
  EXPECT_EQ(controller.Editing().AppliedLabels()[0], "Label 1");
  // Pointer().Applied() counts how often the pointer settings were applied; start-up applies them
  // once.
  EXPECT_EQ(fx_.Pointer().Applied(), 1);
  EXPECT_TRUE(controller.Tray().Added());
  EXPECT_EQ(Window().ProfileName(), "PROFILE 1");
  EXPECT_FALSE(Window().UnappliedMarkShown());
}

TEST_F(ControllerTest, ApplyWritesTheMouseSavesTheProfileAndTakesTheAppliedCopy) {
  auto& controller = fx_.Start();
  // Opens the axis panel first, so the slider is shown and can take the click.
  QTest::mouseClick(Window().ControlButton(Control::kAxisHeader), Qt::LeftButton);
  ReleaseSliderAt(Window().XSlider(), 150);  // 1 + 10 * 150 / 208 = 8
  ASSERT_EQ(Live().SensitivityX, 8);
  Editing().SetLabel(4, "Mute");
  EXPECT_EQ(Window().RowLabel(4)->Caption(), "Mute");

  ASSERT_TRUE(fx_.ApplyAndWait());
  EXPECT_EQ(Applied().SensitivityX, 8);
  EXPECT_EQ(controller.Editing().AppliedLabels()[4], "Mute");
  EXPECT_EQ(StoredRecord(fx_.Folder().File("config0.bin")).SensitivityX, 8);
  // The label of row 4 is stored under the key Item5, because keys count from one.
  EXPECT_EQ(GetPrivateProfileString("Setting-EN", "Item5", "", fx_.Folder().File("str0.ini")), "Mute");
  const FirmwareState memory = fx_.Emulator().Firmware().State();
  // Both pages in the mouse's first slot must match pages built from the live record, which Apply
  // has just made the applied one.
  EXPECT_EQ(memory.slot_memory[0].config, BuildConfigPage(Live()));
  EXPECT_EQ(memory.slot_memory[0].buttons, BuildButtonPage(Live()));
  // A successful Apply applies the pointer settings again, after start-up's one.
  EXPECT_EQ(fx_.Pointer().Applied(), 2);
  EXPECT_TRUE(Window().ControlButton(Control::kApply)->isEnabled());
  EXPECT_EQ(Window().AxisPanelCollapsed(), 0);  // the window stays as it was
}

// The index of the first log entry at or after `from` that is a command with `code` in byte 1.
size_t FindCommand(const std::vector<TransferLogEntry>& log, uint8_t code, size_t from = 0) {
  // Scans forward from `from`; the result is log.size() when no command matches, and the callers
  // compare against that.
  for (size_t i = from; i < log.size(); ++i) {
    if (log[i].kind == TransferKind::kSetFeature && log[i].bytes.size() > 1 && log[i].bytes[1] == code)
      return i;
  }
  return log.size();
}

TEST_F(ControllerTest, DuringAnUploadTheWindowTakesNoInputAndDeviceEventsWaitForItsEnd) {
  auto& controller = fx_.Start();
  // Clears the log first, so only transfers made from here on are checked below.
  fx_.Emulator().Firmware().ClearLog();
  QSignalSpy done(&controller, &MainWindowController::uploadFinished);
  // The latch is closed before Apply, so the worker's first pause blocks. WaitUntilHeld waits in
  // real time until it is there, which leaves the upload stopped midway for the checks that
  // follow.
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
  // The poster holds exactly one queued event back while the upload runs. The unchanged balloon
  // count shows it has not been handled yet.
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller.Poster().Waiting() == 1; }, 10000));
  EXPECT_EQ(controller.Tray().BalloonCount(), balloons);

  // Opening the latch lets the held pause and the rest of the upload run to the end.
  fx_.Pacing().Open();
  ASSERT_TRUE(done.wait(30000));
  EXPECT_TRUE(done[0][0].toBool());
  EXPECT_TRUE(Window().ControlButton(Control::kApply)->isEnabled());
  EXPECT_FALSE(Window().UploadInProgress());
  // Once the upload has ended, the held event is handled and adds exactly one balloon.
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller.Tray().BalloonCount() == balloons + 1; }, 10000));
  EXPECT_EQ(controller.Tray().LastBalloon().title, "Info");
  EXPECT_TRUE(controller.Tray().LastBalloon().text.startsWith("Switch DPI into the second stage "));

  // Every transfer of the upload (the last is macro 12) comes before the event's reads.
  const auto log = fx_.Emulator().Firmware().Log();
  // Walks every kWriteMacro command through repeated FindCommand calls, each starting past the
  // last match, and keeps the last index. It stays log.size() when there is none.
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
  // Between the last macro write and the slot read, no command of any kind may be sent.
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
  // Sets firmware faults so that this upload does not succeed. The test relies only on
  // uploadFinished reporting false.
  faults.vanish_after_transfers = 6;
  fx_.Emulator().Firmware().SetFaults(faults);

  QSignalSpy done(&controller, &MainWindowController::uploadFinished);
  Click(Control::kApply);
  ASSERT_TRUE(done.wait(30000));
  EXPECT_FALSE(done[0][0].toBool());
  // A failed upload leaves the applied copy exactly as it was before the edit.
  EXPECT_TRUE(SameRecord(Applied(), applied_before));
  EXPECT_EQ(Live().SensitivityY, 2);  // the edit is still there, and shown as not applied
  EXPECT_TRUE(Editing().HasUnappliedEdits());
  EXPECT_TRUE(Window().UnappliedMarkShown());
  // Still only start-up's pointer apply: a failed upload does not apply the pointer settings.
  EXPECT_EQ(fx_.Pointer().Applied(), 1);
  ASSERT_NE(controller.UploadFailureNotice(), nullptr);
  EXPECT_EQ(controller.UploadFailureNotice()->text().toStdString(), CatalogueText(kSlotUploadFailed));
  EXPECT_TRUE(Window().ControlButton(Control::kApply)->isEnabled());
}

TEST_F(ControllerTest, ApplyWithoutAMouseDoesNothing) {
  // Unplugged before Start, so start-up finds no mouse and the window is not shown.
  fx_.Emulator().Firmware().Unplug();
  auto& controller = fx_.Start();
  EXPECT_EQ(controller.Link().Connected.load(), 0);
  EXPECT_FALSE(Window().isVisible());
  const auto before = ReadFileBytes(fx_.Folder().File("config0.bin"));
  Edit([](ProfileSettings& record) { record.SensitivityX = 9; });
  fx_.Emulator().Firmware().ClearLog();
  QSignalSpy done(&controller, &MainWindowController::uploadFinished);
  // Calls the slot directly, with the window hidden.
  controller.OnApply();
  // Lets any posted work run before checking that none of it happened.
  QCoreApplication::processEvents();
  EXPECT_EQ(done.count(), 0);
  EXPECT_FALSE(controller.Uploading());
  EXPECT_TRUE(fx_.Emulator().Firmware().Log().empty());
  // The profile file keeps exactly the bytes it had before the edit.
  EXPECT_EQ(ReadFileBytes(fx_.Folder().File("config0.bin")), before);
  EXPECT_NE(Applied().SensitivityX, 9);
  EXPECT_EQ(fx_.Pointer().Applied(), 1);  // start-up only
}

TEST_F(ControllerTest, CancelRestoresTheRecordAndTheLabelsTogether) {
  auto& controller = fx_.Start();
  QTest::mouseClick(Window().ControlButton(Control::kAxisHeader), Qt::LeftButton);
  // x 200 gives 1 + 2000 / 208 = 10, so the record now differs from the applied copy.
  ReleaseSliderAt(Window().XSlider(), 200);
  Editing().SetLabel(3, "Mute");
  ASSERT_FALSE(SameRecord(Live(), Applied()));

  Click(Control::kCancel);
  EXPECT_TRUE(SameRecord(Live(), Applied()));
  // The store's label for row 3 is back to the applied one as well, not just the live record.
  EXPECT_EQ(controller.Store().AssignmentLabels()[3], "Label 4");
  EXPECT_EQ(Window().RowLabel(3)->Caption(), "Label 4");
  EXPECT_EQ(Window().XSlider()->GetPos(), Applied().SensitivityX);
  EXPECT_FALSE(Window().isVisible());
}

TEST_F(ControllerTest, CloseKeepsTheEditsAndTheTrayShowsThemAgain) {
  auto& controller = fx_.Start();
  QTest::mouseClick(Window().ControlButton(Control::kAxisHeader), Qt::LeftButton);
  ReleaseSliderAt(Window().XSlider(), 200);  // 10
  Editing().SetLabel(0, "Menu");
  Click(Control::kClose);
  EXPECT_FALSE(Window().isVisible());
  EXPECT_EQ(Live().SensitivityX, 10);

  // Restoring from the tray shows the kept edits and the mark, but with both panels collapsed
  // again and the slider hidden.
  controller.Tray().OnActivated(QSystemTrayIcon::DoubleClick);
  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(Window().XSlider()->GetPos(), 10);
  EXPECT_EQ(Window().RowLabel(0)->Caption(), "Menu");
  EXPECT_EQ(Window().AxisPanelCollapsed(), 1);
  EXPECT_EQ(Window().AssignPanelCollapsed(), 1);
  EXPECT_TRUE(Window().XSlider()->isHidden());
  EXPECT_TRUE(Window().UnappliedMarkShown());
}

TEST_F(ControllerTest, TheTrayRestoresOnlyWhileAMouseIsConnected) {
  fx_.Emulator().Firmware().Unplug();
  auto& controller = fx_.Start();
  // With no mouse, neither a double click, a click nor the path of a second start shows the
  // window.
  controller.Tray().OnActivated(QSystemTrayIcon::DoubleClick);
  controller.Tray().OnActivated(QSystemTrayIcon::Trigger);
  controller.RestoreFromTray();  // the path of a second start
  EXPECT_FALSE(Window().isVisible());

  // The mouse arrives after the user closed the no-mouse notice: a balloon, the profile
  // reloaded; the window waits for the user.
  ASSERT_NE(controller.NoMouseNoticeWindow(), nullptr);
  // Closes the no-mouse notice first, so the arrival is handled with the notice gone.
  QTest::mouseClick(controller.NoMouseNoticeWindow()->CloseButton(), Qt::LeftButton);
  const int balloons = controller.Tray().BalloonCount();
  fx_.Emulator().Firmware().Plug();
  // Waits for the connection first and then for the balloon, since both follow the plug
  // asynchronously.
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

  // Cancel hides the window too, but adds no second balloon: the count stays at balloons + 1.
  Click(Control::kCancel);
  EXPECT_FALSE(Window().isVisible());
  EXPECT_EQ(controller.Tray().BalloonCount(), balloons + 1);
  controller.Tray().OnActivated(QSystemTrayIcon::DoubleClick);
  EXPECT_TRUE(Window().isVisible());

  Click(Control::kClose);
  QSignalSpy exits(&controller, &MainWindowController::exitRequested);
  // The menu pick is armed before the Context activation that opens the menu.
  PickFromNextMenu(QString::fromStdString(CatalogueText(kSlotOpen)));
  controller.Tray().OnActivated(QSystemTrayIcon::Context);
  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(exits.count(), 0);
}

TEST_F(ControllerTest, WithoutATrayCloseAndCancelMinimise) {
  // Without a tray, Close and Cancel minimise the window instead of hiding it. QTRY polls because
  // the window reaches its minimised state asynchronously.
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
  // Removes the profile list file before start-up, so that file cannot be read.
  std::filesystem::remove(fx_.Folder().File("str.ini"));
  auto& controller = fx_.Start();
  EXPECT_EQ(Window().RowLabel(0)->Caption(), "Label 1");  // profile 1's labels, not blanks
  EXPECT_EQ(Window().ControlButton(Control::kApply)->Caption(), "Apply");
  EXPECT_EQ(Live().StageDpi[6], 216);
  ASSERT_NE(controller.UploadFailureNotice(), nullptr);
  EXPECT_EQ(controller.UploadFailureNotice()->text().toStdString(),
            CatalogueText(kSlotUnreadableFiles));
  // The files come first in the details, one a line.
  EXPECT_TRUE(controller.UploadFailureNotice()->informativeText().split('\n').front().endsWith("str.ini"));
  controller.UploadFailureNotice()->close();
  // Polls until the notice pointer is null, since the closed notice goes away asynchronously.
  QTRY_VERIFY_WITH_TIMEOUT(controller.UploadFailureNotice() == nullptr, 5000);
  Click(Control::kClose);
  controller.RestoreFromTray();
  EXPECT_EQ(controller.UploadFailureNotice(), nullptr);  // once per run
}

TEST_F(ControllerTest, AProfileFolderThatCouldNotBeHadIsToldWithTheDefaultsShowing) {
  // The start-up choice fell back to the program folder: its files load, saving will fail.
  const std::string problem =
      "Cannot use /home/user/.local/share/quellmark for the profile files: it is read-only";
  // Sets the data folder to the program folder, together with the problem text. The notice is
  // expected to show that text unchanged as its details.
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
  // While the latch holds the upload, Reset, Cancel and Apply are all disabled.
  for (Control control : {Control::kReset, Control::kCancel, Control::kApply}) {
    EXPECT_FALSE(Window().ControlButton(control)->isEnabled());
  }
  fx_.Pacing().Open();
  ASSERT_TRUE(done.wait(30000));
  EXPECT_TRUE(Window().ControlButton(Control::kReset)->isEnabled());
  // After a successful upload, Reset is enabled again and the status line shows the saved
  // confirmation.
  EXPECT_EQ(Window().StatusText().toStdString(), CatalogueText(kSlotSavedToMouse));
}

// Unplugs the mouse and waits until the window has gone.
void UnplugAndWait(ControllerFixture& fx) {
  fx.Emulator().Firmware().Unplug();
  // A balloon titled "Warning" is taken as the sign that the unplug has been handled.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return fx.Controller().Tray().LastBalloon().title == "Warning"; }, 10000));
  EXPECT_FALSE(fx.Controller().Window().isVisible());
}

// Writes sensitivity Y and the second row's label into the first profile's files, as another
// program or an older apply would.
void ChangeFirstProfileFiles(ProgramFixture& folder, int sensitivity_y, const std::string& label) {
  // Reads, changes and rewrites the stored record, so that every other field keeps its stored
  // value. Item2 is the second row, since keys count from one.
  ProfileSettings stored = StoredRecord(folder.File("config0.bin"));
  stored.SensitivityY = static_cast<std::uint8_t>(sensitivity_y);
  WriteSettingsFile(folder.File("config0.bin"), stored);
  WritePrivateProfileString("Setting-EN", "Item2", label, folder.File("str0.ini"));
}

TEST_F(ControllerTest, UnplugHidesTheWindowAndAReplugReloadsTheProfileAsApplied) {
  auto& controller = fx_.Start();
  UnplugAndWait(fx_);
  ChangeFirstProfileFiles(fx_.Folder(), 3, "Back");

  fx_.Emulator().Firmware().Plug();
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller.Link().Connected.load() == 1; }, 10000));
  // Waits on the live record itself, because the reload follows the connection asynchronously.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Live().SensitivityY == 3; }, 10000));
  EXPECT_EQ(Applied().SensitivityY, 3);
  EXPECT_EQ(controller.Editing().AppliedLabels()[1], "Back");
  EXPECT_FALSE(Editing().HasUnappliedEdits());
  // Cancel now goes back to what was loaded, labels included.
  Edit([](ProfileSettings& record) { record.SensitivityY = 5; });
  Editing().SetLabel(1, "Forward");
  // Calls the slot directly, since the window is still hidden after the unplug.
  controller.OnCancel();
  EXPECT_EQ(Live().SensitivityY, 3);
  EXPECT_EQ(controller.Store().AssignmentLabels()[1], "Back");
}

TEST_F(ControllerTest, EditsNotAppliedBeforeAnUnplugStayForTheMousesReturn) {
  auto& controller = fx_.Start();
  const ProfileSettings applied = Applied();
  Edit([](ProfileSettings& record) { record.SensitivityY = 11; });
  Editing().SetLabel(1, "Forward");
  UnplugAndWait(fx_);
  ChangeFirstProfileFiles(fx_.Folder(), 3, "Back");
  int reloads = 0;
  // Counts notifications that carry kRecordReplaced as reloads.
  const int observer = Editing().AddObserver([&](unsigned changes) {
    if (changes & EditingSession::kRecordReplaced) ++reloads;
  });

  fx_.Emulator().Firmware().Plug();
  ASSERT_TRUE(QTest::qWaitFor([&] { return reloads > 0; }, 10000));
  // Removed before the checks, so the lambda, which refers to the local counter, is not called
  // after this test's scope ends.
  Editing().RemoveObserver(observer);
  // The unapplied edits win over the changed files: sensitivity stays 11 and the label stays
  // "Forward".
  EXPECT_EQ(Live().SensitivityY, 11);
  EXPECT_EQ(controller.Store().AssignmentLabels()[1], "Forward");
  // The applied copy is still the one from start-up, not the values written to the files while the
  // mouse was away.
  EXPECT_TRUE(SameRecord(Applied(), applied));
  controller.RestoreFromTray();
  EXPECT_TRUE(Window().UnappliedMarkShown());
}


TEST_F(ControllerTest, HelpMenuOpensTheWebSiteAndItsVersionItemDoesNothing) {
  std::vector<QUrl> opened;
  WindowPlugins plugins;
  // Records each URL instead of opening it, so the test can see exactly what the Help menu asked
  // for.
  plugins.open_url = [&](const QUrl& url) { opened.push_back(url); };
  auto& controller = fx_.Start(std::move(plugins));
  Window().SetAssignPanelCollapsed(0);
  Window().SelectRow(2);

  // The version item is matched by its literal text. Picking it opens nothing and leaves the
  // window shown with its assignment panel still open.
  PickFromNextMenu(QStringLiteral("Version:1.0"));
  Click(Control::kHelp);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(Window().SelectedButton(), -1);
  EXPECT_EQ(Window().AssignPanelCollapsed(), 0);

  PickFromNextMenu(QString::fromStdString(CatalogueText(kSlotWebAddress)));
  Click(Control::kHelp);
  ASSERT_EQ(opened.size(), 1u);
  // The URL is built from the catalogue's web address with QUrl::fromUserInput, so the test builds
  // its expected value the same way.
  EXPECT_EQ(opened[0], QUrl::fromUserInput(QString::fromStdString(CatalogueText(kSlotWebAddress))));
  (void)controller;
}

TEST_F(ControllerTest, TheTrayMenuExitEndsTheProgram) {
  auto& controller = fx_.Start();
  QSignalSpy exits(&controller, &MainWindowController::exitRequested);
  PickFromNextMenu(QString::fromStdString(CatalogueText(kSlotExit)));
  controller.Tray().OnActivated(QSystemTrayIcon::Context);
  EXPECT_EQ(exits.count(), 1);
  // Dismissing the menu without a pick requests no second exit.
  PickFromNextMenu(QString());
  controller.Tray().OnActivated(QSystemTrayIcon::Context);
  EXPECT_EQ(exits.count(), 1);
}

TEST_F(ControllerTest, ProfileListButtonNeverOpensASecondPage) {
  int created = 0;
  WindowPlugins plugins;
  // Counts each page it creates, parented to the window, so the test can check that the second
  // click builds no second page.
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
  // While the page is shown, the assignment panel's header and row labels are hidden.
  EXPECT_TRUE(Window().ControlButton(Control::kAssignHeader)->isHidden());
  EXPECT_TRUE(Window().RowLabel(0)->isHidden());
}

TEST_F(ControllerTest, WithoutTheirWindowsProfileListAndMacroManagerOpenNothing) {
  fx_.Start();
  // Counts the top-level widgets and the window's children before the clicks. Equal counts
  // afterwards show that neither entry created a widget without its plug-in.
  const auto windows_before = QApplication::topLevelWidgets().size();
  const auto children_before = Window().findChildren<QWidget*>().size();
  Click(Control::kProfileList);
  Click(Control::kMacroHeader);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::topLevelWidgets().size(), windows_before);
  EXPECT_EQ(Window().findChildren<QWidget*>().size(), children_before);
  EXPECT_FALSE(Window().ControlButton(Control::kAssignHeader)->isHidden());
}

TEST_F(ControllerTest, TheMacroManagerRunsOnceAndTheControllerLeavesTheRecordToIt) {
  int runs = 0;
  WindowPlugins plugins;
  plugins.run_macro_manager = [&](WindowContext& context) {
    MainWindow& window = context.window;
    ++runs;
    QDialog dialog(&window);
    // The timer is bound to the dialog and fires inside its exec loop. There it clicks the macro
    // entry again behind the modal dialog, then accepts. runs must stay 1.
    QTimer::singleShot(0, &dialog, [&] {
      // A click on the entry behind the modal manager opens no second one.
      QTest::mouseClick(window.ControlButton(Control::kMacroHeader), Qt::LeftButton);
      dialog.accept();
    });
    return dialog.exec() == QDialog::Accepted;
  };
  fx_.Start(std::move(plugins));
  const ProfileSettings before = Live();
  Click(Control::kMacroHeader);
  EXPECT_EQ(runs, 1);
  // The manager commits its own edits through the session; its OK alone changes nothing.
  EXPECT_TRUE(SameRecord(Live(), before));
  EXPECT_FALSE(Editing().HasUnappliedEdits());
}

TEST_F(ControllerTest, WithoutDeviceNoticesTheWindowStaysEmptyButTheTrayCanEndTheProgram) {
  // Makes the device notices fail to start. The window then gets no contents, the pointer is never
  // applied, and the tray still offers Exit.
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

using Answers = test::MessageBoxAnswers;

// A macro store of one macro (compiled into slot 1).
constexpr char kOneMacro[] =
    "[MacroName]\nMacroCount=1\n0=Macro_1\n"
    "[Macro_1]\nDelayTimeSelStatus=1\nMacroLoopTimes=1\nItemCount=3\n"
    "Item0=A   Dn\nItem1=120 ms\nItem2=A   Up\n";

TEST_F(ControllerTest, FactoryResetAsksThenWritesTheDefaultsKeepingSlotAndMacros) {
  ProfileSettings stored = StoredRecord(fx_.Folder().File("config0.bin"));
  stored.SensitivityX = 10;
  WriteSettingsFile(fx_.Folder().File("config0.bin"), stored);
  // Writes a store with one macro before start-up, so the loaded record's macro slots are not
  // empty.
  test::WriteText(fx_.Folder().File("record.ini"), kOneMacro);
  auto& controller = fx_.Start();
  ASSERT_EQ(Live().SensitivityX, 10);
  const ProfileSettings loaded = Live();
  ASSERT_NE(loaded.MacroSlots[0][2], 0);  // the macro's first record
  Window().SetAssignPanelCollapsed(0);
  Window().SwitchView(MainWindow::kSideView);

  {
    // The first answerer lives only in this block. Its destructor stops its timer before the
    // second answerer is made, so the two never compete for a box.
    Answers answers({Answers::Press(QMessageBox::Cancel)});
    Click(Control::kReset);
    // Cancel answers the reset question, and the record and the side view stay as they were.
    EXPECT_EQ(answers.Texts(), QStringList{QString::fromStdString(CatalogueText(kSlotResetQuestion))});
  }
  EXPECT_EQ(Live().SensitivityX, 10);
  EXPECT_EQ(Window().CurrentView(), MainWindow::kSideView);

  QSignalSpy done(&controller, &MainWindowController::uploadFinished);
  // OK starts the reset, which goes through an upload; the spy waits for its end.
  Answers answers({Answers::Press(QMessageBox::Ok)});
  Click(Control::kReset);
  ASSERT_TRUE(done.wait(30000));
  EXPECT_TRUE(done[0][0].toBool());
  ProfileSettings defaults = Live();
  // Resetting a copy of the live record must change nothing, which means the live record already
  // holds the defaults. The macro slots and device slot are then checked separately as kept.
  ResetSettings(defaults);
  EXPECT_TRUE(SameRecord(Live(), defaults));
  EXPECT_EQ(std::memcmp(Live().MacroSlots, loaded.MacroSlots, sizeof loaded.MacroSlots), 0);
  EXPECT_EQ(Live().DeviceSlot, loaded.DeviceSlot);
  EXPECT_TRUE(SameRecord(Applied(), Live()));
  EXPECT_EQ(controller.Editing().AppliedLabels()[0], ProgramFixture::DefaultLabel(0));
  EXPECT_EQ(Window().RowLabel(0)->Caption().toStdString(), ProgramFixture::DefaultLabel(0));
  EXPECT_EQ(fx_.Emulator().Firmware().State().slot_memory[0].config, BuildConfigPage(Live()));
  // The reset also returns the window to the top view with the assignment panel collapsed.
  EXPECT_EQ(Window().CurrentView(), MainWindow::kTopView);
  EXPECT_EQ(Window().AssignPanelCollapsed(), 1);
  EXPECT_EQ(GetPrivateProfileString("Setting-EN", "Item1", "", fx_.Folder().File("str0.ini")),
            ProgramFixture::DefaultLabel(0));
}

TEST_F(ControllerTest, FactoryResetWithoutAMouseLeavesTheProfileFileAndTheAppliedCopy) {
  fx_.Emulator().Firmware().Unplug();
  auto& controller = fx_.Start();
  const auto stored = ReadFileBytes(fx_.Folder().File("config0.bin"));
  const ProfileSettings applied = Applied();
  Edit([](ProfileSettings& record) { record.SensitivityY = 9; });
  // Without a mouse the edits can only be discarded (or kept) before the reset.
  Answers answers({Answers::Choose(UnappliedChoice::kDiscard), Answers::Press(QMessageBox::Ok)});
  Click(Control::kReset);
  ASSERT_EQ(answers.Buttons().size(), 2u);
  // Buttons()[0] lists the first box's buttons; no Apply button is offered there.
  EXPECT_FALSE(answers.Buttons()[0].contains(QString::fromStdString(CatalogueText(kSlotApply))));
  EXPECT_FALSE(controller.Uploading());
  EXPECT_NE(Live().SensitivityY, 9);
  EXPECT_EQ(ReadFileBytes(fx_.Folder().File("config0.bin")), stored);
  EXPECT_TRUE(SameRecord(Applied(), applied));
  EXPECT_EQ(controller.Editing().AppliedLabels()[0], ProgramFixture::StoredLabel(0));
  const auto log = fx_.Emulator().Firmware().Log();
  // No config page is written to the mouse.
  EXPECT_EQ(FindCommand(log, kWriteConfigPage), log.size());
}

TEST_F(ControllerTest, ClosingTheProfileListOnAnotherProfileLoadsItAsApplied) {
  ProfileSettings third = StoredRecord(fx_.Folder().File("config2.bin"));
  third.SensitivityX = 2;
  WriteSettingsFile(fx_.Folder().File("config2.bin"), third);
  // Gives the third profile's files a sensitivity and a seventh label different from the first
  // profile, so the switch can be seen.
  WritePrivateProfileString("Setting-EN", "Item7", "Forward", fx_.Folder().File("str2.ini"));
  WindowPlugins plugins;
  plugins.create_profile_page = [](WindowContext& context) -> QWidget* {
    return new QLabel(QStringLiteral("profiles"), &context.window);
  };
  auto& controller = fx_.Start(std::move(plugins));
  Click(Control::kProfileList);
  ASSERT_NE(controller.ProfilePage(), nullptr);

  // The page reports its closing with the third profile selected.
  controller.PostProfileListMessage(kProfileListClosed, 2);
  // The page is removed asynchronously after the message, hence the wait.
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller.ProfilePage() == nullptr; }, 5000));
  EXPECT_FALSE(Window().ControlButton(Control::kAssignHeader)->isHidden());
  EXPECT_EQ(controller.Store().CurrentProfileIndex(), 2);
  // The profile list file now names the third profile as current.
  EXPECT_EQ(GetPrivateProfileString("Profile", "CurProfileName", "", fx_.Folder().File("str.ini")),
            "PROFILE 3");
  EXPECT_EQ(Live().SensitivityX, 2);
  EXPECT_EQ(Applied().SensitivityX, 2);
  EXPECT_EQ(controller.Editing().AppliedLabels()[6], "Forward");
  EXPECT_EQ(Window().RowLabel(6)->Caption(), "Forward");
  EXPECT_EQ(Window().ProfileName(), "PROFILE 3");
}

// The mark shows from an edit until Apply took it or Cancel dropped it. The confirmation in the
// status line hides the mark as well: it is cleared first, so only the mark itself can show.
TEST_F(ControllerTest, TheNotAppliedMarkShowsFromAnEditUntilApplyOrCancel) {
  auto& controller = fx_.Start();
  QTest::mouseClick(Window().ControlButton(Control::kAxisHeader), Qt::LeftButton);
  // Two rounds: one ended by Apply after x 150, which gives 8, and one ended by Cancel after x 40,
  // which gives 2. The second differs from the 8 applied in the first round.
  struct Case { Control end; int slider_x; } cases[] = {{Control::kApply, 150}, {Control::kCancel, 40}};
  for (const Case& c : cases) {
    // Restores the window at the start of each round, since Cancel hides it.
    controller.RestoreFromTray();
    Window().SetAxisPanelCollapsed(0);
    Window().SetStatusText({});
    ASSERT_FALSE(Window().UnappliedMarkShown()) << int(c.end);
    ReleaseSliderAt(Window().XSlider(), c.slider_x);
    // The slider release alone must both make the session report unapplied edits and show the
    // mark.
    EXPECT_TRUE(Editing().HasUnappliedEdits()) << int(c.end);
    EXPECT_TRUE(Window().UnappliedMarkShown()) << int(c.end);
    if (c.end == Control::kApply) {
      ASSERT_TRUE(fx_.ApplyAndWait());
    } else {
      Click(Control::kCancel);
    }
    Window().SetStatusText({});
    EXPECT_FALSE(Editing().HasUnappliedEdits()) << int(c.end);
    EXPECT_FALSE(Window().UnappliedMarkShown()) << int(c.end);
  }
  // A label edit counts as well.
  controller.RestoreFromTray();
  // Once applied and cancelled, only a label changes; the mark must show for it too.
  Editing().SetLabel(2, "Mute");
  EXPECT_TRUE(Window().UnappliedMarkShown());
}

// Closing the profile list on another profile while the live one has unapplied edits: the
// question names the live profile, and the answer decides what happens to the edits and whether
// the switch happens.
class ProfileSwitchQuestionTest : public ControllerTest,
                                  public ::testing::WithParamInterface<UnappliedChoice> {};

// Each parameter answers the same question once: after an edit to the first profile, the profile
// list closes on the third profile.
TEST_P(ProfileSwitchQuestionTest, TheAnswerDecidesTheEditsAndTheSwitch) {
  const UnappliedChoice choice = GetParam();
  ProfileSettings third = StoredRecord(fx_.Folder().File("config2.bin"));
  third.SensitivityX = 2;
  WriteSettingsFile(fx_.Folder().File("config2.bin"), third);
  WindowPlugins plugins;
  plugins.create_profile_page = [](WindowContext& context) -> QWidget* {
    return new QLabel(QStringLiteral("profiles"), &context.window);
  };
  auto& controller = fx_.Start(std::move(plugins));
  Edit([](ProfileSettings& record) { record.SensitivityY = 9; });
  const ProfileSettings edited = Live();
  const auto first_file = ReadFileBytes(fx_.Folder().File("config0.bin"));
  const FirmwareState mouse_before = fx_.Emulator().Firmware().State();
  Click(Control::kProfileList);
  ASSERT_NE(controller.ProfilePage(), nullptr);

  QSignalSpy uploads(&controller, &MainWindowController::uploadFinished);
  // The answerer is created before the message is posted, so the question that follows it finds an
  // answer waiting.
  Answers answers({Answers::Choose(choice)});
  controller.PostProfileListMessage(kProfileListClosed, 2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller.ProfilePage() == nullptr; }, 5000));
  if (choice == UnappliedChoice::kApply) {
    // With Apply, the upload runs before the switch, so the test also waits for its end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return uploads.count() == 1; }, 30000));
  }
  // Exactly one question is asked, whatever the answer.
  ASSERT_EQ(answers.Texts().size(), 1);
  EXPECT_TRUE(answers.Texts()[0].contains("PROFILE 1")) << answers.Texts()[0].toStdString();

  const std::string listed =
      GetPrivateProfileString("Profile", "CurProfileName", "", fx_.Folder().File("str.ini"));
  const FirmwareState mouse = fx_.Emulator().Firmware().State();
  switch (choice) {
    case UnappliedChoice::kApply:
      // The edits reached the mouse and the first profile's file, then the third profile loaded.
      EXPECT_EQ(StoredRecord(fx_.Folder().File("config0.bin")).SensitivityY, 9);
      EXPECT_EQ(mouse.slot_memory[0].config, BuildConfigPage(edited));
      EXPECT_EQ(listed, "PROFILE 3");
      EXPECT_EQ(Live().SensitivityX, 2);
      break;
    case UnappliedChoice::kDiscard:
      // Discard leaves both the first profile's file and the mouse's first slot unchanged.
      EXPECT_EQ(ReadFileBytes(fx_.Folder().File("config0.bin")), first_file);
      EXPECT_EQ(mouse.slot_memory[0].config, mouse_before.slot_memory[0].config);
      EXPECT_EQ(listed, "PROFILE 3");
      EXPECT_EQ(Live().SensitivityX, 2);
      break;
    case UnappliedChoice::kStay:
      // The first profile stays current, with its edits still unapplied.
      EXPECT_EQ(ReadFileBytes(fx_.Folder().File("config0.bin")), first_file);
      EXPECT_EQ(listed, "PROFILE 1");
      EXPECT_EQ(controller.Store().CurrentProfileIndex(), 0);
      EXPECT_TRUE(SameRecord(Live(), edited));
      EXPECT_TRUE(Window().UnappliedMarkShown());
      EXPECT_EQ(Window().ProfileName(), "PROFILE 1");
      break;
  }
  // For Apply and Discard, the third profile is current and loaded as applied, with no unapplied
  // edits and its name shown.
  if (choice != UnappliedChoice::kStay) {
    EXPECT_EQ(controller.Store().CurrentProfileIndex(), 2);
    EXPECT_TRUE(SameRecord(Live(), Applied()));
    EXPECT_FALSE(Editing().HasUnappliedEdits());
    EXPECT_EQ(Window().ProfileName(), "PROFILE 3");
  }
  // Only Apply uploads, and it uploads exactly once.
  EXPECT_EQ(uploads.count(), choice == UnappliedChoice::kApply ? 1 : 0);
}

// The tray's Exit with unapplied edits, with the window shown or closed into the tray: Apply ends
// the program once they are saved, Discard ends it with the files untouched, Stay keeps it
// running with the edits.
struct ExitCase {
  UnappliedChoice choice;
  bool window_closed;
  // Used by ExitCaseName as the suffix of the instantiated test's name, so each case needs its own
  // name.
  const char* name;
};

class ExitQuestionTest : public ControllerTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitQuestionTest, TheAnswerDecidesWhetherTheProgramEnds) {
  const UnappliedChoice choice = GetParam().choice;
  auto& controller = fx_.Start();
  Edit([](ProfileSettings& record) { record.SensitivityY = 9; });
  // Closes the window into the tray before the Exit, for the cases that test that path.
  if (GetParam().window_closed) Click(Control::kClose);
  const auto stored = ReadFileBytes(fx_.Folder().File("config0.bin"));
  QSignalSpy exits(&controller, &MainWindowController::exitRequested);
  QSignalSpy uploads(&controller, &MainWindowController::uploadFinished);

  Answers answers({Answers::Choose(choice)});
  PickFromNextMenu(QString::fromStdString(CatalogueText(kSlotExit)));
  controller.Tray().OnActivated(QSystemTrayIcon::Context);
  // With Apply, the exit is requested only after the upload, so the test waits up to 30 s for it.
  if (choice == UnappliedChoice::kApply) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return exits.count() == 1; }, 30000));
  }
  EXPECT_EQ(answers.Texts().size(), 1);
  // Stay requests no exit; Apply and Discard each request one.
  EXPECT_EQ(exits.count(), choice == UnappliedChoice::kStay ? 0 : 1);
  EXPECT_EQ(uploads.count(), choice == UnappliedChoice::kApply ? 1 : 0);
  switch (choice) {
    case UnappliedChoice::kApply:
      EXPECT_EQ(StoredRecord(fx_.Folder().File("config0.bin")).SensitivityY, 9);
      EXPECT_FALSE(Editing().HasUnappliedEdits());
      break;
    case UnappliedChoice::kDiscard:
      EXPECT_EQ(ReadFileBytes(fx_.Folder().File("config0.bin")), stored);
      EXPECT_FALSE(Editing().HasUnappliedEdits());
      break;
    case UnappliedChoice::kStay:
      EXPECT_EQ(ReadFileBytes(fx_.Folder().File("config0.bin")), stored);
      EXPECT_EQ(Live().SensitivityY, 9);
      // Stay leaves the window as it was: shown, or hidden in the tray.
      EXPECT_EQ(Window().isVisible(), !GetParam().window_closed);
      EXPECT_TRUE(Window().UnappliedMarkShown());
      break;
  }
}

std::string ChoiceName(const ::testing::TestParamInfo<UnappliedChoice>& info) {
  switch (info.param) {
    case UnappliedChoice::kApply: return "Apply";
    case UnappliedChoice::kDiscard: return "Discard";
    case UnappliedChoice::kStay: return "Stay";
  }
  // Reached only for a value that none of the three cases names.
  return "Unknown";
}

std::string ExitCaseName(const ::testing::TestParamInfo<ExitCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Answers, ProfileSwitchQuestionTest,
                         ::testing::Values(UnappliedChoice::kApply, UnappliedChoice::kDiscard,
                                           UnappliedChoice::kStay),
                         ChoiceName);
// Five cases: the three answers with the window shown, plus Apply and Stay with the window closed
// into the tray. Discard runs only with the window shown.
INSTANTIATE_TEST_SUITE_P(Answers, ExitQuestionTest,
                         ::testing::Values(ExitCase{UnappliedChoice::kApply, false, "Apply"},
                                           ExitCase{UnappliedChoice::kDiscard, false, "Discard"},
                                           ExitCase{UnappliedChoice::kStay, false, "Stay"},
                                           ExitCase{UnappliedChoice::kApply, true, "ApplyFromTheTray"},
                                           ExitCase{UnappliedChoice::kStay, true, "StayFromTheTray"}),
                         ExitCaseName);

}  // namespace
}  // namespace qm
