/*
 * Draws the program's popup menu on top of QMenu. A single shared proxy style gives QMenu's layout
 * the item sizes and border width that this class sets, and paintEvent draws every visible action
 * into the rectangles QMenu computed from them. AppendItem keeps each item's unescaped text beside
 * its action, so painting can show "&" literally while Qt only ever sees the escaped text. Callers
 * learn of a choice either through commandChosen, raised from the triggered signal, or as
 * TrackPopupMenu's return value; both read the command id from the action's data.
 */
#include "skin/ex_menu.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace qm {

// Gives QMenu the menu's metrics: exact item sizes, no margins, the border width as frame.
class ExMenuStyle : public QProxyStyle {
 public:
  // Built on Fusion, so every metric not overridden below comes from that one style rather than
  // from whatever the platform uses.
  ExMenuStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

  static ExMenuStyle* Instance() {
    // One instance serves every menu. It is parented to the application so that it is deleted with
    // it; the QPointer becomes null if that happens, and the next call then makes a new one.
    static QPointer<ExMenuStyle> style;
    if (!style) {
      style = new ExMenuStyle;
      style->setParent(qApp);
    }
    return style;
  }

  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    switch (metric) {
      // The panel width makes QMenu leave three pixels free on each side, where paintEvent draws
      // the border rings; with no margins, the items start right inside them.
      case PM_MenuPanelWidth:
        return CExMenu::kBorderWidth;
      case PM_MenuHMargin:
      case PM_MenuVMargin:
      case PM_MenuDesktopFrameWidth:
      case PM_MenuTearoffHeight:
        return 0;
      default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                         const QWidget* widget) const override {
    const auto* menu = qobject_cast<const CExMenu*>(widget);
    // Only CExMenu widgets get these sizes. The whole menu is exactly as large as its items, and
    // each item is AutoWidth of Qt's measured content width wide and the item height plus 2 high
    // (a separator 5).
    if (menu && type == CT_Menu) return contents;
    if (menu && type == CT_MenuItem) {
      const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
      const bool separator = item && item->menuItemType == QStyleOptionMenuItem::Separator;
      const int width = menu->AutoWidth(contents.width());
      return QSize(width, separator ? CExMenu::kSeparatorHeight
                                    : menu->ItemHeight() + CExMenu::kItemMargin);
    }
    return QProxyStyle::sizeFromContents(type, option, contents, widget);
  }
};

CExMenu::CExMenu(const QFont& font, QWidget* parent) : QMenu(parent), m_font(font) {
  setStyle(ExMenuStyle::Instance());
  setFont(font);
  setSeparatorsCollapsible(false);
  // Separators and submenu entries carry no data, so toInt fails and nothing is emitted; an id of
  // 0 is dropped in the same way.
  connect(this, &QMenu::triggered, this, [this](QAction* action) {
    bool ok = false;
    const int id = action->data().toInt(&ok);
    if (ok && id != 0) emit commandChosen(id);
  });
}

CExMenu::~CExMenu() = default;

void CExMenu::AppendItem(int id, const QString& text, CExMenu* submenu) {
  Item item;
  item.text = text;
  QString shown = text;
  // Only Qt gets the escaped text. item.text keeps the original, which paintEvent draws unchanged.
  shown.replace(QLatin1Char('&'), QStringLiteral("&&"));  // no mnemonics
  // A submenu takes precedence over the id: its entry keeps id 0, even when id is kSeparatorId.
  if (submenu) {
    submenu->setTitle(shown);
    item.action = addMenu(submenu);
  } else if (id == kSeparatorId) {
    item.action = addSeparator();
  } else {
    item.id = id;
    item.action = addAction(shown);
    item.action->setData(id);
  }
  m_items.append(item);
}

void CExMenu::SetItemWidth(int width) {
  m_itemWidth = width;
  // updateGeometry makes QMenu ask the style for item sizes again.
  updateGeometry();
  update();
}

