/*
 * A scroll bar drawn from a strip of skin cells. ScrollBarGeometry::Compute turns the bar's
 * length, the cell size and the scroll info into arrow, track and thumb extents along the bar.
 * Extent and HitTest map a coordinate along the bar to a part. CSkinScrollBar holds the info and
 * its hover, pressed and drag state, and recomputes the geometry at every paint and hit test.
 * While dragging, it uses the drag position. It never moves itself: it emits scrollRequest codes,
 * and the new position comes back through SetScrollInfo. Pressing an arrow or the track emits
 * once, then repeats on a timer until release or an end.
 */
#include "skin/skin_scroll_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace qm {

ScrollBarGeometry ScrollBarGeometry::Compute(int length, int cell, const SkinScrollInfo& info,
                                             int position) {
  ScrollBarGeometry g;
  g.length = std::max(length, 0);
  // When the bar is shorter than two cells, the arrows share it: length 20 with cell 13 gives
  // arrow 10 and track 0.
  g.arrow = g.length - 2 * cell > 0 ? cell : g.length / 2;
  g.track = std::max(0, g.length - 2 * cell);
  const qint64 range = qint64(info.maximum) - info.minimum;
  const qint64 span = range - info.page + 1;  // number of positions with a whole page shown
  const bool scrollable = span > 0;
  // A thumb is sized only when something scrolls and the track can hold kMinThumb.
  if (scrollable && g.track >= kMinThumb) {
    // The thumb takes page / (range + 1) of the track, is raised to kMinThumb and is capped at the
    // track. For track 100, page 10 and range 99, that is 10 before the kMinThumb floor.
    g.thumb = std::max<qint64>(g.track * qint64(info.page) / (range + 1), kMinThumb);
    g.thumb = std::min(g.thumb, g.track);
  }
  if (scrollable) {
    const qint64 p = std::clamp<qint64>(qint64(position) - info.minimum, 0, span);
    // The position's offset is clamped to 0..span and mapped linearly. Span 91, track 100, thumb
    // 10 and offset 45 give 45 * 90 / 91 = 44 pixels past the arrow.
    g.thumb_start = g.arrow + int(p * (g.track - g.thumb) / span);
  } else {
    // When nothing scrolls, the thumb is centred on the track.
    g.thumb_start = g.arrow + (g.track - g.thumb) / 2;
  }
  return g;
}

std::pair<int, int> ScrollBarGeometry::Extent(ScrollPart part) const {
  switch (part) {
    case ScrollPart::kFirstArrow:
      return {0, arrow};
    case ScrollPart::kTrackBefore:
      return {arrow, thumb_start};
    case ScrollPart::kThumb:
      return {thumb_start, thumb_start + thumb};
    case ScrollPart::kTrackAfter:
      return {thumb_start + thumb, length - arrow};
    case ScrollPart::kSecondArrow:
      return {length - arrow, length};
    case ScrollPart::kNone:
      break;
  }
  return {0, 0};
}

ScrollPart ScrollBarGeometry::HitTest(int along) const {
  // Extents are half-open and tried in order, so an empty extent never matches; a coordinate at or
  // past the length gives kNone.
  if (along < 0) return ScrollPart::kNone;
  for (ScrollPart part : {ScrollPart::kFirstArrow, ScrollPart::kTrackBefore, ScrollPart::kThumb,
                          ScrollPart::kTrackAfter, ScrollPart::kSecondArrow}) {
    const auto [begin, end] = Extent(part);
    if (along >= begin && along < end) return part;
  }
  return ScrollPart::kNone;
}

namespace {

// Maps a part to the scroll code it emits; kNone gives -1.
int CodeOf(ScrollPart part) {
  switch (part) {
    case ScrollPart::kFirstArrow:
      return kScrollLineUp;
    case ScrollPart::kSecondArrow:
      return kScrollLineDown;
    case ScrollPart::kTrackBefore:
      return kScrollPageUp;
    case ScrollPart::kTrackAfter:
      return kScrollPageDown;
    case ScrollPart::kThumb:
      return kScrollThumbTrack;
    case ScrollPart::kNone:
      break;
  }
  return -1;
}

}  // namespace

CSkinScrollBar::CSkinScrollBar(Qt::Orientation orientation, QWidget* parent, int control_id)
    : QWidget(parent), m_orientation(orientation), m_controlId(control_id),
      m_timer(new QTimer(this)) {
  // Mouse tracking delivers moves without a button, which the hover look needs.
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  connect(m_timer, &QTimer::timeout, this, &CSkinScrollBar::OnTimer);
}

