// The pointer-speed and double-click dials and the wheel page.
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "catalogue/text_catalogue.h"
#include "pages/double_click_page.h"
#include "pages/mouse_speed_page.h"
#include "pages/wheel_speed_page.h"
#include "tests/pages/page_skins.h"
#include "tests/support/fake_profile_editor.h"

namespace qm {
namespace {

using namespace test;

class PointerPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WritePageSkins(folder_);
    BuildCatalogue("EN");
    ResetSettings(record_);
    host_.resize(242, 300);
    host_.show();
  }
  void Click(QWidget* page, QPoint at) { QTest::mouseClick(page, Qt::LeftButton, {}, at); }

  ProgramFixture folder_;
  FakeProfileEditor editor_;
  ProfileSettings& record_ = editor_.record;
  QWidget host_;
};

TEST_F(PointerPagesTest, DialClicksChooseTheStepOfTheirField) {
  auto* speed = new MouseSpeedPage(&host_, editor_, "EN");
  auto* double_click = new DoubleClickPage(&host_, editor_, "EN");
  const QPoint centre = DialPage::kDialCentre;
  struct Case { QPoint offset; int step; } cases[] = {
      {{-50, 0}, 1},   // straight left on the ring
      {{-60, -4}, 1},  // the last five degrees
      {{-60, -6}, 2},
      {{0, -50}, 7},   // straight up
      {{50, 0}, 11},   // straight right
      {{30, -40}, 9},
      {{0, 10}, -1},   // below the centre: ignored
      {{0, -20}, -1},  // the hole keeps the step
      {{0, -72}, -1},  // beyond the ring too
  };
  for (DialPage* page : {static_cast<DialPage*>(speed), static_cast<DialPage*>(double_click)}) {
    std::uint8_t& field = page == speed ? record_.PointerSpeed : record_.DoubleClickSpeed;
    for (const Case& c : cases) {
      field = 4;
      Click(page, centre + c.offset);
      EXPECT_EQ(field, c.step < 0 ? 4 : c.step) << c.offset.x() << "," << c.offset.y();
    }
  }
  // Off the ring a step outside 1..11 is pulled into range; below the centre it is not touched.
  record_.PointerSpeed = 0;
  Click(speed, centre + QPoint(0, 10));
  EXPECT_EQ(record_.PointerSpeed, 0);
  Click(speed, centre);
  EXPECT_EQ(record_.PointerSpeed, 1);
}

TEST_F(PointerPagesTest, DialShowsTheRecordsStep) {
  auto* speed = new MouseSpeedPage(&host_, editor_, "EN");
  speed->resize(242, kDialHeight);
  const QPoint inside = DialPage::kDialAt + QPoint(71, 5);
  for (int step : {1, 8, 11}) {
    record_.PointerSpeed = std::uint8_t(step);
    speed->Refresh();
    EXPECT_EQ(PixelAt(Render(speed), inside), SpeedDialColour(step)) << step;
  }
  record_.PointerSpeed = 0;  // names no image
  EXPECT_EQ(PixelAt(Render(speed), inside), kDialBack);
}

class WheelPageTest : public PointerPagesTest {
 protected:
  void SetUp() override {
    PointerPagesTest::SetUp();
    page_ = new WheelSpeedPage(&host_, editor_, "EN");
    page_->resize(242, kWheelHeight);
  }
  QLineEdit* Field() const { return page_->LineField(); }
  void TypeOver(const QString& text) {
    Field()->selectAll();
    if (text.isEmpty()) {
      QTest::keyClick(Field(), Qt::Key_Backspace);
    } else {
      QTest::keyClicks(Field(), text);
    }
  }

  WheelSpeedPage* page_ = nullptr;
};

TEST_F(WheelPageTest, RefreshInOneScreenModeKeepsTheStoredLineCount) {
  EXPECT_TRUE(Field()->isEnabled());
  EXPECT_EQ(Field()->text(), "3");
  record_.WheelPageMode = 1;
  record_.WheelLines = 42;
  page_->Refresh();
  EXPECT_FALSE(Field()->isEnabled());
  EXPECT_EQ(Field()->text(), "42");
  EXPECT_EQ(record_.WheelLines, 42);
  EXPECT_EQ(editor_.edits, 0);  // the field filled by the refresh is no edit
  const QImage shot = Render(page_);
  EXPECT_EQ(PixelAt(shot, WheelSpeedPage::kLinesMark.topLeft() + QPoint(2, 2)), kDisabledMark);
  EXPECT_EQ(PixelAt(shot, WheelSpeedPage::kScreenMark.topLeft() + QPoint(2, 2)), kEnabledMark);

  // Back to lines mode: the count the user had is there.
  Click(page_, WheelSpeedPage::kLinesMark.center());
  EXPECT_EQ(record_.WheelPageMode, 0);
  EXPECT_TRUE(Field()->isEnabled());
  EXPECT_EQ(Field()->text(), "42");
  Click(page_, WheelSpeedPage::kScreenMark.center());
  EXPECT_EQ(record_.WheelPageMode, 1);
  EXPECT_FALSE(Field()->isEnabled());
  EXPECT_EQ(record_.WheelLines, 42);
}

// Only whole counts of 1..100 are taken while typing; the field keeps what was typed (so it can
// be emptied), and on Enter it shows the stored count again.
TEST_F(WheelPageTest, TypedCountsOutsideOneToAHundredAreNotTaken) {
  struct Case { const char* typed; int lines; const char* shown; } cases[] = {
      {"7", 7, "7"}, {"100", 100, "100"}, {"0", 50, "50"}, {"101", 10, "10"}, {"", 50, "50"}};
  for (const Case& c : cases) {
    record_.WheelLines = 50;
    page_->Refresh();
    TypeOver(c.typed);
    EXPECT_EQ(Field()->text(), c.typed) << '"' << c.typed << '"';
    EXPECT_EQ(record_.WheelLines, c.lines) << '"' << c.typed << '"';
    QTest::keyClick(Field(), Qt::Key_Return);
    EXPECT_EQ(Field()->text(), c.shown) << '"' << c.typed << '"';
  }
  TypeOver("x");
  EXPECT_EQ(Field()->text(), "50");  // digits only: the letter never arrives
}

TEST_F(WheelPageTest, SpotsStepTheCountInLinesModeOnly) {
  record_.WheelLines = 99;
  page_->Refresh();
  for (int i = 0; i < 3; ++i) Click(page_, WheelSpeedPage::kUpSpot.center());
  EXPECT_EQ(record_.WheelLines, 100);
  EXPECT_EQ(Field()->text(), "100");
  record_.WheelLines = 2;
  for (int i = 0; i < 3; ++i) Click(page_, WheelSpeedPage::kDownSpot.center());
  EXPECT_EQ(record_.WheelLines, 1);
  EXPECT_EQ(Field()->text(), "1");

  Click(page_, WheelSpeedPage::kScreenMark.center());
  Click(page_, WheelSpeedPage::kUpSpot.center());
  Click(page_, WheelSpeedPage::kDownSpot.center());
  EXPECT_EQ(record_.WheelLines, 1);
  EXPECT_EQ(Field()->text(), "1");
}

}  // namespace
}  // namespace qm
