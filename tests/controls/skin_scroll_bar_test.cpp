/*
 * Checks the skinned scroll bar in three parts. ScrollBarGeometry splits a bar's length into two
 * arrows, the track and a proportional thumb, and hit-tests a point along it. CSkinScrollBar draws
 * those parts from a strip image and turns presses, held buttons and thumb drags into scroll
 * requests. CSkinScrollWnd wraps a window that implements CSkinScrollClient, moves it into a
 * Limit() widget and places the bars beside it. FakeScrolled stands in as the wrapped window: it
 * records each request, applies it to its SkinScrollInfo, and the frame copies that state into the
 * bar on SyncBars or when the window repaints. Repeat timing is driven by calling OnTimer
 * directly.
 */
#include "skin/skin_scroll_bar.h"

#include <QPainter>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <utility>

#include <gtest/gtest.h>

#include "control_test_util.h"
#include "skin/skin_scroll_wnd.h"

namespace qm {
namespace {

using testing::At;
using testing::Render;

// A 117 x 48 strip whose every cell has its own colour.
QColor CellColour(int column, int row) { return QColor(column * 25 + 5, row * 60 + 50, 77); }

// Nine 13-pixel columns and three 16-pixel rows. As the drawing tests read them, column 0 is the
// first arrow, 1 the second arrow, 2 the thumb and 3 the track, while row 0 is normal, 1 hover and
// 2 pressed.
QImage Strip() {
  QImage strip(117, 48, QImage::Format_RGB32);
  QPainter painter(&strip);
  for (int c = 0; c < 9; ++c)
    for (int r = 0; r < 3; ++r) painter.fillRect(c * 13, r * 16, 13, 16, CellColour(c, r));
  return strip;
}

// A scrolled window: lines of 10, pages of `page`, positions 0..maximum - page + 1.
class FakeScrolled : public QWidget, public CSkinScrollClient {
 public:
  // Minimum 0, maximum 999, page 100, position 0, and -1 for no drag position. The last position
  // is 999 - 100 + 1 = 900.
  SkinScrollInfo state{0, 999, 100, 0, -1};
  QList<std::pair<int, int>> requests;

