#pragma once
// CExMenu: the program's popup menu, drawn in its own dark-red scheme: fixed item heights, one
// width for every item, the highlight on the selected item, and a three-pixel border. Built on
// QMenu, so submenus, keyboard and mouse navigation and placement on the screen are Qt's.
#include <QColor>
#include <QFont>
#include <QList>
#include <QMenu>
#include <QString>

namespace qm {

struct ExMenuColors {
  QColor back{0x6F, 0x29, 0x29};            // normal items and separators
  QColor highlight{0x8F, 0x20, 0x20};       // the selected item
  QColor separator{0x6F, 0x29, 0x29};       // the separator line
  QColor text{0xFF, 0xFF, 0xFF};            // text of normal items
  QColor highlight_text{0xFF, 0xFF, 0xFF};  // text of the selected item
  QColor border_outer{0x8F, 0x20, 0x20};    // outermost pixel of the border
  QColor border_inner{0x6F, 0x29, 0x29};    // the two pixels inside it
};

class CExMenu : public QMenu {
  Q_OBJECT

 public:
  static constexpr int kSeparatorId = 2048;  // AppendItem with this id adds a separator
  static constexpr int kDefaultItemHeight = 18;
  static constexpr int kItemMargin = 2;  // added to the item height
  static constexpr int kSeparatorHeight = 5;
  static constexpr int kTextIndent = 2;
  static constexpr int kBorderWidth = 3;
  // Right-hand room after the widest text when no item width is set.
  static constexpr int kAutoWidthPadding = 12;

  struct Item {
    int id = 0;  // 0 for a separator or a submenu entry
    QString text;
    QAction* action = nullptr;
  };

  // `font` is the creating window's font, used for every item text.
  explicit CExMenu(const QFont& font, QWidget* parent = nullptr);
  ~CExMenu() override;

  // Appends a command item, a separator (id kSeparatorId) or, with `submenu`, an item opening
  // that submenu (the menu does not take ownership of it). Texts are drawn as given: "&" is an
  // ordinary character.
  void AppendItem(int id, const QString& text, CExMenu* submenu = nullptr);
  const QList<Item>& Items() const { return m_items; }

  // The width reported for every item, widened where a text would not fit; 0 (the default)
  // sizes the menu to its widest text.
  void SetItemWidth(int width);
  int ItemWidth() const { return m_itemWidth; }
  void SetItemHeight(int height);
  int ItemHeight() const { return m_itemHeight; }
  void SetColors(const ExMenuColors& colors);
  const ExMenuColors& Colors() const { return m_colors; }
  const QFont& ItemFont() const { return m_font; }

  // Size of one item: item height + 2 (a separator 5), and the item width.
  QSize MeasureItem(const Item& item) const;

  // Shows the menu with its top-left corner at `screen_pos` and waits until it closes. Returns
  // the chosen command id, 0 when the menu was dismissed.
  int TrackPopupMenu(const QPoint& screen_pos);

 signals:
  // A command item of this menu or of one of its submenus was chosen.
  void commandChosen(int id);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Q_DISABLE_COPY_MOVE(CExMenu)
  friend class ExMenuStyle;
  int AutoWidth(int text_width) const;
  const Item* ItemOf(const QAction* action) const;

  QFont m_font;
  int m_itemHeight = kDefaultItemHeight;
  int m_itemWidth = 0;
  ExMenuColors m_colors;
  QList<Item> m_items;
};

}  // namespace qm