CSkinScrollBar::~CSkinScrollBar() = default;

void CSkinScrollBar::SetStrip(const QImage& strip) {
  m_strip = strip;
  // Cell width and row height come from dividing the strip by kStripColumns and kStripRows. The
  // bar's fixed thickness is the cell width.
  m_cell = strip.width() / kStripColumns;
  m_rowHeight = strip.height() / kStripRows;
  if (m_orientation == Qt::Vertical)
    setFixedWidth(Thickness());
  else
    setFixedHeight(Thickness());
  update();
}

int CSkinScrollBar::Thickness() const { return m_cell; }

QSize CSkinScrollBar::sizeHint() const {
  return m_orientation == Qt::Vertical ? QSize(Thickness(), 2 * m_cell)
                                       : QSize(2 * m_cell, Thickness());
}

void CSkinScrollBar::SetScrollInfo(const SkinScrollInfo& info, bool redraw) {
  SkinScrollInfo clean = info;
  // The info is sanitised first. The maximum is raised to at least the minimum, and the page is
  // kept within 0..range + 1. For minimum 0 and maximum -5, the maximum becomes 0 and the page is
  // clamped to 0..1. Any drag position passed in is discarded.
  clean.maximum = std::max(info.maximum, info.minimum);
  const qint64 range = qint64(clean.maximum) - clean.minimum;
  clean.page = int(std::clamp<qint64>(info.page, 0, range + 1));
  clean.position = std::clamp(info.position, clean.minimum, clean.LastPosition());
  clean.drag_position = -1;
  m_info = clean;
  if (redraw) update();
}

SkinScrollInfo CSkinScrollBar::GetScrollInfo() const {
  SkinScrollInfo info = m_info;
  // The drag position comes from the widget's own state; it is -1 outside a drag, because the
  // release resets it.
  info.drag_position = m_dragPos;
  return info;
}

int CSkinScrollBar::Length() const {
  return m_orientation == Qt::Vertical ? height() : width();
}

int CSkinScrollBar::Along(QPoint pos) const {
  return m_orientation == Qt::Vertical ? pos.y() : pos.x();
}

ScrollBarGeometry CSkinScrollBar::Geometry() const {
  // While a drag is in progress, the geometry follows the dragged position rather than the stored
  // one.
  return ScrollBarGeometry::Compute(Length(), m_cell, m_info,
                                    m_dragPos >= 0 ? m_dragPos : m_info.position);
}

ScrollPart CSkinScrollBar::HitTest(QPoint pos) const {
  // A point outside the widget is kNone, even when its coordinate along the bar falls within a
  // part.
  if (!rect().contains(pos)) return ScrollPart::kNone;
  return Geometry().HitTest(Along(pos));
}

bool CSkinScrollBar::InThumb(QPoint pos) const {
  return HitTest(pos) == ScrollPart::kThumb;
}

int CSkinScrollBar::TimerInterval() const {
  // Gives 0 while no timer runs.
  return m_timer->isActive() ? m_timer->interval() : 0;
}

void CSkinScrollBar::StopTimer() {
  m_timer->stop();
  m_repeating = false;
}

// --- Mouse --------------------------------------------------------------------------------------

void CSkinScrollBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint pos = event->position().toPoint();
  m_pointer = pos;
  const ScrollPart part = HitTest(pos);
  if (part == ScrollPart::kNone) return;
  if (part == ScrollPart::kThumb) {
    // Pressing the thumb only records where the press was along the bar and the position it
    // started from; nothing is emitted until the pointer moves.
    m_dragging = true;
    m_pressPoint = Along(pos);
    m_dragStartPos = m_dragPos = m_info.position;
    update();
    return;
  }
  m_pressedPart = part;
  m_outside = false;
  m_repeating = false;
  update();
  // Any other part scrolls one step at once, then arms a single-shot delay before repeating.
  emit scrollRequest(CodeOf(part), 0);
  m_timer->setSingleShot(true);
  m_timer->start(kRepeatDelayMs);
}

