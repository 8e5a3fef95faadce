/*
 * Tests CBitmapBtn, a push button drawn from four state images (normal, over, down, disabled), and
 * OpaqueChildren, which gathers the region covered by opaque child widgets. The fixture places a
 * 120 x 30 button at (20, 20) in a 300 x 100 window with solid-colour faces, so the colour of one
 * rendered pixel shows which face is drawn. The tests cover which face wins, hover tracking
 * through synthetic moves and leaves, the click and relay signals, caption placement, colour and
 * elision, and the opaque attribute, which follows whether every face covers the button. They also
 * check that faces given as files are decoded through the skin image cache only when first shown,
 * and are dropped while hidden.
 */
#include "skin/bitmap_button.h"
#include "skin/opaque_children.h"
#include "skin/skin_image.h"
#include "tests/support/temp_program_folder.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

#include "control_test_util.h"

namespace qm {
namespace {

using testing::At;
using testing::Render;
using testing::Solid;

// The four faces are distinct colours, so any rendered pixel identifies exactly one state.
const QColor kNormal(10, 20, 30);
const QColor kOver(40, 50, 60);
const QColor kDown(70, 80, 90);
const QColor kDisabled(100, 110, 120);

class BitmapButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(300, 100);
    button = new CBitmapBtn(&window, QRect(20, 20, 120, 30), 42);
    // Sources larger than the button: only the top-left 120 x 30 is cut.
    button->SetImages(0, 0, 120, 30, Solid(200, 50, kNormal), Solid(200, 50, kOver),
                      Solid(200, 50, kDown), Solid(200, 50, kDisabled));
    testing::ShowActive(&window);
  }

  // Pixel (1, 1) lies inside the face, and the fixture sets no caption, so it always shows the
  // face colour.
  QColor Face() { return At(Render(button), 1, 1); }
  void HoverOver() { testing::SendMove(button, QPoint(40, 15)); }
  void MoveAway() { testing::SendLeave(button); }

  QWidget window;
  CBitmapBtn* button = nullptr;
};

// The expected precedence is disabled, then latched, then pressed, then hover, then normal. Being
// disabled beats latched, and being latched shows the down face even while hovered.
TEST_F(BitmapButtonTest, FaceFollowsDisabledLatchedPressedHoverOrder) {
  struct Case {
    const char* name;
    bool enabled, latched, pressed, hover;
    QColor expected;
  } cases[] = {
      {"idle", true, false, false, false, kNormal},
      {"hover", true, false, false, true, kOver},
      {"pressed", true, false, true, true, kDown},
      {"latched while hovered", true, true, false, true, kDown},
      {"latched", true, true, false, false, kDown},
      {"disabled latched", false, true, false, false, kDisabled},
      {"disabled", false, false, false, false, kDisabled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts by moving away, so hover left over from the previous case cannot colour
    // this one.
    MoveAway();
    button->setEnabled(c.enabled);
    button->SetLatched(c.latched);
    button->setDown(c.pressed);
    if (c.hover) HoverOver();
    EXPECT_EQ(Face(), c.expected);
  }
}

TEST_F(BitmapButtonTest, MovingOffRestoresNormalFaceWithoutClick) {
  QSignalSpy clicks(button, &QAbstractButton::clicked);
  HoverOver();
  EXPECT_TRUE(button->IsHover());
  EXPECT_EQ(Face(), kOver);
  MoveAway();
  EXPECT_FALSE(button->IsHover());
  EXPECT_EQ(Face(), kNormal);
  // A move that still reaches the button (its grab) with the pointer outside unlights it too.
  HoverOver();
  // (200, 60) lies outside the 120 x 30 button, so a move delivered there turns hover off as a
  // leave would. No click follows.
  testing::SendMove(button, QPoint(200, 60));
  EXPECT_FALSE(button->IsHover());
  EXPECT_EQ(clicks.count(), 0);
}

TEST_F(BitmapButtonTest, DragStartedElsewhereDoesNotLightTheButton) {
  // The move arrives with the left button already held, as in a drag that started elsewhere, and
  // the button must not light up.
  testing::SendMove(button, QPoint(40, 15), Qt::LeftButton);
  EXPECT_FALSE(button->IsHover());
}

TEST_F(BitmapButtonTest, ClickNotifiesAndRelaysToParent) {
  QSignalSpy clicks(button, &QAbstractButton::clicked);
  QSignalSpy moves(button, &CBitmapBtn::mouseMoveRelay);
  QSignalSpy ups(button, &CBitmapBtn::leftButtonUpRelay);
  HoverOver();
  ASSERT_GE(moves.count(), 1);
  // The relay sends the move position in global coordinates, so the parent gets screen positions
  // rather than button-local ones.
  EXPECT_EQ(moves.last().at(0).toPoint(), button->mapToGlobal(QPoint(40, 15)));
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(40, 15));
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(ups.count(), 1);
}

