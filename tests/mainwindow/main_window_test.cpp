// The main window on the offscreen platform: start-up state, row lists and hot spots, panels,
// sliders, the paint order, the keys a skinned window swallows, and the bottom lines that name
// the profile and mark unapplied edits.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "mainwindow/main_window_layout.h"
#include "mainwindow/main_window.h"
#include "skin/bitmap_button.h"
#include "skin/marker_slider.h"
#include "skin/skin_image.h"
#include "catalogue/text_catalogue.h"
#include "tests/mainwindow/program_fixture.h"
#include "tests/support/fake_profile_editor.h"

namespace qm {
namespace {

using namespace mainlayout;
using test::ProgramFixture;
using Control = MainWindow::Control;

class MainWindowTest : public ::testing::Test {
 protected:
  // The window gets editor_ in its initialiser, but its contents are built only here. The
  // catalogue is built first so the control captions can come from it. Each row's stored label is
  // put into the editor before the refresh, so a row shows it: row 5 shows "Label 6".
  MainWindowTest() : window_(editor_) {
    BuildCatalogue("EN");
    for (int row = 0; row < kButtonCount; ++row) labels_[size_t(row)] = ProgramFixture::StoredLabel(row);
    window_.CreateContents("EN");
    window_.RefreshAssignmentLabels();
  }

  // Returns the visible rows in row order, not list order. The tests compare them with sorted
  // vectors and use LabelRect for positions.
  std::vector<int> VisibleLabelRows() const {
    std::vector<int> rows;
    for (int row = 0; row < kButtonCount; ++row) {
      if (!window_.RowLabel(row)->isHidden()) rows.push_back(row);
    }
    return rows;
  }

  // Where the label of `row` sits, in the order of its list.
  QRect LabelRect(int row) const { return window_.RowLabel(row)->geometry(); }

