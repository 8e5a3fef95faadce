#pragma once
// CListBoxEx: the list of the program's editable text rows (macro names, macro lines, profile
// names), drawn in the skin's colours. Rows carry only their text. An in-place editor
// (CLBEditorWnd) can open over one row; the list reports the end of every edit with editEnded.
#include <QColor>
#include <QListWidget>
#include <QRect>

namespace qm {

class CListBoxEx : public QListWidget {
  Q_OBJECT

 public:
  // 0x181848 and 0xFFFFFF in 0x00BBGGRR notation: the colours every owner uses.
  static inline const QColor kDefaultSelectionFill{0x48, 0x18, 0x18};
  static inline const QColor kDefaultSelectedText{0xFF, 0xFF, 0xFF};
  static constexpr int kRowPadding = 2;  // row height = font height + this

  explicit CListBoxEx(QWidget* parent = nullptr);
  // A visible child at `rect` (parent's client coordinates).
  CListBoxEx(QWidget* parent, const QRect& rect, int control_id);
  ~CListBoxEx() override;

  // Background and text of the selected row.
  void SetSelectionColors(const QColor& fill, const QColor& text);
  // Text and background of the other rows and of the empty area below them.
  void SetRowColors(const QColor& text, const QColor& background);
  // Opaque text (the default) paints each row's text on its text background: the selected row's
  // text then sits on the highlight colour inside the selection fill. Transparent text does not.
  void SetOpaqueText(bool opaque);
  // The highlight colour behind opaque selected text (the palette's highlight unless set).
  void SetHighlightColor(const QColor& colour);

  int ControlId() const { return m_controlId; }
  int RowHeight() const;
  // A row's rectangle in viewport coordinates (the editor's parent is the viewport).
  QRect RowRect(int row) const;

  // Draws one row; the list paints every visible row through this.
  virtual void DrawItem(QPainter& painter, const QRect& rect, int row, bool selected) const;

 signals:
  // An in-place edit of `row` ended (accepted or discarded). Posted by the editor after it has
  // finished; `editor_id` is the editor's control id (1).
  void editEnded(int editor_id, int row);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  Q_DISABLE_COPY_MOVE(CListBoxEx)
  void ApplyPalette();

  int m_controlId = 0;
  QColor m_selectionFill = kDefaultSelectionFill;
  QColor m_selectedText = kDefaultSelectedText;
  QColor m_rowText{0xFF, 0xFF, 0xFF};
  QColor m_rowBackground{0x28, 0x28, 0x28};
  QColor m_highlight;  // invalid: the palette's highlight
  bool m_opaqueText = true;
};

}  // namespace qm
