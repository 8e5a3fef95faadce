// The DPI page: refresh from a record, typing into the value fields, sliders, stage switches and
// colours.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

#include "catalogue/text_catalogue.h"
#include "pages/dpi_setting_page.h"
#include "skin/marker_slider.h"
#include "tests/pages/page_skins.h"
#include "tests/support/fake_profile_editor.h"

namespace qm {
namespace {

using namespace test;

class DpiSettingPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WritePageSkins(folder_);
    BuildCatalogue("EN");
    ResetSettings(record_);
    page_ = new DpiSettingPage(&host_, editor_, "EN");
    page_->setGeometry(0, 0, 242, kDpiHeight);
    page_->SetColourChooser([this](const QColor& initial, const QString& title, QWidget*) {
      asked_.push_back({initial, title});
      return answer_;
    });
    host_.resize(242, kDpiHeight);
    host_.show();
  }

  void Click(QPoint at) { QTest::mouseClick(page_, Qt::LeftButton, {}, at); }
  static QPoint Centre(const QRect& r) { return r.center(); }

  // Opens stage k's value field and types `text` over its contents.
  QLineEdit* Type(int k, const QString& text) {
    Click(Centre(DpiSettingPage::ValueBoxRect(k)));
    QLineEdit* field = page_->ValueField(k);
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(page_->OpenField(), k);
    QTest::keyClicks(field, text);
    return field;
  }
  void Enter(QLineEdit* field) { QTest::keyClick(field, Qt::Key_Return); }

  // Releases stage k's slider at row y of the slider.
  void ReleaseSlider(int k, int y) {
    QTest::mouseClick(page_->Slider(k), Qt::LeftButton, {}, QPoint(3, y));
    QApplication::processEvents();  // the slider posts its notification
  }

  ProgramFixture folder_;
  FakeProfileEditor editor_;
  ProfileSettings& record_ = editor_.record;
  QWidget host_;
  DpiSettingPage* page_ = nullptr;
  std::vector<std::pair<QColor, QString>> asked_;
  std::optional<QColor> answer_;
};

TEST_F(DpiSettingPageTest, RefreshShowsTheRecord) {
  const std::uint8_t dpi[7] = {12, 0, 216, 217, 1, 100, 50};
  const std::uint8_t enabled[7] = {1, 0, 2, 1, 0, 0xFF, 1};
  for (int k = 0; k < 7; ++k) {
    record_.StageDpi[k] = dpi[k];
    record_.StageEnabled[k] = enabled[k];
    record_.StageColor[k][0] = std::uint8_t(30 * k);
    record_.StageColor[k][1] = 7;
    record_.StageColor[k][2] = std::uint8_t(200 - k);
  }
  page_->Refresh();
  const int shown[7] = {12, 1, 216, 1, 1, 100, 50};  // outside 1..216 the slider shows 1
  const QImage shot = Render(page_);
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(page_->Slider(k)->GetPos(), shown[k]) << k;
    EXPECT_FALSE(page_->ValueField(k)->isVisible()) << k;
    // Any nonzero byte is an enabled stage.
    EXPECT_EQ(PixelAt(shot, DpiSettingPage::MarkRect(k).topLeft() + QPoint(2, 2)),
              enabled[k] ? kEnabledMark : kDisabledMark) << k;
    EXPECT_EQ(PixelAt(shot, Centre(DpiSettingPage::SwatchRect(k))), qRgb(30 * k, 7, 200 - k)) << k;
  }
  EXPECT_EQ(editor_.edits, 0);  // showing the record is no edit
}

TEST_F(DpiSettingPageTest, TypedValuesAreClampedAndRoundedDown) {
  struct Case { const char* typed; int stage; } cases[] = {
      {"49", 1}, {"0", 1}, {"125", 2}, {"99999", 216}, {"1234", 24}};
  for (const Case& c : cases) {
    QLineEdit* field = Type(3, c.typed);
    Enter(field);
    EXPECT_EQ(record_.StageDpi[3], c.stage) << c.typed;
    EXPECT_EQ(page_->Slider(3)->GetPos(), c.stage) << c.typed;
    EXPECT_FALSE(field->isVisible()) << c.typed;
    EXPECT_EQ(page_->OpenField(), -1);
  }
  // Emptied: the lowest stage.
  QLineEdit* field = Type(3, "");
  QTest::keyClick(field, Qt::Key_Backspace);
  Enter(field);
  EXPECT_EQ(record_.StageDpi[3], 1);
  // At most five characters, digits only.
  field = Type(0, "12x345678");
  EXPECT_EQ(field->text(), "12345");
}