  // Declared first, so it is constructed before the editor and window and destroyed after them.
  ProgramFixture fixture_;
  test::FakeProfileEditor editor_;
  // These alias the editor's own record and labels. A test that reads or changes them sees exactly
  // what the window reads through the editor.
  ProfileSettings& record_ = editor_.record;
  ButtonLabels& labels_ = editor_.labels;
  // Declared after editor_, which its constructor receives, so the editor already exists when the
  // window is built.
  MainWindow window_;
};

// The colour the mouse view should show at (x, y) when the hot spots are drawn in `order`
// (number, selected) over the background.
QRgb ExpectedSpotPixel(int x, int y, const std::vector<std::pair<int, bool>>& order) {
  // Starts from the background colour. Each later spot that covers the pixel overwrites it, so the
  // last spot in `order` wins, as in the real paint.
  QRgb color = 0xFF101010;
  for (auto [number, selected] : order) {
    // Numbers 1 to 7 index the top list and 8 to 12 the side list. For example, number 10 reads
    // kSideList[2].
    const RowSpot& spot = number <= 7 ? kTopList[size_t(number - 1)] : kSideList[size_t(number - 8)];
    // A spot is a square of the fixture's size from its hot_spot corner. The right and bottom
    // edges are excluded.
    const int size = ProgramFixture::HotSpotSize(number);
    if (x >= spot.hot_spot.x() && x < spot.hot_spot.x() + size && y >= spot.hot_spot.y() &&
        y < spot.hot_spot.y() + size) {
      color = ProgramFixture::HotSpotColor(number, selected);
    }
  }
  return color;
}

// Compares the middle of the window with the hot spots drawn in `order`, on a grid.
void ExpectSpotsDrawn(const MainWindow& window,
                      const std::vector<std::pair<int, bool>>& order) {
  const QImage canvas = window.ComposeCanvas();
  int mismatches = 0;
  // Samples every third pixel from the mouse view's top-left, down to y 600 and across to the
  // canvas edge. It stops after five mismatches so one wrong picture gives a short report.
  for (int y = kMouseViewArea.top; y < 600 && mismatches < 5; y += 3) {
    for (int x = kMouseViewArea.left; x < canvas.width() && mismatches < 5; x += 3) {
      const QRgb want = ExpectedSpotPixel(x, y, order);
      // Forcing full alpha compares colour only, since every expected value is already opaque.
      const QRgb got = canvas.pixel(x, y) | 0xFF000000;
      if (got != want) {
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << got << ", want " << want;
        ++mismatches;
      }
    }
  }
}

TEST_F(MainWindowTest, StartsInTheTopViewWithNothingSelectedAndBothPanelsClosed) {
  // This is the size with main.png present; the fallback test covers its absence.
  EXPECT_EQ(window_.size(), QSize(1000, 640));
  EXPECT_EQ(window_.CurrentView(), MainWindow::kTopView);
  EXPECT_TRUE(window_.ControlButton(Control::kTopView)->IsLatched());
  EXPECT_FALSE(window_.ControlButton(Control::kSideView)->IsLatched());
  EXPECT_EQ(window_.SelectedButton(), -1);
  // Panel state is reported as an int: 1 is collapsed, 0 is open.
  EXPECT_EQ(window_.AssignPanelCollapsed(), 1);
  EXPECT_EQ(window_.AxisPanelCollapsed(), 1);
  EXPECT_TRUE(VisibleLabelRows().empty());
  EXPECT_TRUE(window_.XSlider()->isHidden());
  EXPECT_TRUE(window_.YSlider()->isHidden());
  // With both panels closed, the headers sit at their unshifted layout rectangles.
  EXPECT_EQ(window_.ControlButton(Control::kMacroHeader)->geometry(), kMacroHeader.ToQRect());
  EXPECT_EQ(window_.ControlButton(Control::kAxisHeader)->geometry(), kAxisHeader.ToQRect());
  // All seven top-view hot spots in their idle look, F-1 F-2 F-3 F-7 F-6 F-5 F-4.
  ExpectSpotsDrawn(window_, {{1, false}, {2, false}, {3, false}, {7, false}, {6, false},
                             {5, false}, {4, false}});
  // Captions from the catalogue.
  EXPECT_EQ(window_.ControlButton(Control::kApply)->Caption(), "Apply");
  EXPECT_EQ(window_.ControlButton(Control::kProfileList)->Caption(), "Config");
  EXPECT_EQ(window_.ControlButton(Control::kAssignHeader)->Caption(), "Button Assignment");
}

TEST_F(MainWindowTest, ButtonsSitAtTheirRectangles) {
  const std::pair<Control, SkinRect> table[] = {
      {Control::kReset, kResetButton},       {Control::kCancel, kCancelButton},
      {Control::kApply, kApplyButton},       {Control::kClose, kCloseButton},
      {Control::kMinimise, kMinimiseButton}, {Control::kHelp, kHelpButton},
      {Control::kProfileList, kProfileListButton}, {Control::kTopView, kTopViewButton},
      {Control::kSideView, kSideViewButton}, {Control::kAssignHeader, kAssignPanelHeader},
  };
  for (const auto& [control, rect] : table) {
    EXPECT_EQ(window_.ControlButton(control)->geometry(), rect.ToQRect()) << int(control);
  }
  // Spells out the cancel rectangle as numbers, which also pins the layout constant, not only the
  // window's use of it.
  EXPECT_EQ(window_.ControlButton(Control::kCancel)->geometry(), QRect(860, 604, 57, 30));
}

TEST_F(MainWindowTest, OpeningTheAssignmentPanelListsTheTopRowsAndMovesTheHeaders) {
  QTest::mouseClick(window_.ControlButton(Control::kAssignHeader), Qt::LeftButton);
  EXPECT_EQ(window_.AssignPanelCollapsed(), 0);
  EXPECT_EQ(window_.AssignPanelHeight(), test::kFixturePanelHeight);
  // List position to row: positions 0 to 6 hold rows 0, 1, 2, 5, 6, 4, 3.
  const int expected_rows[] = {0, 1, 2, 5, 6, 4, 3};
  for (int p = 0; p < 7; ++p) {
    // Each label is 130 by 16 at x 120, twenty pixels below the one before. Position 3 (row 5)
    // starts at y 214.
    EXPECT_EQ(LabelRect(expected_rows[p]), QRect(120, 154 + 20 * p, 130, 16)) << p;
  }
  EXPECT_EQ(VisibleLabelRows(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(window_.RowLabel(5)->Caption(), "Label 6");
  // Opening the panel moves both lower headers down by its height.
  EXPECT_EQ(window_.ControlButton(Control::kMacroHeader)->geometry(),
            kMacroHeader.Shifted(test::kFixturePanelHeight).ToQRect());
  EXPECT_EQ(window_.ControlButton(Control::kAxisHeader)->geometry(),
            kAxisHeader.Shifted(test::kFixturePanelHeight).ToQRect());

  // Closing puts the headers back and hides every label.
  QTest::mouseClick(window_.ControlButton(Control::kAssignHeader), Qt::LeftButton);
  EXPECT_TRUE(VisibleLabelRows().empty());
  EXPECT_EQ(window_.ControlButton(Control::kAxisHeader)->geometry(), kAxisHeader.ToQRect());
}

TEST_F(MainWindowTest, SideViewListsRowsEightToTwelveAndClearsTheHighlight) {
  window_.SetAssignPanelCollapsed(0);
  // A row is selected before switching, so the test can see that the switch clears it.
  window_.SelectRow(2);
  QTest::mouseClick(window_.ControlButton(Control::kSideView), Qt::LeftButton);
  EXPECT_EQ(window_.CurrentView(), MainWindow::kSideView);
  EXPECT_EQ(window_.RowListModeValue(), MainWindow::kSideRows);
  EXPECT_TRUE(window_.ControlButton(Control::kSideView)->IsLatched());
  EXPECT_FALSE(window_.ControlButton(Control::kTopView)->IsLatched());
  EXPECT_EQ(window_.SelectedButton(), -1);
  EXPECT_FALSE(window_.RowLabel(2)->IsLatched());
  EXPECT_EQ(VisibleLabelRows(), (std::vector<int>{7, 8, 9, 10, 11}));
  // The side list runs from row 11 down to row 7.
  const int expected_rows[] = {11, 10, 9, 8, 7};
  for (int p = 0; p < 5; ++p) EXPECT_EQ(LabelRect(expected_rows[p]).top(), 154 + 20 * p);
  // The side view draws only spots 8 to 12, all idle after the switch.
  ExpectSpotsDrawn(window_, {{8, false}, {9, false}, {10, false}, {11, false}, {12, false}});
}

TEST_F(MainWindowTest, ClickingALabelSelectsItsRowAndHighlightsItsHotSpotUnderTheOthers) {
  window_.SetAssignPanelCollapsed(0);
  QSignalSpy menus(&window_, &MainWindow::assignmentMenuRequested);
  // Position 3 covers y 214 to 229, and that position holds row 5.
  QWidget* label = window_.childAt(125, 220);  // the fourth position of the top list
  ASSERT_NE(label, nullptr);
  QTest::mouseClick(label, Qt::LeftButton);
  EXPECT_EQ(window_.SelectedButton(), 5);
  EXPECT_TRUE(window_.RowLabel(5)->IsLatched());
  ASSERT_EQ(menus.count(), 1);
  // The menu request carries the selected row's index.
  EXPECT_EQ(menus[0][0].toInt(), 5);
  // F-4 highlighted first, then every other idle image in the paint order.
  ExpectSpotsDrawn(window_, {{4, true}, {1, false}, {2, false}, {3, false}, {7, false},
                             {6, false}, {5, false}});

  // The same label again: still latched, the menu opens again.
  QTest::mouseClick(label, Qt::LeftButton);
  EXPECT_TRUE(window_.RowLabel(5)->IsLatched());
  EXPECT_EQ(menus.count(), 2);

  // Another label takes the latch.
  QTest::mouseClick(window_.childAt(125, 160), Qt::LeftButton);
  // y 160 falls in position 0, which holds row 0.
  EXPECT_EQ(window_.SelectedButton(), 0);
  EXPECT_FALSE(window_.RowLabel(5)->IsLatched());
  EXPECT_TRUE(window_.RowLabel(0)->IsLatched());
}

TEST_F(MainWindowTest, SideListLabelsMapToTheirHotSpots) {
  window_.SetAssignPanelCollapsed(0);
  window_.SwitchView(MainWindow::kSideView);
  // Position 2 covers y 194 to 209, and in the side list it holds row 9.
  QTest::mouseClick(window_.childAt(125, 200), Qt::LeftButton);  // third position: "Button 10"
  EXPECT_EQ(window_.SelectedButton(), 9);
  // Row 9's spot is number 10, drawn first with the idle ones over it.
  ExpectSpotsDrawn(window_, {{10, true}, {8, false}, {9, false}, {11, false}, {12, false}});
}

TEST_F(MainWindowTest, PanelHeadersAndTheBackgroundClearTheSelection) {
  window_.SetAssignPanelCollapsed(0);
  window_.SelectRow(1);
  // One click on the axis header clears the selection and opens the axis panel.
  QTest::mouseClick(window_.ControlButton(Control::kAxisHeader), Qt::LeftButton);
  EXPECT_EQ(window_.SelectedButton(), -1);
  EXPECT_EQ(window_.AxisPanelCollapsed(), 0);

  window_.SelectRow(1);
  // A separate press and release on an empty part of the background clears the selection and
  // unlatches the label.
  QTest::mousePress(&window_, Qt::LeftButton, {}, QPoint(600, 500));
  QTest::mouseRelease(&window_, Qt::LeftButton, {}, QPoint(600, 500));
  EXPECT_EQ(window_.SelectedButton(), -1);
  EXPECT_FALSE(window_.RowLabel(1)->IsLatched());

  window_.SelectRow(1);
  // The macro header clears the selection too, besides emitting its signal once.
  QSignalSpy macro(&window_, &MainWindow::macroManagerClicked);
  QTest::mouseClick(window_.ControlButton(Control::kMacroHeader), Qt::LeftButton);
  EXPECT_EQ(window_.SelectedButton(), -1);
  EXPECT_EQ(macro.count(), 1);
}

TEST_F(MainWindowTest, DraggingASliderNeitherMovesTheWindowNorClearsTheSelection) {
  window_.SetAssignPanelCollapsed(0);
  window_.SetAxisPanelCollapsed(0);
  window_.SelectRow(4);
  // The window is moved to a known place so that any drag of the window itself would show.
  window_.move(100, 100);
  const QPoint before = window_.pos();
  CDMarker* slider = window_.XSlider();
  QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(5, 4));
  // A move with the left button held, sent straight to the slider. The window must treat neither
  // it as a window drag nor the release as a background click.
  QMouseEvent move(QEvent::MouseMove, QPointF(150, 4), slider->mapToGlobal(QPointF(150, 4)),
                   Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(slider, &move);
  QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(150, 4));
  EXPECT_EQ(window_.pos(), before);
  EXPECT_EQ(window_.SelectedButton(), 4);
}

TEST_F(MainWindowTest, SlidersFollowTheAxisHeader) {
  QTest::mouseClick(window_.ControlButton(Control::kAxisHeader), Qt::LeftButton);
  EXPECT_FALSE(window_.XSlider()->isHidden());
  EXPECT_FALSE(window_.YSlider()->isHidden());
  // The sliders sit 60 pixels apart, each 208 by 9, once the axis panel opens with the assignment
  // panel closed.
  EXPECT_EQ(window_.XSlider()->geometry(), QRect(37, 235, 208, 9));
  EXPECT_EQ(window_.YSlider()->geometry(), QRect(37, 295, 208, 9));
  // Positions run from 1 to 11.
  EXPECT_EQ(window_.XSlider()->Minimum(), 1);
  EXPECT_EQ(window_.XSlider()->Maximum(), 11);
  EXPECT_EQ(window_.XSlider()->ControlId(), 2025);
  EXPECT_EQ(window_.YSlider()->ControlId(), 2026);

  window_.SetAssignPanelCollapsed(0);
  // Both sliders move down by the assignment panel's height, as the headers do.
  EXPECT_EQ(window_.XSlider()->pos(), QPoint(37, 235 + test::kFixturePanelHeight));
  EXPECT_EQ(window_.YSlider()->pos(), QPoint(37, 295 + test::kFixturePanelHeight));

  // Closing the assignment panel moves them back without changing their visibility.
  window_.SetAxisPanelCollapsed(1);
  // The axis panel is collapsed first. Closing the assignment panel afterwards must leave the
  // hidden sliders hidden while moving them back.
  window_.SetAssignPanelCollapsed(1);
  EXPECT_EQ(window_.XSlider()->pos(), QPoint(37, 235));
  EXPECT_TRUE(window_.XSlider()->isHidden());
}

TEST_F(MainWindowTest, ASliderReleaseIsStoredInTheRecordThroughAnEdit) {
  window_.SetAxisPanelCollapsed(0);
  // x' - left = 104 of 208: 1 + 10 * 104 / 208 = 6.
  QTest::mouseClick(window_.XSlider(), Qt::LeftButton, {}, QPoint(104, 4));
  // 207 of 208 gives 1 + 10 * 207 / 208 = 1 + 9 = 10 in integer arithmetic.
  QTest::mouseClick(window_.YSlider(), Qt::LeftButton, {}, QPoint(207, 4));
  // Lets any queued work run before the record is read.
  QCoreApplication::processEvents();
  EXPECT_EQ(record_.SensitivityX, 6);
  EXPECT_EQ(record_.SensitivityY, 10);
  // One edit for each release.
  EXPECT_EQ(editor_.edits, 2);
}

TEST_F(MainWindowTest, SyncShowsOutOfRangeSensitivityAsOneAndLeavesTheRecord) {
  record_.SensitivityX = 7;
  record_.SensitivityY = 99;
  // 7 lies in the slider's range and shows as itself; 99 does not, so it shows as 1. The sync
  // reads only, so the record keeps 99 and no edit is made.
  window_.SyncSensitivitySliders();
  EXPECT_EQ(window_.XSlider()->GetPos(), 7);
  EXPECT_EQ(window_.YSlider()->GetPos(), 1);
  EXPECT_EQ(record_.SensitivityY, 99);
  EXPECT_EQ(editor_.edits, 0);
}

TEST_F(MainWindowTest, RowsShowTheLabelsAndNeverWriteThem) {
  labels_[3] = "Mute";
  window_.RefreshAssignmentLabels();
  EXPECT_EQ(window_.RowLabel(3)->Caption(), "Mute");
  // A row's caption is only what it shows: the labels change through the editor alone.
  window_.RowLabel(8)->SetCaption("Macro:run");
  window_.RefreshAssignmentLabels();
  EXPECT_EQ(labels_[8], "Label 9");
  EXPECT_EQ(window_.RowLabel(8)->Caption(), "Label 9");
  EXPECT_TRUE(editor_.set_label_rows.empty());
}

TEST_F(MainWindowTest, PanelsPaintTheirCaptionsAndScale) {
  // Counts pixels brighter than grey 200 inside a rectangle, with the right and bottom edges
  // excluded.
  auto white_pixels = [](const QImage& image, const SkinRect& rect) {
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
      for (int x = rect.left; x < rect.right; ++x) {
        if (qGray(image.pixel(x, y)) > 200) ++count;
      }
    }
    return count;
  };
  // While the panel is closed, no caption is drawn at the first row's place.
  EXPECT_EQ(white_pixels(window_.ComposeCanvas(), RowCaptionRect(0)), 0);
  window_.SetAssignPanelCollapsed(0);
  window_.SetAxisPanelCollapsed(0);
  const QImage canvas = window_.ComposeCanvas();
  EXPECT_GT(white_pixels(canvas, RowCaptionRect(0)), 0);  // "Button 1"
  EXPECT_GT(white_pixels(canvas, RowCaptionRect(6)), 0);  // "Button 7"
  // With both panels open, the axis panel starts below its header, shifted down by the assignment
  // panel's height.
  const int base = kAxisHeaderBottom + test::kFixturePanelHeight;
  EXPECT_GT(white_pixels(canvas, XAxisTextRect(base)), 0);
  // A 16-by-20 cell at the tenth 21-pixel step from x 44, 117 below the base, must also hold
  // bright pixels.
  EXPECT_GT(white_pixels(canvas, SkinRect{44 + 21 * 9, base + 117, 44 + 21 * 9 + 16, base + 137}), 0);
  // The axis panel's background lies at the moved base.
  EXPECT_EQ(canvas.pixel(30, base + 5) | 0xFF000000, 0xFF202060u);
}

TEST_F(MainWindowTest, TheProfileListHidesTheLeftColumnEntries) {
  window_.SetAssignPanelCollapsed(0);
  // Hiding covers the headers and every row label, whatever the panel state.
  window_.SetLeftColumnEntriesHidden(true);
  EXPECT_TRUE(window_.ControlButton(Control::kAssignHeader)->isHidden());
  EXPECT_TRUE(window_.ControlButton(Control::kMacroHeader)->isHidden());
  EXPECT_TRUE(VisibleLabelRows().empty());
  // Switching view while hidden must not bring the labels back.
  window_.SwitchView(MainWindow::kSideView);
  EXPECT_TRUE(VisibleLabelRows().empty());
  window_.SetLeftColumnEntriesHidden(false);
  // Unhiding shows the rows of the view now current, the side rows here.
  EXPECT_EQ(VisibleLabelRows(), (std::vector<int>{7, 8, 9, 10, 11}));
}

// A child that records the keys it is given.
class KeyRecorder : public QWidget {
 public:
  using QWidget::QWidget;
  std::vector<int> keys;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Modified key clicks also press Alt; those presses are dropped so only the tested keys are
    // compared.
    if (event->key() != Qt::Key_Alt) keys.push_back(event->key());
  }
};

TEST_F(MainWindowTest, EnterEscSpaceAndF1AreSwallowedExceptInTextEditors) {
  // Both children belong to the window, so it deletes them.
  auto* child = new KeyRecorder(&window_);
  auto* editor = new QLineEdit(&window_);
  // Each key is sent plain and with Alt.
  for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Space, Qt::Key_F1,
                  Qt::Key_A}) {
    QTest::keyClick(child, Qt::Key(key));
    QTest::keyClick(child, Qt::Key(key), Qt::AltModifier);
  }
  // Only A reaches the child, both times: the other five keys are swallowed with and without Alt.
  EXPECT_EQ(child->keys, (std::vector<int>{Qt::Key_A, Qt::Key_A}));
  // A text editor still gets the space.
  QTest::keyClick(editor, Qt::Key_Space);
  EXPECT_EQ(editor->text(), " ");
}