void CSkinScrollBar::OnTimer() {
  if (m_pressedPart == ScrollPart::kNone) {
    StopTimer();
    return;
  }
  // The first timeout only switches to the repeat interval. The second step is therefore emitted
  // one interval after the delay has passed.
  if (!m_repeating) {
    m_repeating = true;
    m_timer->setSingleShot(false);
    m_timer->start(kRepeatIntervalMs);
    return;
  }
  // With the pointer off the pressed part, the timer keeps running but emits nothing, so repeating
  // resumes when the pointer returns.
  if (m_outside) return;
  // Repeating stops at the end the part scrolls towards, or once the thumb is under the pointer.
  bool at_end = false;
  switch (m_pressedPart) {
    case ScrollPart::kFirstArrow:
      at_end = m_info.position <= m_info.minimum;
      break;
    case ScrollPart::kSecondArrow:
      at_end = m_info.position >= m_info.LastPosition();
      break;
    case ScrollPart::kTrackBefore:
      // Page repeat stops once the thumb has reached the pointer, so the thumb does not page past
      // it.
      at_end = InThumb(m_pointer) || m_info.position <= m_info.minimum;
      break;
    case ScrollPart::kTrackAfter:
      at_end = InThumb(m_pointer) || m_info.position >= m_info.LastPosition();
      break;
    default:
      break;
  }
  if (at_end) {
    StopTimer();
    return;
  }
  emit scrollRequest(CodeOf(m_pressedPart), 0);
}

void CSkinScrollBar::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  m_pointer = pos;
  if (m_dragging) {
    const qint64 range = qint64(m_info.maximum) - m_info.minimum;
    const qint64 span = range - m_info.page + 1;
    // The thumb length as drawn while the track is long enough, even when nothing scrolls.
    ScrollBarGeometry g = Geometry();
    qint64 thumb = range + 1 > 0 ? g.track * qint64(m_info.page) / (range + 1) : 0;
    if (g.track >= ScrollBarGeometry::kMinThumb)
      thumb = std::max<qint64>(thumb, ScrollBarGeometry::kMinThumb);
    const qint64 movable = g.track - thumb;
    // The pixel movement is scaled by span over movable pixels: 20 pixels with span 91 and 90
    // movable pixels give 20 positions. Integer division truncates toward zero.
    const qint64 moved = movable > 0 ? (Along(pos) - m_pressPoint) * span / movable : 0;
    qint64 target = m_dragStartPos + moved;
    // The target is clamped to minimum..minimum + span, and a request is emitted only when it
    // changes.
    target = target < m_info.minimum ? m_info.minimum
                                     : std::min<qint64>(target, m_info.minimum + span);
    if (target != m_dragPos) {
      m_dragPos = int(target);
      update();
      emit scrollRequest(kScrollThumbTrack, m_dragPos);
    }
    return;
  }
  if (m_pressedPart != ScrollPart::kNone) {
    // The pressed part is drawn as unpressed while the pointer is off it.
    const bool outside = HitTest(pos) != m_pressedPart;
    if (outside != m_outside) {
      m_outside = outside;
      update();
    }
    return;
  }
  const ScrollPart hot = HitTest(pos);
  if (hot != m_hotPart) {
    m_hotPart = hot;
    update();
  }
}

void CSkinScrollBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (m_dragging) {
    m_dragging = false;
    // The release emits the final position, then clears the drag so that the geometry follows the
    // stored position again.
    emit scrollRequest(kScrollThumbPosition, m_dragPos);
    m_dragPos = -1;
    update();
  } else if (m_pressedPart != ScrollPart::kNone) {
    StopTimer();
    m_pressedPart = ScrollPart::kNone;
    m_outside = false;
    update();
  }
}

// Qt delivers the second click of a double click here instead of as a press; accepting it without
// acting keeps that click from scrolling.
void CSkinScrollBar::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void CSkinScrollBar::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  // Leaving the widget clears the hover look.
  if (m_hotPart != ScrollPart::kNone) {
    m_hotPart = ScrollPart::kNone;
    update();
  }
}

// --- Drawing ------------------------------------------------------------------------------------

QRect CSkinScrollBar::PartRect(int begin, int end) const {
  // Turns an extent along the bar into a rectangle spanning the bar's whole thickness.
  return m_orientation == Qt::Vertical ? QRect(0, begin, width(), end - begin)
                                       : QRect(begin, 0, end - begin, height());
}

QRect CSkinScrollBar::CellRect(int column, int row) const {
  return QRect(column * m_cell, row * m_rowHeight, m_cell, m_rowHeight);
}

