// The settings column's accordion: where headers and pages lie as sections open and close, the
// scroll range and requests, the wheel, and the clear-selection notice.
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "catalogue/text_catalogue.h"
#include "pages/settings_column.h"
#include "pages/dpi_setting_page.h"
#include "pages/settings_page.h"
#include "skin/bitmap_button.h"
#include "skin/marker_slider.h"
#include "skin/skin_image.h"
#include "skin/skin_scroll_wnd.h"
#include "tests/pages/page_skins.h"
#include "tests/support/fake_profile_editor.h"

namespace qm {
namespace {

using namespace test;

constexpr int kWidth = 247;  // the column inside its frame: 260 less one bar
// The visible height of the column, in pixels.
constexpr int kVisible = 561;
// Page heights in section order; both mouse-speed-style dial pages share kDialHeight.
constexpr std::array<int, 7> kPageHeights{kDpiHeight,  kLightingHeight, kRateHeight, kDialHeight,
                                          kDialHeight, kWheelHeight,    kSnapHeight};

class SettingsColumnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WritePageSkins(folder_);
    BuildCatalogue("EN");
    ResetSettings(record_);
    // The geometry is set before CreateContents, so the contents are built at the final width and
    // height.
    column_ = new SettingsColumn(&host_, editor_, "EN");
    column_->setGeometry(0, 0, kWidth, kVisible);
    column_->CreateContents();
    host_.resize(kWidth, kVisible);
    host_.show();
  }

