/*
 * Checks the CDMarker (horizontal) and CDMarkerV (vertical) sliders through their shared
 * CDMarkerBase interface. Each slider draws the filled image over the empty one for FillExtent
 * pixels, from the left or from the bottom. Its value follows the pointer while the left button is
 * held. sliderMoved is posted only on button release and carries the value at the release point
 * and the control id; SetPos and mouse moves change the value without a report. Solid red and
 * green images let a single pixel show which image is drawn there.
 */
#include "skin/marker_slider.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "control_test_util.h"

namespace qm {
namespace {

using testing::At;
using testing::Render;
using testing::Solid;

const QColor kEmpty(200, 0, 0);
const QColor kFilled(0, 200, 0);

class SliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(400, 300);
    // The lighting page's slider: 1..6, 128 x 11; a DPI stage slider: 1..216, 7 x 170.
    light = new CDMarker(&window, QRect(20, 20, 128, 11), 2037);
    light->SetRange(1, 6);
    light->SetImages(0, 0, 128, 11, Solid(128, 11, kEmpty), Solid(128, 11, kFilled));
    dpi = new CDMarkerV(&window, QRect(200, 3, 7, 170), 2027);
    dpi->SetRange(1, 216);
    dpi->SetImages(0, 0, 7, 170, Solid(7, 170, kEmpty), Solid(7, 170, kFilled));
    testing::ShowActive(&window);
  }

  // Press on the slider and release at `release` (slider coordinates); returns the reports.
  QList<QList<QVariant>> Drag(CDMarkerBase* slider, QPoint press, QPoint release) {
    // Presses at (2,2), moves to and releases at `release`, then runs the event loop so the posted
    // report arrives before the spy is returned.
    QSignalSpy reports(slider, &CDMarkerBase::sliderMoved);
    QTest::mousePress(slider, Qt::LeftButton, {}, press);
    QTest::mouseMove(slider, release);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, release);
    QCoreApplication::processEvents();
    return reports;
  }

  QWidget window;
  CDMarker* light = nullptr;
  CDMarkerV* dpi = nullptr;
};

// Fill is (value - minimum) * length / (maximum - minimum - 1), capped at the length. The light
// slider steps by 128 / 4 = 32 pixels. For dpi, value 108 gives 107 * 170 / 214 = 85.
TEST_F(SliderTest, FillUsesMaximumMinusMinimumMinusOneAndIsCutAtTheEnd) {
  struct Case {
    CDMarkerBase* slider;
    int value, fill;
  } cases[] = {
      {light, 1, 0},   {light, 2, 32},  {light, 4, 96},  {light, 5, 128},
      {light, 6, 128},  // 160 computed, cut at the bar's end
      {dpi, 1, 0},     {dpi, 108, 85},  {dpi, 215, 170}, {dpi, 216, 170},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    c.slider->SetPos(c.value);
    EXPECT_EQ(c.slider->FillExtent(), c.fill);
  }
}

// Value 3 fills columns 0..63, so column 64 already shows the empty image. On the vertical slider,
// the 85 filled rows are rows 85..169.
TEST_F(SliderTest, HorizontalFillsFromLeftVerticalFromBottom) {
  light->SetPos(3);  // 64 pixels
  QImage image = Render(light);
  EXPECT_EQ(At(image, 63, 5), kFilled);
  EXPECT_EQ(At(image, 64, 5), kEmpty);
  dpi->SetPos(108);  // 85 pixels from the bottom
  image = Render(dpi);
  EXPECT_EQ(At(image, 3, 169), kFilled);
  EXPECT_EQ(At(image, 3, 170 - 85), kFilled);
  EXPECT_EQ(At(image, 3, 170 - 86), kEmpty);
}

TEST_F(SliderTest, SetPosOutsideTheRangeShowsTheMinimum) {
  // Out-of-range values show the minimum, not the nearer end: 7 and 100 give 1, just as 0 and -3
  // do.
  for (int v : {7, 0, -3, 100}) {
    light->SetPos(4);
    light->SetPos(v);
    EXPECT_EQ(light->GetPos(), 1) << v;
  }
  light->SetPos(6);
  EXPECT_EQ(light->GetPos(), 6);
}

