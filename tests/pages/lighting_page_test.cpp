// The lighting page: the chosen effect's mark and slider, refresh from a record, clicks and
// slider releases.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "catalogue/text_catalogue.h"
#include "pages/lighting_page.h"
#include "skin/marker_slider.h"
#include "tests/pages/page_skins.h"
#include "tests/support/fake_profile_editor.h"

namespace qm {
namespace {

using namespace test;

class LightingPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WritePageSkins(folder_);
    BuildCatalogue("EN");
    ResetSettings(record_);
    record_.LightMode = 2;
    record_.LightParam1 = 3;
    record_.LightParam2 = 4;
    record_.LightParam3 = 5;
    page_ = new LightingPage(&host_, editor_, "EN");
    page_->setGeometry(0, 0, 242, kLightingHeight);
    host_.resize(242, kLightingHeight);
    host_.show();
  }

  void ExpectSliders(std::array<bool, 3> enabled, std::array<int, 3> positions) {
    for (int m = 1; m <= 3; ++m) {
      EXPECT_EQ(page_->Slider(m)->isEnabled(), enabled[size_t(m - 1)]) << "slider " << m;
      EXPECT_EQ(page_->Slider(m)->GetPos(), positions[size_t(m - 1)]) << "slider " << m;
    }
  }
  QRgb MarkPixel(const QImage& shot, int m) {
    return PixelAt(shot, LightingPage::MarkRect(m).topLeft() + QPoint(1, 1));
  }

  ProgramFixture folder_;
  FakeProfileEditor editor_;
  ProfileSettings& record_ = editor_.record;
  QWidget host_;
  LightingPage* page_ = nullptr;
};

TEST_F(LightingPageTest, RefreshSelectsTheRecordsEffect) {
  ExpectSliders({false, true, false}, {3, 4, 5});
  QImage shot = Render(page_);
  EXPECT_EQ(MarkPixel(shot, 1), kDisabledMark);
  EXPECT_EQ(MarkPixel(shot, 2), kEnabledMark);
  EXPECT_EQ(MarkPixel(shot, 3), kDisabledMark);

  // Parameters outside 1..6 show as 1 and stay in the record.
  record_.LightMode = 3;
  record_.LightParam1 = 0;
  record_.LightParam3 = 9;
  page_->Refresh();
  ExpectSliders({false, false, true}, {1, 4, 1});
  EXPECT_EQ(record_.LightParam3, 9);
  EXPECT_EQ(editor_.edits, 0);
}

TEST_F(LightingPageTest, ARecordWithoutAnEffectDisablesAllThreeAtItsValues) {
  // The previous profile had effect 2; the new one has lighting off. Nothing of the old state
  // may stay: no slider takes input, all show the new record, no mark is lit.
  record_.LightMode = 0;
  record_.LightParam1 = 6;
  record_.LightParam2 = 1;
  record_.LightParam3 = 2;
  page_->Refresh();
  ExpectSliders({false, false, false}, {6, 1, 2});
  const QImage shot = Render(page_);
  for (int m = 1; m <= 3; ++m) EXPECT_EQ(MarkPixel(shot, m), kLightingBack) << m;
  record_.LightMode = 7;
  page_->Refresh();
  ExpectSliders({false, false, false}, {6, 1, 2});
  EXPECT_EQ(record_.LightMode, 7);
}

TEST_F(LightingPageTest, OnlyTheMarkSelectsAnEffectAndParametersStay) {
  QTest::mouseClick(page_, Qt::LeftButton, {}, LightingPage::NameRect(3).center());
  EXPECT_EQ(record_.LightMode, 2);
  QTest::mouseClick(page_, Qt::LeftButton, {}, LightingPage::MarkRect(3).center());
  EXPECT_EQ(record_.LightMode, 3);
  ExpectSliders({false, false, true}, {3, 4, 5});
  EXPECT_EQ(MarkPixel(Render(page_), 3), kEnabledMark);

  // The chosen effect's slider released at its right edge stores 6.
  QTest::mouseClick(page_->Slider(3), Qt::LeftButton, {}, QPoint(127, 4));
  QApplication::processEvents();
  EXPECT_EQ(record_.LightParam3, 6);
  EXPECT_EQ(record_.LightParam1, 3);
  EXPECT_EQ(record_.LightParam2, 4);
}

}  // namespace
}  // namespace qm