void CExMenu::SetItemHeight(int height) {
  m_itemHeight = height;
  updateGeometry();
  update();
}

void CExMenu::SetColors(const ExMenuColors& colors) {
  m_colors = colors;
  update();
}

// For example, with no width set a 60-pixel text gives 2 + 60 + 12 = 74; with a width of 120 set,
// the same text gives 120.
int CExMenu::AutoWidth(int text_width) const {
  // A set width is the least width: no text is ever cut off.
  return std::max(m_itemWidth, kTextIndent + text_width + kAutoWidthPadding);
}

// Matches the size the style reports, but measures the unescaped text with m_font instead of using
// Qt's content width.
QSize CExMenu::MeasureItem(const Item& item) const {
  const bool separator = item.action && item.action->isSeparator();
  const int text_width = separator ? 0 : QFontMetrics(m_font).horizontalAdvance(item.text);
  return QSize(AutoWidth(text_width),
               separator ? kSeparatorHeight : m_itemHeight + kItemMargin);
}

// A linear search; it returns null for an action not added through AppendItem, and paintEvent then
// falls back to the action's own text.
const CExMenu::Item* CExMenu::ItemOf(const QAction* action) const {
  for (const Item& item : m_items)
    if (item.action == action) return &item;
  return nullptr;
}

int CExMenu::TrackPopupMenu(const QPoint& screen_pos) {
  // exec runs a nested event loop until the menu closes. An action whose data is not an int also
  // gives 0.
  QAction* chosen = exec(screen_pos);
  if (!chosen) return 0;
  bool ok = false;
  const int id = chosen->data().toInt(&ok);
  return ok ? id : 0;
}

void CExMenu::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect all = rect();
  painter.fillRect(all, m_colors.back);
  // The clip keeps item fills inside the border, so they cannot cover the rings drawn after the
  // loop.
  painter.setClipRect(all.adjusted(kBorderWidth, kBorderWidth, -kBorderWidth, -kBorderWidth));
  painter.setFont(m_font);
  const QFontMetrics metrics(m_font);

  for (QAction* action : actions()) {
    if (!action->isVisible()) continue;
    const QRect r = actionGeometry(action);
    if (r.isEmpty()) continue;
    if (action->isSeparator()) {
      painter.fillRect(r, m_colors.back);
      // The line sits on the middle row: in a 5-pixel separator it is 2 pixels below the top.
      painter.fillRect(QRect(r.left(), r.top() + r.height() / 2, r.width(), 1),
                       m_colors.separator);
      continue;
    }
    const bool selected = action == activeAction();
    painter.fillRect(r, selected ? m_colors.highlight : m_colors.back);
    painter.setPen(selected ? m_colors.highlight_text : m_colors.text);
    const Item* item = ItemOf(action);
    const QString text = item ? item->text : action->text();
    // Centres the font's height in the row: a 20-pixel row with a 16-pixel font height and ascent
    // 12 puts the baseline at top + 2 + 12.
    const int baseline = r.top() + (r.height() - metrics.height()) / 2 + metrics.ascent();
    painter.drawText(QPoint(r.left() + kTextIndent, baseline), text);
  }

  painter.setClipping(false);
  painter.setPen(Qt::NoPen);
  QRect frame = all;
  // Three one-pixel rings, outermost first. Each ring is the frame minus the frame shrunk by one
  // pixel, and the frame then shrinks for the next ring.
  const QColor rings[kBorderWidth] = {m_colors.border_outer, m_colors.border_inner,
                                      m_colors.border_inner};
  for (const QColor& colour : rings) {
    const QRegion ring = QRegion(frame).subtracted(QRegion(frame.adjusted(1, 1, -1, -1)));
    for (const QRect& piece : ring) painter.fillRect(piece, colour);
    frame.adjust(1, 1, -1, -1);
  }
}

}  // namespace qm
