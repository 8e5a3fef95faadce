// The settings column plugged into the real main window and controller, on the emulated mouse:
// where it sits, the main window's selection, refreshes when the session replaces the record,
// the keys, pointer settings that reach the desktop only on Apply, the main window's mark of
// unapplied page edits, and the colour dialog closing when an unplug hides the window.
#include <QApplication>
#include <QColorDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>

#include "config/setting_rules.h"
#include "mainwindow/main_window_layout.h"
#include "mainwindow/main_window.h"
#include "pages/settings_column.h"
#include "pages/dpi_setting_page.h"
#include "pages/mouse_speed_page.h"
#include "pages/settings_column_plug.h"
#include "pages/wheel_speed_page.h"
#include "skin/bitmap_button.h"
#include "skin/marker_slider.h"
#include "skin/skin_scroll_wnd.h"
#include "tests/mainwindow/controller_fixture.h"
#include "tests/pages/page_skins.h"

namespace qm {
namespace {

using namespace test;

class SettingsColumnPlugTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WritePageSkins(fixture_.Folder());
    WindowPlugins plugins;
    plugins.create_pages_container = [](WindowContext& context) {
      return CreateSettingsColumn(context.session, context.window);
    };
    fixture_.Start(std::move(plugins));
    column_ = Window().PagesContainer()->findChild<SettingsColumn*>();
    ASSERT_NE(column_, nullptr);
  }
  MainWindow& Window() { return fixture_.Controller().Window(); }
  EditingSession& Editing() { return fixture_.Controller().Editing(); }
  const ProfileSettings& Record() { return Editing().Record(); }
  template <typename Page>
  Page* Open(int k) {
    if (!column_->IsExpanded(k)) column_->Toggle(k);
    return static_cast<Page*>(column_->Page(k));
  }

  ControllerFixture fixture_;
  SettingsColumn* column_ = nullptr;
};

TEST_F(SettingsColumnPlugTest, SitsAtTheRightOfTheWindowAndClicksDropTheButtonSelection) {
  QWidget* frame = Window().PagesContainer();
  EXPECT_NE(qobject_cast<CSkinScrollWnd*>(frame), nullptr);
  EXPECT_EQ(frame->geometry(), mainlayout::kPagesContainer.ToQRect());
  EXPECT_TRUE(column_->isVisible());

  Window().SelectRow(2);
  QTest::mouseClick(column_->Header(1), Qt::LeftButton, {}, QPoint(40, 10));
  EXPECT_TRUE(column_->IsExpanded(1));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Window().SelectedButton() == -1; }, 2000));

  Window().SelectRow(3);
  QTest::mouseClick(column_, Qt::LeftButton, {}, QPoint(column_->width() - 2, 540));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Window().SelectedButton() == -1; }, 2000));
}

TEST_F(SettingsColumnPlugTest, PagesShowTheRecordAgainWhenTheSessionReplacesIt) {
  auto* dpi = Open<DpiSettingPage>(SettingsColumn::kDpiSection);
  auto* wheel = Open<WheelSpeedPage>(SettingsColumn::kScrollSpeedSection);
  const ProfileSettings applied = fixture_.Controller().Editing().Applied();

  // Edits through the pages, then Cancel puts the applied record back.
  QTest::mouseClick(dpi, Qt::LeftButton, {}, DpiSettingPage::ValueBoxRect(0).center());
  QTest::keyClicks(dpi->ValueField(0), "5000");
  QTest::keyClick(dpi->ValueField(0), Qt::Key_Return);
  EXPECT_EQ(Record().StageDpi[0], 100);
  wheel->LineField()->selectAll();
  QTest::keyClicks(wheel->LineField(), "9");
  EXPECT_EQ(Record().WheelLines, 9);
  EXPECT_TRUE(Window().UnappliedMarkShown());

  Editing().Cancel();
  EXPECT_EQ(dpi->Slider(0)->GetPos(), applied.StageDpi[0]);
  EXPECT_EQ(wheel->LineField()->text(), QString::number(applied.WheelLines));
  EXPECT_FALSE(Window().UnappliedMarkShown());
}