  // Where each header's top lies with the sections in `open` expanded.
  static std::array<int, 7> ExpectedTops(std::initializer_list<int> open) {
    // Walks the sections from y = 2, adding a 20-pixel header, the page height if the section is
    // open, and a 5-pixel gap. With all sections collapsed the tops are 2, 27, 52 and so on up to
    // 152.
    std::array<int, 7> tops{};
    int top = 2;
    for (int k = 0; k < 7; ++k) {
      tops[size_t(k)] = top;
      const bool expanded = std::find(open.begin(), open.end(), k) != open.end();
      top += 20 + (expanded ? kPageHeights[size_t(k)] : 0) + 5;
    }
    return tops;
  }
  void ExpectHeaders(const std::array<int, 7>& tops) {
    for (int k = 0; k < 7; ++k) {
      // HeaderRect is in content coordinates, while the header widget's geometry is shifted up by
      // the current scroll position.
      EXPECT_EQ(column_->HeaderRect(k), QRect(0, tops[size_t(k)], 242, 20)) << "header " << k;
      EXPECT_EQ(column_->Header(k)->geometry(),
                QRect(0, tops[size_t(k)] - column_->Scroll().Position(), 242, 20)) << "header " << k;
    }
  }
  void Wheel(int delta) {
    const QPointF at(120, 300);
    // A vertical angle delta of 120 is one whole wheel notch; negative values scroll down.
    QWheelEvent wheel(at, column_->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(column_, &wheel);
    // Records whether the column consumed the event; an unaccepted wheel event goes on to the
    // parent.
    last_wheel_accepted_ = wheel.isAccepted();
  }

  ProgramFixture folder_;
  FakeProfileEditor editor_;
  ProfileSettings& record_ = editor_.record;
  QWidget host_;
  SettingsColumn* column_ = nullptr;
  bool last_wheel_accepted_ = false;
};

TEST_F(SettingsColumnTest, StartsCollapsedWithHeadersFivePixelsApartAndNoPagesBuilt) {
  ExpectHeaders(ExpectedTops({}));
  for (int k = 0; k < 7; ++k) {
    EXPECT_FALSE(column_->IsExpanded(k));
    EXPECT_EQ(column_->Page(k), nullptr) << "page " << k << " built before it was opened";
  }
  EXPECT_EQ(column_->Header(1)->Caption(), "Lighting");
  // 563 is the visible 561 plus 2, which is why even a collapsed column can scroll by 2 pixels.
  EXPECT_EQ(column_->Scroll().Content(), 563);
  EXPECT_EQ(column_->Scroll().LastPosition(), 2);
}

TEST_F(SettingsColumnTest, AnOpenPagePushesTheSectionsBelowItDown) {
  column_->Toggle(SettingsColumn::kDpiSection);
  ASSERT_NE(column_->Page(0), nullptr);
  EXPECT_TRUE(column_->Page(0)->isVisible());
  // The DPI page starts at 22, just under its header, which runs from 2 to 21.
  EXPECT_EQ(column_->Page(0)->geometry(), QRect(0, 22, 242, kDpiHeight));
  // "Lighting" starts 5 pixels under the DPI page.
  EXPECT_EQ(column_->HeaderRect(1).top(), 22 + kDpiHeight + 5);
  ExpectHeaders(ExpectedTops({0}));

  // Any combination may be open; each page hangs under its own header.
  column_->Toggle(SettingsColumn::kScrollSpeedSection);
  column_->Toggle(SettingsColumn::kLightingSection);
  ExpectHeaders(ExpectedTops({0, 1, 5}));
  for (int k : {0, 1, 5}) {
    EXPECT_EQ(column_->Page(k)->geometry().top(), column_->HeaderRect(k).bottom() + 1) << k;
  }

  // Closing puts the headers back to 5 pixels apart and hides the pages.
  column_->Toggle(SettingsColumn::kDpiSection);
  ExpectHeaders(ExpectedTops({1, 5}));
  EXPECT_FALSE(column_->Page(0)->isVisible());
  column_->CollapseAll();
  ExpectHeaders(ExpectedTops({}));
  for (int k = 0; k < 7; ++k) EXPECT_FALSE(column_->IsExpanded(k));
}

TEST_F(SettingsColumnTest, ContentHeightIsAtLeast563AndReachesEveryOpenPage) {
  column_->Toggle(SettingsColumn::kDpiSection);
  column_->Toggle(SettingsColumn::kDpiSection);
  EXPECT_EQ(column_->Scroll().Content(), 563);
  EXPECT_EQ(column_->Scroll().LastPosition(), 2);  // a small scroll even when all fits

  // Three pages whose running total falls short of where the last header ends.
  for (int k : {0, 2, 3}) column_->Toggle(k);
  // The content must reach at least the bottom of the last header, even when the open pages alone
  // would total less.
  EXPECT_GE(column_->Scroll().Content(), column_->HeaderRect(6).bottom() + 1);

  for (int k : {1, 4, 5, 6}) column_->Toggle(k);
  // Thumb-tracking to a huge value clamps at the last position, where the final page must fit
  // entirely inside the 561 visible pixels.
  column_->OnScrollRequest(Qt::Vertical, kScrollThumbTrack, 100000);
  const QRect last = column_->Page(6)->geometry();
  EXPECT_GE(last.top(), 0);
  EXPECT_LE(last.bottom(), kVisible - 1) << "the last page cannot be scrolled fully into view";
}

TEST_F(SettingsColumnTest, AMissingPageBackgroundGivesAnEmptyPage) {
  folder_.RemoveSkin("Lighting/BK_Lighting.png");
  column_->Toggle(SettingsColumn::kLightingSection);
  EXPECT_TRUE(column_->IsExpanded(1));
  // Without its background the lighting page is 0 by 0, so header 2 sits only the usual 5-pixel
  // gap below header 1.
  EXPECT_EQ(column_->Page(1)->size(), QSize(0, 0));
  EXPECT_EQ(column_->HeaderRect(2).top(), column_->HeaderRect(1).bottom() + 1 + 5);
  column_->Toggle(SettingsColumn::kLightingSection);
  ExpectHeaders(ExpectedTops({}));
}

TEST_F(SettingsColumnTest, ScrollRequestsMoveTheSectionsOverAFixedBackground) {
  for (int k = 0; k < 7; ++k) column_->Toggle(k);
  const QImage before = Render(column_);
  // Right of the headers only the background shows.
  EXPECT_EQ(PixelAt(before, {244, 100}), kColumnBack);

  column_->OnScrollRequest(Qt::Vertical, kScrollLineDown, 0);
  // One line down moves the view by 60 pixels.
  EXPECT_EQ(column_->Scroll().Position(), 60);
  ExpectHeaders(ExpectedTops({0, 1, 2, 3, 4, 5, 6}));
  column_->OnScrollRequest(Qt::Vertical, kScrollPageDown, 0);
  // Page down moves by the visible height but stops at the last scroll position.
  EXPECT_EQ(column_->Scroll().Position(), std::min(60 + kVisible, column_->Scroll().LastPosition()));
  column_->OnScrollRequest(Qt::Vertical, kScrollThumbPosition, 10);
  EXPECT_EQ(column_->Scroll().Position(), 10);
  // Pages move with the scroll: page 0's top, 22 in content coordinates, is drawn at 12.
  EXPECT_EQ(column_->Page(0)->geometry().top(), 22 - 10);
  const QImage after = Render(column_);
  // The pixel right of the headers is unchanged after scrolling, so the background stays fixed
  // while the sections move over it.
  EXPECT_EQ(PixelAt(after, {244, 100}), kColumnBack);
  EXPECT_EQ(PixelAt(after, {100, 22 - 10 + 200}), kDpiBack);

  const SkinScrollInfo state = column_->ScrollState(Qt::Vertical);
  // The reported maximum is the content height less one and the page size is the visible height,
  // so the highest position is content minus 561.
  EXPECT_EQ(state.maximum, column_->Scroll().Content() - 1);
  EXPECT_EQ(state.page, kVisible);
  EXPECT_EQ(state.position, 10);
}

TEST_F(SettingsColumnTest, WheelNotchesScrollByTheDesktopsLines) {
  for (int k = 0; k < 7; ++k) column_->Toggle(k);
  // Each desktop line is worth 20 pixels: 3 lines give 60 and 9 give 180.
  struct Case { int lines; int pixels; } cases[] = {{3, 60}, {9, 180}};
  for (const Case& c : cases) {
    column_->SetWheelLinesSource([lines = c.lines] { return lines; });
    column_->OnScrollRequest(Qt::Vertical, kScrollThumbPosition, 0);
    Wheel(-120);
    EXPECT_TRUE(last_wheel_accepted_);
    EXPECT_EQ(column_->Scroll().Position(), c.pixels) << c.lines << " lines";
    Wheel(120);
    EXPECT_EQ(column_->Scroll().Position(), 0) << c.lines << " lines";
  }
  // One screen per notch scrolls by the visible height.
  column_->setGeometry(0, 0, kWidth, 300);
  // In page mode one notch scrolls by the column's current height, which is 300 after the resize
  // above.
  column_->SetWheelLinesSource([] { return kWheelPageMode; });
  Wheel(-120);
  EXPECT_EQ(column_->Scroll().Position(), 300);
}

TEST_F(SettingsColumnTest, SmallWheelDeltasScrollProportionally) {
  // A touchpad or high-resolution wheel sends a fraction of a notch at a time: each one moves
  // the view a little, and eight of 15 move it as far as one notch.
  for (int k = 0; k < 7; ++k) column_->Toggle(k);
  column_->SetWheelLinesSource([] { return 3; });
  int previous = 0;
  for (int i = 0; i < 8; ++i) {
    // -15 is an eighth of a notch; eight of them add up to one 3-line notch, or 60 pixels.
    Wheel(-15);
    EXPECT_GT(column_->Scroll().Position(), previous) << "delta " << i << " did nothing";
    previous = column_->Scroll().Position();
  }
  EXPECT_EQ(column_->Scroll().Position(), 60);
}

TEST_F(SettingsColumnTest, WheelGoesToTheParentWhenNothingScrolls) {
  // At 600 pixels high the collapsed content of 563 fits completely, so the wheel has nothing to
  // scroll and is left for the parent.
  column_->setGeometry(0, 0, kWidth, 600);
  Wheel(-120);
  EXPECT_FALSE(last_wheel_accepted_);
  EXPECT_EQ(column_->Scroll().Position(), 0);
}

TEST_F(SettingsColumnTest, HeaderAndEmptySurfaceClicksAskToClearTheSelection) {
  QSignalSpy clear(column_, &SettingsColumn::clearSelectionRequested);
  QTest::mouseClick(column_->Header(0), Qt::LeftButton, {}, QPoint(50, 10));
  EXPECT_TRUE(column_->IsExpanded(0));
  EXPECT_EQ(clear.count(), 1);
  // x = 244 lies to the right of the 242-pixel-wide headers, on the bare column.
  QTest::mouseClick(column_, Qt::LeftButton, {}, QPoint(244, 400));  // beside the sections
  EXPECT_EQ(clear.count(), 2);
  // Clicks inside a page belong to the page and do not ask to clear the selection.
  QTest::mouseClick(column_->Page(0), Qt::LeftButton, {}, QPoint(200, 230));  // inside a page
  EXPECT_EQ(clear.count(), 2);
}

TEST_F(SettingsColumnTest, RefreshAllReachesBuiltPagesAndLaterPagesReadTheRecord) {
  column_->Toggle(SettingsColumn::kDpiSection);
  auto* dpi = static_cast<DpiSettingPage*>(column_->Page(0));
  record_.StageDpi[0] = 100;
  record_.LightMode = 1;
  record_.LightParam1 = 5;
  // RefreshAll updates the DPI page, which is already built; the lighting page is built only
  // afterwards and must show the edited record as it is built.
  column_->RefreshAll();
  EXPECT_EQ(dpi->Slider(0)->GetPos(), 100);
  column_->Toggle(SettingsColumn::kLightingSection);
  const QImage shot = Render(column_->Page(1));
  EXPECT_EQ(PixelAt(shot, {12, 22}), kEnabledMark);
}

TEST_F(SettingsColumnTest, TheFrameShowsTheColumnsScrollStateAndForwardsTheBarsRequests) {
  auto* frame = new CSkinScrollWnd(&host_);
  column_->setGeometry(0, 0, 260, kVisible);
  // Once the frame adopts the column, a scroll bar takes space from it: 260 becomes 247.
  ASSERT_TRUE(frame->SkinWindow(column_, ScrollBarStripBitmap()));
  frame->show();
  EXPECT_EQ(column_->width(), kWidth);
  for (int k = 0; k < 7; ++k) column_->Toggle(k);
  CSkinScrollBar* bar = frame->VerticalBar();
  EXPECT_EQ(bar->GetScrollInfo().maximum, column_->Scroll().Content() - 1);
  EXPECT_EQ(bar->GetScrollInfo().page, kVisible);
  emit bar->scrollRequest(kScrollLineDown, 0);
  EXPECT_EQ(column_->Scroll().Position(), 60);
  EXPECT_EQ(bar->GetScrollInfo().position, 60);
  column_->SetWheelLinesSource([] { return 3; });
  Wheel(-120);
  // One notch of 3 lines, 60 pixels, on top of the 60 from the line-down request gives 120.
  EXPECT_EQ(bar->GetScrollInfo().position, 120);
  column_->CollapseAll();
  EXPECT_EQ(bar->GetScrollInfo().position, column_->Scroll().Position());
  // Collapsing shrinks the content back to 563, so the position clamps to 2 and the bar follows
  // it.
  EXPECT_EQ(column_->Scroll().Position(), 2);
}

}  // namespace
}  // namespace qm
