// The settings column plugged into the real main window and controller, on the emulated mouse:
// where it sits, the main window's selection, refreshes when the session replaces the record,
// the keys, and pointer settings that reach the desktop only on Apply.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "mainwindow/main_window_layout.h"
#include "mainwindow/mouse_configuration_dlg.h"
#include "pages/dlg_advance.h"
#include "pages/dpi_setting_page.h"
#include "pages/mouse_speed_page.h"
#include "pages/settings_column.h"
#include "pages/wheel_speed_page.h"
#include "skin/bitmap_button.h"
#include "skin/marker_slider.h"
#include "skin/skin_scroll_wnd.h"
#include "tests/mainwindow/controller_fixture.h"
#include "tests/pages/page_skins.h"

namespace qm {
namespace {

using namespace test;

class SettingsColumnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WritePageSkins(fixture_.Folder());
    WindowPlugins plugins;
    plugins.create_pages_container = [](WindowContext& context) {
      return CreateSettingsColumn(context.session, context.window);
    };
    fixture_.Start(std::move(plugins));
    column_ = Window().PagesContainer()->findChild<CDlgadvance*>();
    ASSERT_NE(column_, nullptr);
  }
  CMouseConfigurationDlg& Window() { return fixture_.Controller().Window(); }
  ProfileSettings& Record() { return fixture_.Controller().Editing().Record(); }
  template <typename Page>
  Page* Open(int k) {
    if (!column_->IsExpanded(k)) column_->Toggle(k);
    return static_cast<Page*>(column_->Page(k));
  }

  ControllerFixture fixture_;
  CDlgadvance* column_ = nullptr;
};

TEST_F(SettingsColumnTest, SitsAtTheRightOfTheWindowAndClicksDropTheButtonSelection) {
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

TEST_F(SettingsColumnTest, PagesShowTheRecordAgainWhenTheSessionReplacesIt) {
  auto* dpi = Open<CDlgDPISetting>(CDlgadvance::kDpiSection);
  auto* wheel = Open<CDlgMouseWheelSpeed>(CDlgadvance::kScrollSpeedSection);
  const ProfileSettings applied = fixture_.Controller().Editing().Applied();

  // Edits through the pages, then Cancel puts the applied record back.
  QTest::mouseClick(dpi, Qt::LeftButton, {}, CDlgDPISetting::ValueBoxRect(0).center());
  QTest::keyClicks(dpi->ValueField(0), "5000");
  QTest::keyClick(dpi->ValueField(0), Qt::Key_Return);
  EXPECT_EQ(Record().StageDpi[0], 100);
  wheel->LineField()->selectAll();
  QTest::keyClicks(wheel->LineField(), "9");
  EXPECT_EQ(Record().WheelLines, 9);

  fixture_.Controller().Editing().Cancel();
  EXPECT_EQ(dpi->Slider(0)->GetPos(), applied.StageDpi[0]);
  EXPECT_EQ(wheel->LineField()->text(), QString::number(applied.WheelLines));
}

TEST_F(SettingsColumnTest, EnterCommitsTheOpenFieldAndOtherwiseTheKeysDoNothing) {
  auto* dpi = Open<CDlgDPISetting>(CDlgadvance::kDpiSection);
  QTest::mouseClick(dpi, Qt::LeftButton, {}, CDlgDPISetting::ValueBoxRect(2).center());
  QLineEdit* field = dpi->ValueField(2);
  QTest::keyClicks(field, "1600");
  QTest::keyClick(field, Qt::Key_Escape);  // the editor keeps its key; the page ignores it
  EXPECT_TRUE(field->isVisible());
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(Record().StageDpi[2], 32);
  EXPECT_FALSE(field->isVisible());

  // A header that somehow has the focus does not click by keyboard.
  CBitmapBtn* header = column_->Header(CDlgadvance::kLightingSection);
  header->setFocus();
  for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_F1})
    QTest::keyClick(header, key);
  EXPECT_FALSE(column_->IsExpanded(CDlgadvance::kLightingSection));
}

TEST_F(SettingsColumnTest, PointerSpeedReachesTheDesktopOnlyOnApply) {
  const int at_start_up = fixture_.Pointer().LastSpeed();
  auto* speed = Open<CDlgMouseSpeed>(CDlgadvance::kMouseSpeedSection);
  // Step 8: 36 degrees from the right on the ring.
  QTest::mouseClick(speed, Qt::LeftButton, {}, CDialPage::kDialCentre + QPoint(35, -35));
  EXPECT_EQ(Record().PointerSpeed, 9);
  QTest::mouseClick(speed, Qt::LeftButton, {}, CDialPage::kDialCentre + QPoint(25, -45));
  EXPECT_EQ(Record().PointerSpeed, 8);
  EXPECT_EQ(fixture_.Pointer().LastSpeed(), at_start_up);
  ASSERT_TRUE(fixture_.ApplyAndWait());
  EXPECT_EQ(fixture_.Pointer().LastSpeed(), 14);
}

}  // namespace
}  // namespace qm
