/*
 * Shows text rows through RowDelegate, which hands each visible row to DrawItem with its rectangle
 * and selection state; DrawItem paints from the colours kept in the members. The setters store a
 * colour and repaint; the row text and background also go into the palette, whose base colour
 * fills the viewport below the last row. Every row is RowHeight tall, so a font change lays the
 * rows out again.
 */
#include "skin/list_box_ex.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyledItemDelegate>

namespace qm {
namespace {

// Hands every row to CListBoxEx::DrawItem; no focus frame, no hover look.
class RowDelegate : public QStyledItemDelegate {
 public:
  explicit RowDelegate(CListBoxEx* list) : QStyledItemDelegate(list), m_list(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // Saved and restored around DrawItem, which sets the font and pen, so nothing it changes
    // reaches the next row.
    painter->save();
    m_list->DrawItem(*painter, option.rect, index.row(),
                     option.state.testFlag(QStyle::State_Selected));
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    // The same hint for every row, matching setUniformItemSizes: the viewport's width and the
    // height derived from the font.
    return QSize(m_list->viewport()->width(), m_list->RowHeight());
  }

 private:
  CListBoxEx* m_list;
};

}  // namespace

CListBoxEx::CListBoxEx(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new RowDelegate(this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Qt's own item editors never open; in-place edits go through CLBEditorWnd.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  ApplyPalette();
}

CListBoxEx::CListBoxEx(QWidget* parent, const QRect& rect, int control_id) : CListBoxEx(parent) {
  m_controlId = control_id;
  setGeometry(rect);
  show();
}

CListBoxEx::~CListBoxEx() = default;

void CListBoxEx::SetSelectionColors(const QColor& fill, const QColor& text) {
  m_selectionFill = fill;
  m_selectedText = text;
  // The selection colours are read only by DrawItem, so a repaint is enough; the row colours also
  // go to the palette.
  viewport()->update();
}

void CListBoxEx::SetRowColors(const QColor& text, const QColor& background) {
  m_rowText = text;
  m_rowBackground = background;
  ApplyPalette();
}

void CListBoxEx::SetOpaqueText(bool opaque) {
  m_opaqueText = opaque;
  viewport()->update();
}

void CListBoxEx::SetHighlightColor(const QColor& colour) {
  m_highlight = colour;
  viewport()->update();
}

void CListBoxEx::ApplyPalette() {
  QPalette p = palette();
  p.setColor(QPalette::Base, m_rowBackground);
  p.setColor(QPalette::Text, m_rowText);
  setPalette(p);
  viewport()->update();
}

// With a font 13 pixels high a row is 15.
int CListBoxEx::RowHeight() const { return QFontMetrics(font()).height() + kRowPadding; }

QRect CListBoxEx::RowRect(int row) const {
  QListWidgetItem* it = item(row);
  return it ? visualItemRect(it) : QRect();
}

void CListBoxEx::DrawItem(QPainter& painter, const QRect& rect, int row, bool selected) const {
  if (count() == 0 || !item(row)) return;
  const QString text = item(row)->text();
  const QColor text_colour = selected ? m_selectedText : m_rowText;
  const QColor highlight = m_highlight.isValid() ? m_highlight
                                                 : palette().color(QPalette::Highlight);
  const QColor text_background = selected ? highlight : m_rowBackground;
  painter.fillRect(rect, selected ? m_selectionFill : m_rowBackground);

  const QFontMetrics metrics(font());
  // Newlines become spaces so the text stays on the single line drawn below.
  const QString line = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
  if (m_opaqueText && !line.isEmpty()) {
    const int height = metrics.height();
    // Centred vertically, as wide as the text but cut at the row: a 15-pixel row and a 13-pixel
    // font put the box 1 pixel below the row's top.
    const QRect box(rect.left(), rect.top() + (rect.height() - height) / 2,
                    std::min(metrics.horizontalAdvance(line), rect.width()), height);
    painter.fillRect(box, text_background);
  }
  painter.setFont(font());
  painter.setPen(text_colour);
  painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
}

void CListBoxEx::changeEvent(QEvent* event) {
  QListWidget::changeEvent(event);
  // RowHeight follows the font, so the rows are laid out again with new size hints.
  if (event->type() == QEvent::FontChange) doItemsLayout();
}

}  // namespace qm