TEST_F(MainWindowTest, BlockedInputReachesNothingButThePaintGoesOn) {
  // An upload in progress disables Apply and blocks the clicks that follow.
  window_.SetUploadInProgress(true);
  EXPECT_FALSE(window_.ControlButton(Control::kApply)->isEnabled());
  QSignalSpy cancels(&window_, &MainWindow::cancelClicked);
  QTest::mouseClick(window_.ControlButton(Control::kCancel), Qt::LeftButton);
  QTest::mouseClick(window_.ControlButton(Control::kAxisHeader), Qt::LeftButton);
  EXPECT_EQ(cancels.count(), 0);
  // The blocked header click left the axis panel closed.
  EXPECT_EQ(window_.AxisPanelCollapsed(), 1);
  window_.SetUploadProgress(500);
  const QImage canvas = window_.ComposeCanvas();
  const QRect bar = kProgressBar.ToQRect();
  // After a progress value, the bar's two ends differ, so the bar is still painted while input is
  // blocked.
  EXPECT_NE(canvas.pixel(bar.left() + 2, bar.top()), canvas.pixel(bar.right() - 2, bar.top()));

  window_.SetUploadInProgress(false);
  EXPECT_TRUE(window_.ControlButton(Control::kApply)->isEnabled());
  QTest::mouseClick(window_.ControlButton(Control::kCancel), Qt::LeftButton);
  EXPECT_EQ(cancels.count(), 1);
}