TEST_F(BitmapButtonTest, PressDragOffReleaseGivesNoClickAndNormalFace) {
  QSignalSpy clicks(button, &QAbstractButton::clicked);
  QSignalSpy ups(button, &CBitmapBtn::leftButtonUpRelay);
  HoverOver();
  QTest::mousePress(button, Qt::LeftButton, {}, QPoint(40, 15));
  // The face shows down while pressed. After dragging off and releasing outside, the button emits
  // no click but still emits one up relay, and its face goes back to normal.
  EXPECT_EQ(Face(), kDown);
  testing::SendMove(button, QPoint(200, 60), Qt::LeftButton);
  QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(200, 60));
  EXPECT_EQ(clicks.count(), 0);
  EXPECT_EQ(ups.count(), 1);  // the release still reaches the parent
  EXPECT_EQ(Face(), kNormal);
}

// First column with a caption pixel in a rendering of the button (black face).
int FirstTextColumn(CBitmapBtn* button) {
  // The outer loop runs over columns, so the first match is the leftmost caption column. A gray
  // level above 60 separates caption pixels from the black face, and -1 means no caption pixel was
  // found.
  const QImage image = Render(button);
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (qGray(image.pixel(x, y)) > 60) return x;
  return -1;
}

TEST_F(BitmapButtonTest, CaptionPlacementFollowsAlignmentAndOffset) {
  struct Case {
    // For a left-aligned caption the rect's left edge is 5 + offset; for a centred caption it
    // stays at 5.
    int alignment, offset, rect_left;
  } cases[] = {
      {CBitmapBtn::kLeft, 0, 5},
      {CBitmapBtn::kLeft, 20, 25},
      {CBitmapBtn::kCentred, 20, 5},  // the offset applies to left-aligned captions only
  };
  button->SetImages(0, 0, 120, 30, Solid(120, 30, Qt::black), {}, {}, {});
  button->SetCaption(QStringLiteral("HI"));
  button->SetFontFace(QStringLiteral("Arial"));
  button->SetFontHeight(13);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    button->SetAlignment(c.alignment);
    button->SetLeftOffset(c.offset);
    EXPECT_EQ(button->CaptionRect().left(), c.rect_left);
    const int first = FirstTextColumn(button);
    if (c.alignment == CBitmapBtn::kLeft) {
      EXPECT_GE(first, c.rect_left);
      // The first drawn column may sit up to two pixels right of the rect's edge to allow for the
      // glyph's own side bearing.
      EXPECT_LE(first, c.rect_left + 2);
    } else {
      EXPECT_GT(first, 40);  // centred in 5..120
    }
  }
}

TEST_F(BitmapButtonTest, CaptionIsDrawnInOffWhite) {
  button->SetImages(0, 0, 120, 30, Solid(120, 30, Qt::black), {}, {}, {});
  button->SetCaption(QStringLiteral("HHH"));
  button->SetFontHeight(20);
  const QImage image = Render(button);
  // The brightest pixel is taken, since anti-aliased edges are darker. It must be exactly (0xFD,
  // 0xFD, 0xFD).
  QRgb brightest = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) > qGray(brightest)) brightest = image.pixel(x, y);
  EXPECT_EQ(QColor(brightest), QColor(0xFD, 0xFD, 0xFD));
}