TEST_F(SettingsColumnPlugTest, EnterCommitsTheOpenFieldAndOtherwiseTheKeysDoNothing) {
  auto* dpi = Open<DpiSettingPage>(SettingsColumn::kDpiSection);
  QTest::mouseClick(dpi, Qt::LeftButton, {}, DpiSettingPage::ValueBoxRect(2).center());
  QLineEdit* field = dpi->ValueField(2);
  QTest::keyClicks(field, "1600");
  QTest::keyClick(field, Qt::Key_Escape);  // the editor keeps its key; the page ignores it
  EXPECT_TRUE(field->isVisible());
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(Record().StageDpi[2], 32);
  EXPECT_FALSE(field->isVisible());

  // A header that somehow has the focus does not click by keyboard.
  CBitmapBtn* header = column_->Header(SettingsColumn::kLightingSection);
  header->setFocus();
  for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_F1})
    QTest::keyClick(header, key);
  EXPECT_FALSE(column_->IsExpanded(SettingsColumn::kLightingSection));
}

TEST_F(SettingsColumnPlugTest, PointerSpeedReachesTheDesktopOnlyOnApply) {
  const int at_start_up = fixture_.Pointer().LastSpeed();
  auto* speed = Open<MouseSpeedPage>(SettingsColumn::kMouseSpeedSection);
  // Step 8: 36 degrees from the right on the ring.
  QTest::mouseClick(speed, Qt::LeftButton, {}, DialPage::kDialCentre + QPoint(35, -35));
  EXPECT_EQ(Record().PointerSpeed, 9);
  QTest::mouseClick(speed, Qt::LeftButton, {}, DialPage::kDialCentre + QPoint(25, -45));
  EXPECT_EQ(Record().PointerSpeed, 8);
  EXPECT_EQ(fixture_.Pointer().LastSpeed(), at_start_up);
  EXPECT_TRUE(Window().UnappliedMarkShown());
  ASSERT_TRUE(fixture_.ApplyAndWait());
  EXPECT_EQ(fixture_.Pointer().LastSpeed(), 14);
  // Applied: with the confirmation gone the status line has nothing to say.
  Window().SetStatusText({});
  EXPECT_FALSE(Window().UnappliedMarkShown());
}

TEST_F(SettingsColumnPlugTest, TheColourDialogClosesWhenAnUnplugHidesTheWindow) {
  auto* dpi = Open<DpiSettingPage>(SettingsColumn::kDpiSection);
  ASSERT_TRUE(IsStageEnabled(Record(), 0));
  const ProfileSettings before = Record();
  bool dialog_seen = false;
  bool left_open = false;
  auto* watch = new QTimer(qApp);
  QObject::connect(watch, &QTimer::timeout, [&, watch] {
    auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    watch->stop();
    watch->deleteLater();
    dialog_seen = true;
    dialog->setCurrentColor(QColor(1, 2, 3));  // chosen but not taken
    fixture_.Emulator().Firmware().Unplug();
    // Should the dialog stay open, end this test instead of waiting for it forever.
    QTimer::singleShot(10000, dialog, [&left_open, dialog] {
      left_open = true;
      dialog->reject();
    });
  });
  watch->start(5);
  QTest::mouseClick(dpi, Qt::LeftButton, {}, DpiSettingPage::SwatchRect(0).center());

  EXPECT_TRUE(dialog_seen);
  EXPECT_FALSE(left_open);
  EXPECT_FALSE(Window().isVisible());
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    EXPECT_FALSE(qobject_cast<QColorDialog*>(widget) && widget->isVisible()) << "a colour dialog is left";
  }
  EXPECT_EQ(std::memcmp(&Record(), &before, sizeof before), 0);
  EXPECT_FALSE(Editing().HasUnappliedEdits());
}

}  // namespace
}  // namespace qm