TEST_F(MainWindowTest, TheBottomLineNamesTheProfileBeingEdited) {
  const QRect line = kProfileNameLine.ToQRect();
  // Crops the composed canvas to the name line, so only that line is compared.
  auto line_pixels = [&] { return window_.ComposeCanvas().copy(line); };
  const QImage unnamed = line_pixels();
  window_.SetProfileState("PROFILE 2", false);
  EXPECT_EQ(window_.ProfileName(), "PROFILE 2");
  const QImage named = line_pixels();
  EXPECT_NE(named, unnamed);
  // Drawn in the name's grey (its edges blend into the background), nothing brighter.
  int brightest = 0;
  for (int y = 0; y < named.height(); ++y) {
    for (int x = 0; x < named.width(); ++x) brightest = std::max(brightest, qGray(named.pixel(x, y)));
  }
  EXPECT_LE(brightest, qGray(kProfileNameText));
  EXPECT_GT(brightest, qGray(kProfileNameText) / 2);
  window_.SetProfileState("Other", false);
  EXPECT_NE(line_pixels(), named);
  window_.SetProfileState("", false);
  // An empty name draws the same line as no name at all.
  EXPECT_EQ(line_pixels(), unnamed);
}

// The mark of unapplied edits shows in the status line only when the line has nothing else to
// say: the upload's progress and a confirmation come first.
TEST_F(MainWindowTest, TheNotAppliedMarkGivesWayToTheUploadAndItsConfirmation) {
  const QRect line = kStatusLine.ToQRect();
  // Each case gives whether edits are unapplied, whether an upload runs, the status text, and
  // whether the mark should show.
  struct Case { bool unapplied; bool uploading; const char* status; bool shown; } cases[] = {
      {false, false, "", false},
      {true, false, "", true},
      {true, true, "", false},
      {true, false, "Saved", false},
  };
  for (const Case& c : cases) {
    // Each case starts from a named profile with no unapplied edits, so "without" is the line
    // before the mark could appear.
    window_.SetProfileState("PROFILE 1", false);
    window_.SetUploadInProgress(c.uploading);
    window_.SetStatusText(c.status);
    const QImage without = window_.ComposeCanvas().copy(line);
    window_.SetProfileState("PROFILE 1", c.unapplied);
    const QImage with = window_.ComposeCanvas().copy(line);
    // Labels failures, for example "10Saved" for the last case.
    const std::string name = std::to_string(c.unapplied) + std::to_string(c.uploading) + c.status;
    EXPECT_EQ(window_.UnappliedMarkShown(), c.shown) << name;
    EXPECT_EQ(with != without, c.shown) << name;
    int marked = 0;
    for (int y = 0; y < with.height(); ++y) {
      // Counts pixels of exactly the mark's colour, ignoring alpha.
      for (int x = 0; x < with.width(); ++x) marked += (with.pixel(x, y) | 0xFF000000) == kUnappliedMarkColour;
    }
    EXPECT_EQ(marked > 0, c.shown) << name;
  }
  // Leaves the window with no upload and an empty status.
  window_.SetUploadInProgress(false);
  window_.SetStatusText({});
}