  // Only a vertical bar is asked for, so the horizontal bar stays hidden.
  bool HasScrollBar(Qt::Orientation o) const override { return o == Qt::Vertical; }
  SkinScrollInfo ScrollState(Qt::Orientation) const override { return state; }
  void OnScrollRequest(Qt::Orientation, int code, int position) override {
    requests.append({code, position});
    int p = state.position;
    switch (code) {
      case kScrollLineUp: p -= 10; break;
      case kScrollLineDown: p += 10; break;
      case kScrollPageUp: p -= state.page; break;
      case kScrollPageDown: p += state.page; break;
      case kScrollThumbPosition:
      case kScrollThumbTrack: p = position; break;
    }
    // Each request is clamped to 0..LastPosition. The update() repaint is what lets the frame copy
    // the new state into the bar.
    state.position = std::clamp(p, 0, state.LastPosition());
    update();
  }
};

// With 13-pixel cells and length 300, the track is 300 - 26 = 274 and the thumb 274 * 100 / 1000 =
// 27; at position 900 the thumb starts at 13 + 247 = 260. A thumb under 12 pixels is raised to 12.
// The thumb is 0 when the page covers the range (starting at the middle, 150) or when it cannot
// fit the track. A bar under 26 pixels gets two arrows of half its length.
TEST(ScrollBarGeometry, PartsAlongTheBar) {
  struct Case {
    const char* name;
    int length, minimum, maximum, page, position;
    int arrow, track, thumb, thumb_start;
  } cases[] = {
      {"top", 300, 0, 999, 100, 0, 13, 274, 27, 13},
      {"last position", 300, 0, 999, 100, 900, 13, 274, 27, 260},
      {"minimum thumb", 300, 0, 99999, 10, 0, 13, 274, 12, 13},
      {"everything visible", 300, 0, 50, 100, 0, 13, 274, 0, 150},
      {"track shorter than the minimum thumb", 30, 0, 999, 100, 0, 13, 4, 0, 13},
      {"shorter than two cells", 20, 0, 999, 100, 0, 10, 0, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SkinScrollInfo info{c.minimum, c.maximum, c.page, c.position, -1};
    const auto g = ScrollBarGeometry::Compute(c.length, 13, info, c.position);
    EXPECT_EQ(g.arrow, c.arrow);
    EXPECT_EQ(g.track, c.track);
    EXPECT_EQ(g.thumb, c.thumb);
    EXPECT_EQ(g.thumb_start, c.thumb_start);
  }
}

TEST(ScrollBarGeometry, HitTestFollowsTheParts) {
  const SkinScrollInfo info{0, 999, 100, 0, -1};
  // Points are measured along the bar. The thumb covers 13..39, the track after it runs from 40 to
  // 286, and points outside 0..299 hit nothing.
  const auto g = ScrollBarGeometry::Compute(300, 13, info, 0);  // thumb 13..40
  const std::pair<int, ScrollPart> cases[] = {
      {-1, ScrollPart::kNone},        {0, ScrollPart::kFirstArrow},
      {12, ScrollPart::kFirstArrow},  {13, ScrollPart::kThumb},
      {39, ScrollPart::kThumb},       {40, ScrollPart::kTrackAfter},
      {286, ScrollPart::kTrackAfter}, {287, ScrollPart::kSecondArrow},
      {299, ScrollPart::kSecondArrow}, {300, ScrollPart::kNone},
  };
  for (const auto& [along, part] : cases) EXPECT_EQ(g.HitTest(along), part) << along;
}

TEST(SkinScrollBar, BarShorterThanTwoCellsShowsTwoSqueezedArrowsAndNoThumb) {
  CSkinScrollBar bar(Qt::Vertical, nullptr, 101);
  bar.SetStrip(Strip());
  // At 20 pixels each arrow gets 10 rows, with the first arrow cell above and the second below.
  bar.resize(13, 20);
  bar.SetScrollInfo({0, 999, 100, 0, -1});
  const QImage image = Render(&bar);
  EXPECT_EQ(bar.width(), 13);
  for (int y = 0; y < 10; ++y) EXPECT_EQ(At(image, 6, y), CellColour(0, 0)) << y;
  for (int y = 10; y < 20; ++y) EXPECT_EQ(At(image, 6, y), CellColour(1, 0)) << y;
}

TEST(SkinScrollBar, SetScrollInfoKeepsPageAndPositionInRange) {
  CSkinScrollBar bar(Qt::Vertical, nullptr, 101);
  // The page is cut to the 100 positions of 0..99, which leaves last position 0, so 70 becomes 0.
  // With page 20 the last position is 99 - 20 + 1 = 80, so 95 becomes 80.
  bar.SetScrollInfo({0, 99, 500, 70, -1});
  EXPECT_EQ(bar.GetScrollInfo().page, 100);
  EXPECT_EQ(bar.GetScrollInfo().position, 0);
  bar.SetScrollInfo({0, 99, 20, 95, -1});
  EXPECT_EQ(bar.GetScrollInfo().position, 80);
}

class ScrollFrameTest : public ::testing::Test {
 protected:
  // The bar is taken from the frame only after SkinWindow has wrapped the client.
  void SetUp() override {
    window.resize(300, 400);
    client = new FakeScrolled;
    client->setParent(&window);
    client->setGeometry(10, 10, 100, 300);
    frame = new CSkinScrollWnd(&window);
    ASSERT_TRUE(frame->SkinWindow(client, Strip()));
    bar = frame->VerticalBar();
    testing::ShowActive(&window);
  }

  void Press(int y) { QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(6, y)); }
  void Release(int y) { QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(6, y)); }
  // Sets the window's position, copies it to the bar with SyncBars and clears the requests, so a
  // test counts only the requests it causes.
  void SetClientPosition(int position) {
    client->state.position = position;
    frame->SyncBars();
    client->requests.clear();
  }