TEST_F(BitmapButtonTest, LongCaptionEndsInEllipsisShortOneDoesNot) {
  button->SetFontFace(QStringLiteral("Arial"));
  button->SetFontHeight(13);
  button->SetCaption(QStringLiteral("Short"));
  EXPECT_EQ(button->DisplayedCaption(), QStringLiteral("Short"));

  button->SetCaption(QStringLiteral("A caption far too long for a button of this width"));
  const QString shown = button->DisplayedCaption();
  // The long caption is cut to end in U+2026, and the shortened text must fit the caption rect's
  // width when measured with the caption font.
  EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  EXPECT_LE(QFontMetrics(button->CaptionFont()).horizontalAdvance(shown),
            button->CaptionRect().width());
}

TEST_F(BitmapButtonTest, MissingImagesLeaveStatesEmptyButStillClick) {
  // All four images are null, so every face is empty, yet the button still takes a click and emits
  // clicked once.
  button->SetImages(0, 0, 120, 30, QImage(), QImage(), QImage(), QImage());
  EXPECT_TRUE(button->FaceImage(CBitmapBtn::Face::kNormal).isNull());
  QSignalSpy clicks(button, &QAbstractButton::clicked);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(clicks.count(), 1);
}

// A button whose every state image covers it is opaque, so what lies under it is neither painted
// nor kept decoded for it; a missing state or a face short of the button leaves it see-through.
TEST_F(BitmapButtonTest, OpaqueOnlyWhileEveryFaceCoversIt) {
  EXPECT_TRUE(button->testAttribute(Qt::WA_OpaquePaintEvent));
  // The 200 x 50 sources cover the button, so the opaque region equals its geometry in window
  // coordinates.
  EXPECT_EQ(OpaqueChildren(window, window.rect()), QRegion(20, 20, 120, 30));

  // Widening the button by one pixel makes the 120 x 30 cut too small to cover it; resizing back
  // makes it opaque again.
  button->resize(121, 30);
  EXPECT_FALSE(button->testAttribute(Qt::WA_OpaquePaintEvent));
  button->resize(120, 30);
  EXPECT_TRUE(button->testAttribute(Qt::WA_OpaquePaintEvent));

  // A null disabled face is enough to make the button see-through, and then the window reports no
  // opaque region at all.
  button->SetImages(0, 0, 120, 30, Solid(200, 50, kNormal), Solid(200, 50, kOver),
                    Solid(200, 50, kDown), QImage());
  EXPECT_FALSE(button->testAttribute(Qt::WA_OpaquePaintEvent));
  EXPECT_TRUE(OpaqueChildren(window, window.rect()).isEmpty());
}

// Faces given as files are read when their state is first shown, the same pixels as given as
// images; a file that cannot be read leaves its state empty and the button see-through.
TEST(BitmapButtonFilesTest, FacesFromFilesAreReadWhenFirstShown) {
  test::TempProgramFolder folder;
  std::filesystem::create_directories(folder.path() / "Skins");
  const auto write = [&](const char* name, QColor colour) {
    const auto file = folder.path() / "Skins" / name;
    ASSERT_TRUE(Solid(90, 40, colour).save(QString::fromStdString(file.string())));
  };
  write("n.png", kNormal);
  write("o.png", kOver);
  write("d.png", kDown);
  write("x.png", kDisabled);
  // The cache is cleared so the decode counts below start from zero.
  ClearSkinImageCache();
  QWidget window;
  window.resize(300, 100);
  auto* button = new CBitmapBtn(&window, QRect(20, 20, 60, 30), 7);
  // The cut from (10, 5) to (70, 35) is 60 x 30, exactly the button's size, so the button is
  // opaque even before any file has been read.
  button->SetImageFiles(10, 5, 70, 35, "n.png", "o.png", "d.png", "x.png");
  EXPECT_TRUE(button->testAttribute(Qt::WA_OpaquePaintEvent));
  EXPECT_EQ(SkinImageCacheStats().decodes, 0u);
  testing::ShowActive(&window);
  EXPECT_EQ(At(Render(button), 1, 1), kNormal);
  // Showing the button decodes only the normal face. Asking for the over face decodes a second
  // one, and the faces not yet used stay unread.
  EXPECT_EQ(SkinImageCacheStats().decodes, 1u);
  EXPECT_EQ(button->FaceImage(CBitmapBtn::Face::kOver).size(), QSize(60, 30));
  EXPECT_EQ(button->FaceImage(CBitmapBtn::Face::kOver).pixelColor(0, 0), kOver);
  EXPECT_EQ(SkinImageCacheStats().decodes, 2u);

  // The disabled face's file cannot be read, so that face is empty and the button stops being
  // opaque.
  button->SetImageFiles(10, 5, 70, 35, "n.png", "o.png", "d.png", "missing.png");
  EXPECT_FALSE(button->testAttribute(Qt::WA_OpaquePaintEvent));
  EXPECT_TRUE(button->FaceImage(CBitmapBtn::Face::kDisabled).isNull());
}