// Once the window has painted, each background stays decoded only where it shows (around the
// mouse's opaque middle, the opaque headers and buttons): what was decoded ahead is what the first
// paint draws, a repaint decodes nothing, and either view repaints what a fresh decode would.
TEST_F(MainWindowTest, AfterTheFirstPaintBackgroundsAreKeptWhereTheyShowAndRepaintTheSame) {
  // A zero window, set back to two seconds at the end, along with re-enabling the cache.
  SetSkinImageCacheRacyWindow(std::chrono::nanoseconds(0));
  // Builds a path inside the fixture's Skins folder, so the images written below replace the
  // fixture's own.
  const auto skin = [&](const char* name) {
    return QString::fromStdString((fixture_.Folder() / "Skins" / name).string());
  };
  // Opaque backgrounds, which the mouse is composed over.
  QImage middle(472, 561, QImage::Format_RGB32);
  for (int y = 0; y < 561; ++y) {
    // Colour varies with both x and y, so any misplaced cut of this background would change
    // pixels.
    for (int x = 0; x < 472; ++x) middle.setPixel(x, y, qRgb(x & 0xFF, 40, y & 0xFF));
  }
  ASSERT_TRUE(middle.save(skin("BK_MainMid.png")));
  QImage left(242, 400, QImage::Format_RGB32);
  left.fill(qRgb(64, 80, 96));
  ASSERT_TRUE(left.save(skin("BK_MainLeft.png")));
  QImage mouse(240, 410, QImage::Format_ARGB32);
  // Half-transparent all over except an opaque block from x 30 to 209 and y 40 to 379.
  mouse.fill(qRgba(90, 20, 20, 128));
  for (int y = 40; y < 380; ++y) {
    for (int x = 30; x < 210; ++x) mouse.setPixel(x, y, qRgb(x, y & 0xFF, 77));
  }
  ASSERT_TRUE(mouse.save(skin("Mouse/Front/MouseFront.png")));
  // Clearing here means decode counts start from the images just written.
  ClearSkinImageCache();

  MainWindow::DecodeFirstPaintSkins();
  // The decodes done ahead of showing; the first paint and later repaints must add none.
  const std::size_t ahead = SkinImageCacheStats().decodes;
  QSignalSpy painted(&window_, &MainWindow::firstPainted);
  window_.show();
  // Waits up to five seconds for the window's first paint.
  ASSERT_TRUE(painted.wait(5000));
  QApplication::processEvents();  // the cut that follows the first paint
  EXPECT_EQ(SkinImageCacheStats().decodes, ahead);
  const QImage top = window_.ComposeCanvas();
  EXPECT_EQ(SkinImageCacheStats().decodes, ahead);

  window_.SwitchView(MainWindow::kSideView);
  const QImage side = window_.ComposeCanvas();
  window_.SwitchView(MainWindow::kTopView);
  // With the cache off, each canvas is drawn from fresh decodes, which must match what the kept
  // backgrounds drew.
  SetSkinImageCacheEnabled(false);
  EXPECT_EQ(window_.ComposeCanvas(), top);
  window_.SwitchView(MainWindow::kSideView);
  EXPECT_EQ(window_.ComposeCanvas(), side);
  SetSkinImageCacheEnabled(true);
  SetSkinImageCacheRacyWindow(std::chrono::seconds(2));
}

TEST(MainWindowFallbackTest, AMissingBackgroundKeepsTheUsualSizeAndTheControls) {
  ProgramFixture fixture;
  // Only the main background is missing; the other skins remain.
  fixture.RemoveSkin("main.png");
  BuildCatalogue("EN");
  test::FakeProfileEditor editor;
  MainWindow window(editor);
  window.CreateContents("EN");
  // The window takes the fallback size instead of one read from the image.
  EXPECT_EQ(window.size(), QSize(kFallbackWidth, kFallbackHeight));
  EXPECT_NE(window.ControlButton(Control::kApply), nullptr);
  EXPECT_FALSE(window.ComposeCanvas().isNull());
}

}  // namespace
}  // namespace qm