  QWidget window;
  FakeScrolled* client = nullptr;
  CSkinScrollWnd* frame = nullptr;
  CSkinScrollBar* bar = nullptr;
};

TEST_F(ScrollFrameTest, FrameTakesTheWindowsPlaceWithTheBarBesideIt) {
  EXPECT_EQ(frame->geometry(), QRect(10, 10, 100, 300));
  // The 100-pixel width is split into 87 for the window, now reparented into Limit(), and 13 for
  // the bar at x = 87.
  EXPECT_EQ(frame->Limit()->geometry(), QRect(0, 0, 87, 300));
  EXPECT_EQ(client->parentWidget(), frame->Limit());
  EXPECT_EQ(client->geometry(), QRect(0, 0, 87, 300));
  EXPECT_EQ(bar->geometry(), QRect(87, 0, 13, 300));
  EXPECT_TRUE(bar->isVisible());
  EXPECT_FALSE(frame->HorizontalBar()->isVisible());
  EXPECT_EQ(frame->CornerState(), CSkinScrollWnd::Corner::kNone);
}

TEST_F(ScrollFrameTest, FrameLivesAsLongAsTheWrappedWindow) {
  QPointer<CSkinScrollWnd> watched = frame;
  // Deleting the wrapped window schedules the frame's deletion, which the flush of posted events
  // carries out.
  delete client;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watched.isNull());
}

TEST(SkinScrollWnd, RefusesAWindowWithoutScrollState) {
  QWidget parent;
  auto* plain = new QWidget(&parent);
  CSkinScrollWnd frame(&parent);
  // A plain QWidget is not a CSkinScrollClient, so SkinWindow refuses it and it keeps its parent.
  EXPECT_FALSE(frame.SkinWindow(plain, Strip()));
  EXPECT_EQ(plain->parentWidget(), &parent);
}

TEST_F(ScrollFrameTest, BarFollowsTheWindowWhenItRepaints) {
  client->state.position = 450;
  // The bar picks up the window's state when the window repaints, without a SyncBars call.
  client->repaint();
  EXPECT_EQ(bar->GetScrollInfo().position, 450);

  client->state = {0, 50, 100, 0, -1};  // everything visible
  client->repaint();
  // When everything is visible, the bar is disabled and draws no thumb.
  EXPECT_FALSE(bar->isEnabled());
  EXPECT_EQ(bar->Geometry().thumb, 0);
}

TEST_F(ScrollFrameTest, DrawsArrowsTrackAndThumbFromTheStrip) {
  SetClientPosition(0);  // thumb 13..40
  QImage image = Render(bar);
  // y = 5 is the first arrow, 20 the thumb, 100 the track and 295 the second arrow, each in its
  // normal state.
  EXPECT_EQ(At(image, 6, 5), CellColour(0, 0));
  EXPECT_EQ(At(image, 6, 20), CellColour(2, 0));
  EXPECT_EQ(At(image, 6, 100), CellColour(3, 0));
  EXPECT_EQ(At(image, 6, 295), CellColour(1, 0));

  // A move without a button hovers the second arrow; pressing it switches the arrow to the pressed
  // row.
  testing::SendMove(bar, QPoint(6, 295));
  EXPECT_EQ(At(Render(bar), 6, 295), CellColour(1, 1));  // hover
  Press(295);
  EXPECT_EQ(At(Render(bar), 6, 295), CellColour(1, 2));  // pressed
  Release(295);
}

TEST_F(ScrollFrameTest, HoldingAnArrowStepsOnceThenRepeatsUntilTheEnd) {
  SetClientPosition(880);  // last position 900
  // The press steps once at once, from 880 to 890.
  Press(295);
  ASSERT_EQ(client->requests.size(), 1);  // one step at once
  EXPECT_EQ(client->requests[0].first, kScrollLineDown);
  EXPECT_EQ(bar->TimerInterval(), CSkinScrollBar::kRepeatDelayMs);

  bar->OnTimer();  // 500 ms: the repeat starts
  EXPECT_EQ(bar->TimerInterval(), CSkinScrollBar::kRepeatIntervalMs);
  EXPECT_EQ(client->requests.size(), 1);
  // This tick steps from 890 to the last position, 900.
  bar->OnTimer();
  EXPECT_EQ(client->requests.size(), 2);
  EXPECT_EQ(bar->GetScrollInfo().position, 900);
  bar->OnTimer();  // at the end: the timer stops
  EXPECT_EQ(client->requests.size(), 2);
  EXPECT_EQ(bar->TimerInterval(), 0);
  Release(295);
  EXPECT_EQ(bar->TimerInterval(), 0);
  EXPECT_EQ(bar->PressedPart(), ScrollPart::kNone);
}