// Hidden with its window (the window gone to the tray), a button lets go of the faces it read
// from files and reads them anew when shown: a file replaced meanwhile shows its new face. Faces
// given as images are kept.
TEST(BitmapButtonFilesTest, FacesFromFilesGoWhileHiddenAndAreReadAgainWhenShown) {
  test::TempProgramFolder folder;
  std::filesystem::create_directories(folder.path() / "Skins");
  const auto write = [&](const char* name, QColor colour) {
    const auto file = folder.path() / "Skins" / name;
    ASSERT_TRUE(Solid(90, 40, colour).save(QString::fromStdString(file.string())));
  };
  write("n.png", kNormal);
  ClearSkinImageCache();
  QWidget window;
  window.resize(300, 100);
  auto* from_file = new CBitmapBtn(&window, QRect(20, 20, 60, 30), 7);
  from_file->SetImageFiles(10, 5, 70, 35, "n.png", "n.png", "n.png", "n.png");
  auto* from_image = new CBitmapBtn(&window, QRect(100, 20, 60, 30), 8);
  // This button's face is given as an image and not as a file, and serves as the control case: it
  // must survive the hide.
  from_image->SetImages(0, 0, 60, 30, Solid(60, 30, kOver), QImage(), QImage(), QImage());
  testing::ShowActive(&window);
  EXPECT_EQ(At(Render(from_file), 1, 1), kNormal);

  window.hide();
  // While hidden, the image-given face keeps its full 60 x 30 size.
  EXPECT_TRUE(from_image->FaceImage(CBitmapBtn::Face::kNormal).size() == QSize(60, 30));
  // n.png is rewritten in a different colour while the window is hidden. After showing again, the
  // file-based button shows the new colour, which proves it read the file anew.
  write("n.png", kDown);
  testing::ShowActive(&window);
  EXPECT_EQ(At(Render(from_file), 1, 1), kDown);
  EXPECT_EQ(At(Render(from_image), 1, 1), kOver);
}

// Opaque widgets are found inside see-through ones, clipped to what is asked about; hidden ones
// hide nothing.
TEST(OpaqueChildrenTest, FoundInsideSeeThroughChildrenAndClipped) {
  QWidget window;
  window.resize(200, 100);
  auto* panel = new QWidget(&window);
  panel->setGeometry(10, 10, 100, 50);
  auto* inner = new QWidget(panel);
  inner->setGeometry(5, 5, 40, 20);
  inner->setAttribute(Qt::WA_OpaquePaintEvent);
  auto* hidden = new QWidget(&window);
  hidden->setGeometry(150, 0, 50, 50);
  hidden->setAttribute(Qt::WA_OpaquePaintEvent);
  hidden->hide();

  // The panel is see-through and adds nothing itself, but it is searched: inner sits at panel (10,
  // 10) plus (5, 5), so it covers (15, 15) in the window. The hidden opaque widget adds nothing.
  EXPECT_EQ(OpaqueChildren(window, window.rect()), QRegion(15, 15, 40, 20));
  // Asking about the first 30 columns clips inner to columns 15..29, a width of 15.
  EXPECT_EQ(OpaqueChildren(window, QRect(0, 0, 30, 100)), QRegion(15, 15, 15, 20));
  // When asked about the panel, the region is given in the panel's own coordinates.
  EXPECT_EQ(OpaqueChildren(*panel, panel->rect()), QRegion(5, 5, 40, 20));
}

}  // namespace
}  // namespace qm