TEST_F(DpiSettingPageTest, AFieldOpensWithTheStagesValueAndAClickElsewhereCommitsIt) {
  record_.StageDpi[2] = 32;
  Click(Centre(DpiSettingPage::ValueBoxRect(2)));
  EXPECT_EQ(page_->ValueField(2)->text(), "1600");
  EXPECT_EQ(host_.focusWidget(), page_->ValueField(2));
  QTest::keyClicks(page_->ValueField(2), "3200");  // the value is selected: typing replaces it
  Click({5, 5});
  EXPECT_EQ(record_.StageDpi[2], 64);
  EXPECT_FALSE(page_->ValueField(2)->isVisible());

  // Opening another stage's box commits the open one first.
  Type(4, "900");
  Click(Centre(DpiSettingPage::ValueBoxRect(5)));
  EXPECT_EQ(record_.StageDpi[4], 18);
  EXPECT_EQ(page_->OpenField(), 5);
}

TEST_F(DpiSettingPageTest, NoStaleNumberAfterASliderReleaseOrARefresh) {
  // Typed but not committed, then the slider is released: the slider's value stands, and the
  // next click on the page does not bring the typed number back.
  Type(0, "3000");
  ReleaseSlider(0, 85);
  EXPECT_EQ(record_.StageDpi[0], 108);
  EXPECT_FALSE(page_->ValueField(0)->isVisible());
  Click({5, 5});
  EXPECT_EQ(record_.StageDpi[0], 108);

  // The same after a refresh (the record was replaced meanwhile).
  Type(1, "5000");
  record_.StageDpi[1] = 40;
  page_->Refresh();
  Click({5, 5});
  EXPECT_EQ(record_.StageDpi[1], 40);
  Click(Centre(DpiSettingPage::ValueBoxRect(1)));
  EXPECT_EQ(page_->ValueField(1)->text(), "2000");
}

TEST_F(DpiSettingPageTest, TheNumberCommittedOnOneStageCommitsOnAnotherToo) {
  Enter(Type(2, "1600"));
  EXPECT_EQ(record_.StageDpi[2], 32);
  record_.StageDpi[4] = 100;
  Enter(Type(4, "1600"));
  EXPECT_EQ(record_.StageDpi[4], 32);
}

TEST_F(DpiSettingPageTest, SwitchesAndSliders) {
  // A released slider stores its value and enables a disabled stage.
  record_.StageEnabled[6] = 0;
  ReleaseSlider(6, 0);
  EXPECT_EQ(record_.StageDpi[6], 216);
  EXPECT_EQ(record_.StageEnabled[6], 1);
  ReleaseSlider(6, 170);
  EXPECT_EQ(record_.StageDpi[6], 1);
  EXPECT_EQ(PixelAt(Render(page_), DpiSettingPage::MarkRect(6).topLeft()), kEnabledMark);

  // Every stage may be switched off.
  for (int k = 0; k < 7; ++k) Click(Centre(DpiSettingPage::MarkRect(k)));
  for (int k = 0; k < 7; ++k) EXPECT_EQ(record_.StageEnabled[k], 0) << k;
  const QImage shot = Render(page_);
  for (int k = 0; k < 7; ++k)
    EXPECT_EQ(PixelAt(shot, DpiSettingPage::MarkRect(k).topLeft()), kDisabledMark) << k;
  Click(Centre(DpiSettingPage::MarkRect(3)));
  EXPECT_EQ(record_.StageEnabled[3], 1);
}

TEST_F(DpiSettingPageTest, TheColourDialogStartsFromTheStagesColourAndOnlyForEnabledStages) {
  record_.StageColor[0][0] = 0x12;
  record_.StageColor[0][1] = 0x34;
  record_.StageColor[0][2] = 0x56;
  answer_ = QColor(1, 2, 3);
  Click(Centre(DpiSettingPage::SwatchRect(0)));
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].first, QColor(0x12, 0x34, 0x56));
  EXPECT_EQ(asked_[0].second, "DPI Stage Color 1");
  EXPECT_EQ(record_.StageColor[0][0], 1);
  EXPECT_EQ(record_.StageColor[0][1], 2);
  EXPECT_EQ(record_.StageColor[0][2], 3);
  EXPECT_EQ(PixelAt(Render(page_), Centre(DpiSettingPage::SwatchRect(0))), qRgb(1, 2, 3));

  // Cancelled: nothing changes, and no edit is announced.
  answer_.reset();
  const int edits = editor_.edits;
  Click(Centre(DpiSettingPage::SwatchRect(0)));
  EXPECT_EQ(record_.StageColor[0][0], 1);
  EXPECT_EQ(editor_.edits, edits);

  // A disabled stage's swatch opens nothing; any nonzero byte is enabled, as the mark shows.
  record_.StageEnabled[1] = 0;
  Click(Centre(DpiSettingPage::SwatchRect(1)));
  EXPECT_EQ(asked_.size(), 2u);
  record_.StageEnabled[2] = 2;
  Click(Centre(DpiSettingPage::SwatchRect(2)));
  EXPECT_EQ(asked_.size(), 3u);
  EXPECT_EQ(asked_.back().second, "DPI Stage Color 3");
}

}  // namespace
}  // namespace qm