TEST_F(ScrollFrameTest, HoldingTheTrackPagesUntilTheThumbReachesThePointer) {
  SetClientPosition(0);
  Press(200);
  EXPECT_EQ(client->requests.size(), 1);
  // At most 20 ticks are run. The paging must stop by itself once the thumb is under y = 200,
  // short of the last position.
  for (int tick = 0; tick < 20 && bar->TimerInterval() != 0; ++tick) bar->OnTimer();
  EXPECT_EQ(bar->TimerInterval(), 0);
  EXPECT_EQ(bar->HitTest(QPoint(6, 200)), ScrollPart::kThumb);
  EXPECT_LT(bar->GetScrollInfo().position, 900);
  for (const auto& request : client->requests) EXPECT_EQ(request.first, kScrollPageDown);
  Release(200);
}

TEST_F(ScrollFrameTest, ReleasingOrMovingOffTheArrowStopsTheRepeat) {
  SetClientPosition(500);
  Press(5);
  bar->OnTimer();
  QTest::mouseMove(bar, QPoint(6, 150));  // off the arrow: ticks do nothing
  bar->OnTimer();
  EXPECT_EQ(client->requests.size(), 1);
  // While the pointer is off it, the held arrow is drawn in its normal state.
  EXPECT_EQ(At(Render(bar), 6, 5), CellColour(0, 0));
  // Back on the arrow, the next tick steps again.
  QTest::mouseMove(bar, QPoint(6, 5));
  bar->OnTimer();
  EXPECT_EQ(client->requests.size(), 2);
  Release(5);
  EXPECT_EQ(bar->TimerInterval(), 0);
}

TEST_F(ScrollFrameTest, DraggingTheThumbPastTheEndStopsAtRangeMinusPagePlusOne) {
  SetClientPosition(0);
  // y = 20 lies inside the thumb (13..39), so the press starts a drag.
  Press(20);
  EXPECT_TRUE(bar->IsDragging());
  QTest::mouseMove(bar, QPoint(6, 1000));
  // Far past the end, the drag position stops at the last position, 900, and each move is sent as
  // kScrollThumbTrack.
  EXPECT_EQ(bar->GetScrollInfo().drag_position, 900);
  ASSERT_FALSE(client->requests.isEmpty());
  EXPECT_EQ(client->requests.last(), std::make_pair(int(kScrollThumbTrack), 900));
  // At 900 the thumb spans 260..286, so y = 280 shows the pressed thumb cell.
  EXPECT_EQ(At(Render(bar), 6, 280), CellColour(2, 2));  // the pressed thumb at the end

  QTest::mouseMove(bar, QPoint(6, -500));
  // Above the top, the drag position stops at 0.
  EXPECT_EQ(bar->GetScrollInfo().drag_position, 0);
  QTest::mouseMove(bar, QPoint(6, 2000));
  Release(2000);
  // Only the release sends kScrollThumbPosition, after which the drag position returns to -1.
  EXPECT_EQ(client->requests.last(), std::make_pair(int(kScrollThumbPosition), 900));
  EXPECT_EQ(client->state.position, 900);
  EXPECT_EQ(bar->GetScrollInfo().position, 900);
  EXPECT_EQ(bar->GetScrollInfo().drag_position, -1);
  EXPECT_FALSE(bar->IsDragging());
}

TEST_F(ScrollFrameTest, ThumbDragFollowsThePointerProportionally) {
  SetClientPosition(0);  // movable = 274 - 27 = 247 pixels for 900 positions
  Press(20);
  QTest::mouseMove(bar, QPoint(6, 20 + 100));
  // The thumb can move 247 pixels for positions 0..900, so 100 pixels give 100 * 900 / 247 = 364.
  EXPECT_EQ(bar->GetScrollInfo().drag_position, 100 * 900 / 247);
  Release(120);
}

}  // namespace
}  // namespace qm
