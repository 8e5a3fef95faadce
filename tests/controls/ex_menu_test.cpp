/*
 * Checks CExMenu, a self-drawn popup menu. The tests cover how the item width, separators and a
 * three-pixel border add up to its size and item rectangles, and which colours its items,
 * separator and border use as the active item changes. They also check how TrackPopupMenu returns
 * the chosen command id, or 0 when the menu is dismissed, and emits commandChosen for the same
 * choice. Keys for TrackPopupMenu are queued with a zero-delay timer because the call does not
 * return until the menu closes.
 */
#include "skin/ex_menu.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "control_test_util.h"

namespace qm {
namespace {

using testing::At;
using testing::Render;

// The menu background, and the highlight colour that the outer border line also uses.
const QColor kBack(0x6F, 0x29, 0x29);
const QColor kHighlight(0x8F, 0x20, 0x20);

// A pixel size rather than a point size, so the text widths measured in the width test do not
// depend on screen DPI.
QFont MenuFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(13);
  return font;
}

// True when some pixel of `rect` is white (the item's text).
bool HasWhite(const QImage& image, const QRect& rect) {
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (image.pixel(x, y) == qRgb(255, 255, 255)) return true;
  return false;
}

TEST(ExMenu, ItemsSeparatorAndBorderGiveTheMenuItsSize) {
  CExMenu menu(MenuFont());
  menu.SetItemWidth(120);
  menu.AppendItem(32771, QStringLiteral("Delete"));
  menu.AppendItem(CExMenu::kSeparatorId, QString());
  menu.AppendItem(32772, QStringLiteral("Insert Left Button"));
  // The width is the 120-pixel item width plus a 3-pixel border on each side. The height is two
  // 20-pixel items, a 5-pixel separator and 3 + 3 border pixels, 51 in all.
  EXPECT_EQ(menu.sizeHint(), QSize(120 + 6, 20 + 5 + 20 + 6));
  const auto& items = menu.Items();
  ASSERT_EQ(items.size(), 3);
  // Items stack down from the border's inner corner (3,3): the separator starts at 3 + 20 = 23 and
  // the last item at 23 + 5 = 28.
  EXPECT_EQ(menu.actionGeometry(items[0].action), QRect(3, 3, 120, 20));
  EXPECT_EQ(menu.actionGeometry(items[1].action), QRect(3, 23, 120, 5));
  EXPECT_EQ(menu.actionGeometry(items[2].action), QRect(3, 28, 120, 20));
  // MeasureItem gives the same size that actionGeometry lays out, for a separator too.
  EXPECT_EQ(menu.MeasureItem(items[1]), QSize(120, 5));
  EXPECT_EQ(items[1].id, 0);  // a separator reports id 0
}

TEST(ExMenu, WithoutAWidthTheMenuFitsItsWidestText) {
  CExMenu menu(MenuFont());
  menu.AppendItem(1, QStringLiteral("Exit"));
  menu.AppendItem(2, QStringLiteral("A much longer entry"));
  const int text = QFontMetrics(MenuFont()).horizontalAdvance(QStringLiteral("A much longer entry"));
  // Only a lower bound: the width must fit the widest text after kTextIndent and the 6 border
  // pixels, but may be larger.
  EXPECT_GE(menu.sizeHint().width(), text + CExMenu::kTextIndent + 6);
}

TEST(ExMenu, SelectedItemIsHighlightedAndThePreviousOneRepaintedNormal) {
  CExMenu menu(MenuFont());
  menu.SetItemWidth(140);
  menu.AppendItem(1, QStringLiteral("First"));
  menu.AppendItem(CExMenu::kSeparatorId, QString());
  menu.AppendItem(2, QStringLiteral("Second"));
  // The menu is popped up first so that it is shown when the active action is set and the widget
  // is grabbed.
  menu.popup(QPoint(100, 100));
  const auto& items = menu.Items();
  const QRect first = menu.actionGeometry(items[0].action);
  const QRect second = menu.actionGeometry(items[2].action);

  menu.setActiveAction(items[0].action);
  QImage image = Render(&menu);
  // Sampled 2 pixels in from the item's right edge, well past the end of the short text, so the
  // pixel is the item's fill.
  EXPECT_EQ(At(image, first.right() - 2, first.center().y()), kHighlight);
  EXPECT_TRUE(HasWhite(image, first));
  EXPECT_EQ(At(image, second.right() - 2, second.center().y()), kBack);
  EXPECT_TRUE(HasWhite(image, second));  // normal text is white too
  // Separator: background with a line across its middle.
  const QRect sep = menu.actionGeometry(items[1].action);
  EXPECT_EQ(At(image, sep.left() + 10, sep.top()), kBack);
  EXPECT_EQ(At(image, sep.left() + 10, sep.top() + 2), kBack);
  // The border: one pixel 0x8F2020 outside, two pixels 0x6F2929 inside.
  EXPECT_EQ(At(image, 0, 0), kHighlight);
  EXPECT_EQ(At(image, 0, 30), kHighlight);
  EXPECT_EQ(At(image, 1, 30), kBack);
  EXPECT_EQ(At(image, 2, 30), kBack);
  EXPECT_EQ(At(image, image.width() - 1, 30), kHighlight);

  // Moving the active action must repaint both items: the old one back to kBack and the new one to
  // kHighlight.
  menu.setActiveAction(items[2].action);
  image = Render(&menu);
  EXPECT_EQ(At(image, first.right() - 2, first.center().y()), kBack);
  EXPECT_EQ(At(image, second.right() - 2, second.center().y()), kHighlight);
  menu.close();
}

TEST(ExMenu, KeyboardChoosesFromASubmenu) {
  CExMenu menu(MenuFont());
  CExMenu dpi(MenuFont());
  menu.SetItemWidth(120);
  dpi.SetItemWidth(50);
  menu.AppendItem(2001, QStringLiteral("Click"));
  menu.AppendItem(0, QStringLiteral("DPI Setting +"), &dpi);
  dpi.AppendItem(2020, QStringLiteral("DPI +"));
  dpi.AppendItem(2021, QStringLiteral("DPI -"));
  QSignalSpy chosen(&menu, &CExMenu::commandChosen);
  // The menu runs its own loop; the keys arrive from it.
  QTimer::singleShot(0, &menu, [&] {
    QTest::keyClick(&menu, Qt::Key_Down);  // "Click"
    QTest::keyClick(&menu, Qt::Key_Down);  // "DPI Setting +"
    QTest::keyClick(&menu, Qt::Key_Right);
    // After Key_Right the submenu is the active popup, so the remaining keys must go to it rather
    // than to the parent menu.
    QWidget* popup = QApplication::activePopupWidget();
    QTest::keyClick(popup, Qt::Key_Down);  // the submenu opens on its first item
    // Return chooses "DPI -", so the outer TrackPopupMenu returns that submenu item's id, 2021.
    QTest::keyClick(popup, Qt::Key_Return);
  });
  EXPECT_EQ(menu.TrackPopupMenu(QPoint(50, 50)), 2021);
  // The choice is reported once, through the outer menu's signal, even though it was made in the
  // submenu.
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen[0][0].toInt(), 2021);
}

TEST(ExMenu, DismissedMenuReturnsZero) {
  CExMenu menu(MenuFont());
  menu.AppendItem(1, QStringLiteral("Exit"));
  // Escape closes the menu without a choice, which TrackPopupMenu reports as 0.
  QTimer::singleShot(0, &menu, [&] { QTest::keyClick(&menu, Qt::Key_Escape); });
  EXPECT_EQ(menu.TrackPopupMenu(QPoint(50, 50)), 0);
}

}  // namespace
}  // namespace qm