void CSkinScrollBar::DrawArrow(QPainter& painter, const QRect& target, int column, int row) const {
  if (target.isEmpty()) return;
  // The idle look takes the cell's top-left square, the hover and pressed looks the whole cell;
  // either is stretched into the arrow part.
  QRect source = CellRect(column, row);
  if (row == 0) source.setHeight(std::min(m_cell, m_rowHeight));
  painter.drawImage(target, m_strip, source);
}

void CSkinScrollBar::TileCell(QPainter& painter, int begin, int end, int column, int row) const {
  const QRect cell = CellRect(column, row);
  const bool vertical = m_orientation == Qt::Vertical;
  // The cell repeats along the range, and the last tile is cut short: a step of 16 over a range of
  // 40 draws 16, 16 and 8.
  const int step = vertical ? cell.height() : cell.width();
  if (step <= 0) return;
  for (int at = begin; at < end; at += step) {
    const int n = std::min(step, end - at);
    const QRect source = vertical ? QRect(cell.left(), cell.top(), cell.width(), n)
                                  : QRect(cell.left(), cell.top(), n, cell.height());
    painter.drawImage(PartRect(at, at + n), m_strip, source);
  }
}

void CSkinScrollBar::DrawThumb(QPainter& painter, int begin, int end, int row) const {
  const int column = m_orientation == Qt::Vertical ? 2 : 6;
  const QRect cell = CellRect(column, row);
  const bool vertical = m_orientation == Qt::Vertical;
  const int cell_length = vertical ? cell.height() : cell.width();
  const int length = end - begin;
  // The head and tail caps are each at most kThumbCapPixels, no more than half the thumb and no
  // more than half the cell. The tail also never overlaps the head.
  const int head = std::min({kThumbCapPixels, length / 2, cell_length / 2});
  const int tail = std::min(kThumbCapPixels, std::min(length - head, cell_length / 2));
  auto slice = [&](int from, int n) {
    return vertical ? QRect(cell.left(), cell.top() + from, cell.width(), n)
                    : QRect(cell.left() + from, cell.top(), n, cell.height());
  };
  painter.drawImage(PartRect(begin, begin + head), m_strip, slice(0, head));
  painter.drawImage(PartRect(end - tail, end), m_strip, slice(cell_length - tail, tail));
  const int middle = cell_length - 2 * kThumbCapPixels;
  // When the cell cannot hold both caps, there is no middle slice to repeat, and only the caps are
  // drawn.
  if (middle <= 0) return;
  for (int at = begin + head; at < end - tail; at += middle) {
    const int n = std::min(middle, end - tail - at);
    painter.drawImage(PartRect(at, at + n), m_strip, slice(kThumbCapPixels, n));
  }
}

int CSkinScrollBar::ArrowRow(ScrollPart part) const {
  // Row 2 is the pressed look while the pointer stays on the part. Row 1 is hover, shown only when
  // nothing is pressed or dragged. Row 0 is idle.
  if (m_pressedPart == part && !m_outside) return 2;
  if (m_hotPart == part && m_pressedPart == ScrollPart::kNone && !m_dragging) return 1;
  return 0;
}

void CSkinScrollBar::paintEvent(QPaintEvent*) {
  // Nothing is drawn until SetStrip has given a strip with usable cells.
  if (m_strip.isNull() || m_cell <= 0 || m_rowHeight <= 0) return;
  QPainter painter(this);
  const ScrollBarGeometry g = Geometry();
  // Horizontal bars use the strip's columns from 4 on: arrows 4 and 5, thumb 6, track 7. Vertical
  // bars use columns 0, 1, 2 and 3.
  const int base = m_orientation == Qt::Vertical ? 0 : 4;
  DrawArrow(painter, PartRect(0, g.arrow), base, ArrowRow(ScrollPart::kFirstArrow));
  DrawArrow(painter, PartRect(g.length - g.arrow, g.length), base + 1,
            ArrowRow(ScrollPart::kSecondArrow));
  // The track is tiled on both sides of the thumb, always in its normal row.
  TileCell(painter, g.arrow, g.thumb_start, base + 3, 0);
  TileCell(painter, g.thumb_start + g.thumb, g.length - g.arrow, base + 3, 0);
  if (g.thumb > 0) {
    // The thumb shows the pressed row while dragged and the hover row while under the pointer.
    const int row = m_dragging ? 2 : (m_hotPart == ScrollPart::kThumb ? 1 : 0);
    DrawThumb(painter, g.thumb_start, g.thumb_start + g.thumb, row);
  }
}

}  // namespace qm
