#include "config/column_scroll.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

constexpr int kVisible = 561;

ColumnScroll Column(int content) {
  ColumnScroll s;
  s.Recompute(content, kVisible);
  return s;
}

TEST(ColumnScrollTest, RangeAndPageFollowTheContents) {
  ColumnScroll s = Column(563);
  EXPECT_EQ(s.Page(), kVisible);
  EXPECT_EQ(s.Maximum(), 562);
  EXPECT_EQ(s.LastPosition(), 2);  // the small scroll left when everything nearly fits
  EXPECT_TRUE(s.CanScroll());

  ColumnScroll fits = Column(400);
  EXPECT_FALSE(fits.CanScroll());
  EXPECT_EQ(fits.Request(ScrollRequest::kLineDown), 0);
  EXPECT_EQ(fits.Wheel(-120, 3), 0);
  EXPECT_EQ(fits.Position(), 0);
}

TEST(ColumnScrollTest, OneClampRuleForRequestsAndShrinkingContents) {
  ColumnScroll s = Column(1056);
  EXPECT_EQ(s.Request(ScrollRequest::kThumbTrack, 10000), 495);
  EXPECT_EQ(s.Position(), 1056 - kVisible);
  EXPECT_EQ(s.Request(ScrollRequest::kLineDown), 0);

  // A section closes: the position drops to the new last position, and from there a line down
  // does nothing and a line up moves a full line (no pixel lost to a second rule).
  EXPECT_EQ(s.Recompute(700, kVisible), 139 - 495);
  EXPECT_EQ(s.Position(), 139);
  EXPECT_EQ(s.Request(ScrollRequest::kLineDown), 0);
  EXPECT_EQ(s.Request(ScrollRequest::kLineUp), -60);
  EXPECT_EQ(s.Request(ScrollRequest::kThumbPosition, -5), -79);
  EXPECT_EQ(s.Position(), 0);
}

TEST(ColumnScrollTest, BarRequests) {
  ColumnScroll s = Column(2000);
  struct Step { ScrollRequest request; int thumb; int offset; int position; } steps[] = {
      {ScrollRequest::kLineDown, 0, 60, 60},
      {ScrollRequest::kPageDown, 0, kVisible, 60 + kVisible},
      {ScrollRequest::kLineUp, 0, -60, kVisible},
      {ScrollRequest::kPageUp, 0, -kVisible, 0},
      {ScrollRequest::kLineUp, 0, 0, 0},
      {ScrollRequest::kThumbTrack, 700, 700, 700},
      {ScrollRequest::kThumbPosition, 1600, 739, 1439},
      {static_cast<ScrollRequest>(8), 0, 0, 1439},  // not a scroll request
  };
  for (const Step& step : steps) {
    EXPECT_EQ(s.Request(step.request, step.thumb), step.offset) << int(step.request);
    EXPECT_EQ(s.Position(), step.position) << int(step.request);
  }
}

TEST(ColumnScrollTest, ResizeKeepsThePositionsShareOfThePage) {
  ColumnScroll s = Column(2000);
  s.Request(ScrollRequest::kThumbTrack, 400);
  EXPECT_EQ(s.Recompute(2000, 300), static_cast<int>(400L * 300 / kVisible) - 400);
  EXPECT_EQ(s.Page(), 300);
}

TEST(ColumnScrollTest, WheelStepsPerNotch) {
  struct Case { int lines; int pixels; } cases[] = {
      {1, 60}, {3, 60}, {5, 60}, {6, 120}, {9, 180}, {kWheelPageMode, kVisible}};
  for (const Case& c : cases) {
    EXPECT_EQ(WheelPixelsPerNotch(c.lines, kVisible), c.pixels) << c.lines;
    ColumnScroll s = Column(5000);
    EXPECT_EQ(s.Wheel(-kWheelNotch, c.lines), c.pixels) << c.lines;  // towards the user: down
    EXPECT_EQ(s.Wheel(kWheelNotch, c.lines), -c.pixels) << c.lines;
    EXPECT_EQ(s.Position(), 0);
  }
}

TEST(ColumnScrollTest, SmallWheelDeltasAddUpToWholeNotches) {
  // A high-resolution wheel or a touchpad: eight deltas of 15 are one notch, and every one of
  // them moves the view a little instead of nothing (or a whole line).
  ColumnScroll s = Column(5000);
  int moved = 0;
  for (int i = 0; i < 8; ++i) {
    const int step = s.Wheel(-15, 3);
    EXPECT_GT(step, 0) << i;
    EXPECT_LT(step, 60) << i;
    moved += step;
  }
  EXPECT_EQ(moved, 60);
  EXPECT_EQ(s.Position(), 60);

  // 9 lines: three deltas of 40 are 180 pixels in all.
  EXPECT_EQ(s.Wheel(-40, 9) + s.Wheel(-40, 9) + s.Wheel(-40, 9), 180);

  // A half-paid remainder is dropped when the wheel turns back.
  s.Wheel(-7, 3);  // 3.5 pixels: 3 now, half a pixel kept
  const int position = s.Position();
  EXPECT_EQ(s.Wheel(2, 3), -1);
  EXPECT_EQ(s.Position(), position - 1);
}

}  // namespace
}  // namespace qm
