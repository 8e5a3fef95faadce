// The polling-rate dial and the angle-snapping switch.
#include <QTest>

#include <gtest/gtest.h>

#include "catalogue/text_catalogue.h"
#include "pages/angle_snap_page.h"
#include "pages/report_rate_page.h"
#include "tests/pages/page_skins.h"
#include "tests/support/fake_profile_editor.h"

namespace qm {
namespace {

using namespace test;

// Builds both pages on one shown host. record_ is a reference to editor_.record, so whatever a
// test writes there is the record the pages read and edit.
class RateSnapPagesTest : public ::testing::Test {
 protected:
  // Writes the skins, builds the catalogue and resets the record, all before either page is
  // constructed.
  void SetUp() override {
    WritePageSkins(folder_);
    BuildCatalogue("EN");
    ResetSettings(record_);
    host_.resize(242, 200);
    host_.show();
    rate_ = new ReportRatePage(&host_, editor_, "EN");
    rate_->resize(242, kRateHeight);
    snap_ = new AngleSnapPage(&host_, editor_, "EN");
    snap_->resize(242, kSnapHeight);
  }
  void Click(QWidget* page, QPoint at) { QTest::mouseClick(page, Qt::LeftButton, {}, at); }
  // Renders the rate page and samples a pixel three pixels inside the dial's corner; the tests
  // compare its colour with the colour expected for each rate.
  QRgb DialPixel() { return PixelAt(Render(rate_), ReportRatePage::kDialAt + QPoint(3, 3)); }

  ProgramFixture folder_;
  FakeProfileEditor editor_;
  ProfileSettings& record_ = editor_.record;
  QWidget host_;
  ReportRatePage* rate_ = nullptr;
  AngleSnapPage* snap_ = nullptr;
};

TEST_F(RateSnapPagesTest, RateQuadrantsOnTheRing) {
  const QPoint centre = ReportRatePage::kDialCentre;
  EXPECT_EQ(centre, QPoint(121, 66));
  // Clicks in each quadrant of the ring around (121, 66): upper right gives code 1 (1000 Hz),
  // lower right 2 (500), lower left 4 (250) and upper left 8 (125).
  struct Case { QPoint offset; int rate; int hz; } cases[] = {
      {{30, -30}, 1, 1000}, {{30, 30}, 2, 500}, {{-30, 30}, 4, 250}, {{-30, -30}, 8, 125}};
  for (const Case& c : cases) {
    // Resets the record before every click, so each case starts from the same stored code.
    record_.ReportRate = 2;
    Click(rate_, centre + c.offset);
    EXPECT_EQ(record_.ReportRate, c.rate);
    EXPECT_EQ(DialPixel(), RateDialColour(c.hz)) << c.hz;
  }
  // The hole, an axis and beyond the ring change nothing.
  for (QPoint offset : {QPoint(0, 0), QPoint(0, -50), QPoint(50, 0), QPoint(50, -50)}) {
    // The rate is still 8 from the last quadrant case, so any click here that took effect would
    // show as a different code.
    Click(rate_, centre + offset);
    EXPECT_EQ(record_.ReportRate, 8) << offset.x() << "," << offset.y();
  }
}

TEST_F(RateSnapPagesTest, PaintingNeverWritesTheRate) {
  // Neither 0 nor 3 is among the codes 1, 2, 4 and 8 that the dial produces.
  for (std::uint8_t stored : {std::uint8_t(0), std::uint8_t(3)}) {
    record_.ReportRate = stored;
    rate_->Refresh();
    EXPECT_EQ(DialPixel(), kRateBack) << int(stored);  // no dial for a value that is no code
    EXPECT_EQ(record_.ReportRate, stored);
  }
  EXPECT_EQ(editor_.edits, 0);  // nor announces an edit
}

TEST_F(RateSnapPagesTest, AngleSnappingMarks) {
  auto marks = [&] {
    const QImage shot = Render(snap_);
    return std::pair(PixelAt(shot, AngleSnapPage::kOnMark.topLeft() + QPoint(1, 1)),
                     PixelAt(shot, AngleSnapPage::kOffMark.topLeft() + QPoint(1, 1)));
  };
  // marks() returns the on mark's pixel first and the off mark's second, so after the reset the
  // off mark is the lit one.
  EXPECT_EQ(marks(), std::pair(kDisabledMark, kEnabledMark));
  Click(snap_, AngleSnapPage::kOnMark.center());
  // A second click on the on mark leaves snapping on rather than toggling it back off.
  Click(snap_, AngleSnapPage::kOnMark.center());
  EXPECT_EQ(record_.AngleSnapOn, 1);
  EXPECT_EQ(marks(), std::pair(kEnabledMark, kDisabledMark));
  Click(snap_, {90, 35});  // between the marks
  EXPECT_EQ(record_.AngleSnapOn, 1);
  Click(snap_, AngleSnapPage::kOffMark.center());
  EXPECT_EQ(record_.AngleSnapOn, 0);
  // Any nonzero value shows as on; the level has no control here.
  record_.AngleSnapOn = 5;
  record_.AngleSnapLevel = 3;
  snap_->Refresh();
  EXPECT_EQ(marks(), std::pair(kEnabledMark, kDisabledMark));
  EXPECT_EQ(record_.AngleSnapLevel, 3);
}

}  // namespace
}  // namespace qm
