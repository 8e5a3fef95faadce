#pragma once
// CSkinScrollBar: a scroll bar drawn from the skin's scroll-bar strip (9 columns x 3 rows of
// cells: up/down arrow, thumb and track of a vertical bar, the same four of a horizontal bar, and
// the corner box; rows normal, hover, pressed). It shows a copy of a scrolled window's state and
// sends the standard scroll requests; its owner applies them and sets the new state back.
#include <QImage>
#include <QWidget>

#include <utility>

class QTimer;

namespace qm {

// The standard scroll request codes.
enum ScrollCode {
  kScrollLineUp = 0,
  kScrollLineDown = 1,
  kScrollPageUp = 2,
  kScrollPageDown = 3,
  kScrollThumbPosition = 4,
  kScrollThumbTrack = 5,
};

// A scrolled window's scroll state. Positions run from minimum to the last position at which a
// whole page is visible: maximum - page + 1 (maximum itself when page is 0).
struct SkinScrollInfo {
  int minimum = 0;
  int maximum = 0;
  int page = 0;
  int position = 0;
  int drag_position = -1;  // the thumb's position while it is dragged, -1 otherwise

  int LastPosition() const { return page > 0 ? maximum - page + 1 : maximum; }
  friend bool operator==(const SkinScrollInfo&, const SkinScrollInfo&) = default;
};

enum class ScrollPart { kNone, kFirstArrow, kTrackBefore, kThumb, kTrackAfter, kSecondArrow };

// Where the parts of a bar lie along its axis, in pixels from its start.
struct ScrollBarGeometry {
  static constexpr int kMinThumb = 12;

  int length = 0;       // L
  int arrow = 0;        // a: a cell, or half the bar when it is shorter than two cells
  int track = 0;        // T = L - 2 cells, at least 0
  int thumb = 0;        // t: 0 when nothing scrolls or the track is shorter than the minimum
  int thumb_start = 0;  // s

  // `position` is the drag position while the thumb is dragged, else the position.
  static ScrollBarGeometry Compute(int length, int cell, const SkinScrollInfo& info,
                                   int position);
  // The part at `along` (negative or beyond the end: none).
  ScrollPart HitTest(int along) const;
  // [begin, end) of a part along the axis.
  std::pair<int, int> Extent(ScrollPart part) const;
};

class CSkinScrollBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kStripColumns = 9;
  static constexpr int kStripRows = 3;
  static constexpr int kCornerColumn = 8;
  static constexpr int kRepeatDelayMs = 500;
  static constexpr int kRepeatIntervalMs = 100;
  static constexpr int kThumbCapPixels = 6;  // thumb ends copied once, the middle tiled

  CSkinScrollBar(Qt::Orientation orientation, QWidget* parent, int control_id);
  ~CSkinScrollBar() override;

  // The strip is shared, not owned. The bar's thickness becomes one cell width (the width of a
  // vertical bar, the height of a horizontal one).
  void SetStrip(const QImage& strip);
  const QImage& Strip() const { return m_strip; }
  int Cell() const { return m_cell; }
  int RowHeight() const { return m_rowHeight; }
  int Thickness() const;
  Qt::Orientation Orientation() const { return m_orientation; }
  int ControlId() const { return m_controlId; }

  // The standard set-scroll-info request: page is limited to range + 1 and the position to
  // minimum..last position. The drag position is kept.
  void SetScrollInfo(const SkinScrollInfo& info, bool redraw = true);
  SkinScrollInfo GetScrollInfo() const;

  ScrollBarGeometry Geometry() const;
  ScrollPart HitTest(QPoint pos) const;

  ScrollPart HotPart() const { return m_hotPart; }
  ScrollPart PressedPart() const { return m_pressedPart; }
  bool IsDragging() const { return m_dragging; }
  bool IsRepeating() const { return m_repeating; }
  // The auto-repeat timer: interval in milliseconds while it runs, 0 while it is stopped.
  int TimerInterval() const;
  // The auto-repeat timer's handler (public so tests can drive it without waiting).
  void OnTimer();

  QSize sizeHint() const override;

 signals:
  // A standard scroll request; `position` is meaningful for the two thumb codes.
  void scrollRequest(int code, int position);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  Q_DISABLE_COPY_MOVE(CSkinScrollBar)

  int Along(QPoint pos) const;
  int Length() const;
  bool InThumb(QPoint pos) const;
  void StopTimer();
  int ArrowRow(ScrollPart part) const;
  QRect PartRect(int begin, int end) const;
  QRect CellRect(int column, int row) const;
  void DrawArrow(QPainter& painter, const QRect& target, int column, int row) const;
  void TileCell(QPainter& painter, int begin, int end, int column, int row) const;
  void DrawThumb(QPainter& painter, int begin, int end, int row) const;

  Qt::Orientation m_orientation;
  int m_controlId;
  QImage m_strip;
  int m_cell = 0;
  int m_rowHeight = 0;
  SkinScrollInfo m_info;
  int m_dragPos = -1;
  bool m_dragging = false;
  int m_pressPoint = 0;
  int m_dragStartPos = 0;
  ScrollPart m_pressedPart = ScrollPart::kNone;
  bool m_repeating = false;
  bool m_outside = false;
  ScrollPart m_hotPart = ScrollPart::kNone;
  QPoint m_pointer;  // last pointer position seen, in bar coordinates
  QTimer* m_timer;
};

}  // namespace qm