// Points past an end take that end's value. The vertical slider counts from its bottom edge, so
// row 169 already gives 2 and the top row gives the maximum, 216.
TEST_F(SliderTest, ReleasePositionSelectsTheValue) {
  struct Case {
    CDMarkerBase* slider;
    QPoint release;
    int value;
  } cases[] = {
      {light, {128, 5}, 6},   // right end
      {light, {127, 5}, 5},   // last pixel inside
      {light, {-30, 5}, 1},   // left of the left edge
      {light, {64, 5}, 3},
      {dpi, {3, 0}, 216},     // top row
      {dpi, {3, -40}, 216},   // above the top
      {dpi, {3, 169}, 2},     // lowest row
      {dpi, {3, 170}, 1},     // bottom edge
      {dpi, {3, 260}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const auto reports = Drag(c.slider, QPoint(2, 2), c.release);
    ASSERT_EQ(reports.count(), 1);
    EXPECT_EQ(reports[0][0].toInt(), c.value);
    // The report's second argument is the slider's control id.
    EXPECT_EQ(reports[0][1].toInt(), c.slider->ControlId());
    EXPECT_EQ(c.slider->GetPos(), c.value);
  }
}

TEST_F(SliderTest, DraggingMovesTheBarButReportsOnlyOnRelease) {
  QSignalSpy reports(light, &CDMarkerBase::sliderMoved);
  // The press starts a drag; moving to x = 100 sets value 4 without a report.
  QTest::mousePress(light, Qt::LeftButton, {}, QPoint(10, 5));
  EXPECT_TRUE(light->IsDragging());
  QTest::mouseMove(light, QPoint(100, 5));
  QCoreApplication::processEvents();
  EXPECT_EQ(light->GetPos(), 4);
  EXPECT_EQ(reports.count(), 0);
  light->SetPos(2);  // SetPos reports nothing either
  // The report is taken from the release point, x = 100, so it carries 4 rather than the 2 just
  // set.
  QTest::mouseRelease(light, Qt::LeftButton, {}, QPoint(100, 5));
  EXPECT_FALSE(light->IsDragging());
  EXPECT_EQ(reports.count(), 0);  // posted: arrives from the event loop
  QCoreApplication::processEvents();
  ASSERT_EQ(reports.count(), 1);
  EXPECT_EQ(reports[0][0].toInt(), 4);
}

TEST_F(SliderTest, ReleaseWithoutPressOnTheSliderStillReports) {
  QSignalSpy reports(light, &CDMarkerBase::sliderMoved);
  // A release sent directly, with no press before it, still reports the value at x = 64, which is
  // 3.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(64, 5), light->mapToGlobal(QPointF(64, 5)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(light, &release);
  QCoreApplication::processEvents();
  ASSERT_EQ(reports.count(), 1);
  EXPECT_EQ(reports[0][0].toInt(), 3);
}

TEST_F(SliderTest, DisabledSliderLooksTheSameAndIgnoresTheMouse) {
  light->SetPos(3);
  const QImage enabled = Render(light);
  light->setEnabled(false);
  // Disabling leaves the drawing unchanged.
  EXPECT_EQ(Render(light), enabled);
  const auto reports = Drag(light, QPoint(2, 2), QPoint(120, 5));
  EXPECT_EQ(reports.count(), 0);
  EXPECT_EQ(light->GetPos(), 3);
}

TEST_F(SliderTest, TwoValueRangeHasNoDivisionByZero) {
  // With range 1..2, maximum - minimum - 1 is 0, yet value 2 still fills all 128 pixels.
  light->SetRange(1, 2);
  light->SetPos(1);
  EXPECT_EQ(light->FillExtent(), 0);
  light->SetPos(2);
  EXPECT_EQ(light->FillExtent(), 128);
}

}  // namespace
}  // namespace qm
