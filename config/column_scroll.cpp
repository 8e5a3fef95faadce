/*
 * Keeps a scroll position within 0 .. content - page and turns scroll bar requests and wheel
 * deltas into clamped moves. Every move goes through MoveBy, which clamps against the stored
 * content and page and returns the offset applied. Recompute must run whenever the content or the
 * visible height changes.
 */
#include "config/column_scroll.h"

#include <algorithm>

namespace qm {

int LastScrollPosition(int content, int page) { return std::max(0, content - page); }

int ClampScrollPosition(int position, int content, int page) {
  return std::clamp(position, 0, LastScrollPosition(content, page));
}

int WheelPixelsPerNotch(int wheel_lines, int page) {
  if (wheel_lines == kWheelPageMode) return page;
  const int lines = std::max(wheel_lines, 1);
  // 3 lines give 1 step (60 px) and 10 lines give 3 steps (180 px); counts below 1, other than
  // page mode, count as 1.
  const int steps = lines < 6 ? 1 : lines / 3;
  return steps * kScrollLinePixels;
}

int ColumnScroll::Recompute(int content, int visible) {
  const int old = m_position;
  m_content = std::max(content, 0);
  visible = std::max(visible, 0);
  if (visible < m_content) {
    // Position 300 on an old page of 600 with 400 now visible becomes 200 and is then clamped. The
    // 64-bit product cannot overflow.
    if (m_page > 0 && m_position > 0)
      m_position = static_cast<int>(std::int64_t(m_position) * visible / m_page);
    m_page = visible;
    m_position = ClampScrollPosition(m_position, m_content, m_page);
  } else {
    m_page = visible;
    m_position = 0;
  }
  // Drops any partial notch left over, so it does not add to the next turn after the change.
  m_wheelRemainder = 0;
  return m_position - old;
}

int ColumnScroll::MoveBy(int offset) {
  const int old = m_position;
  m_position = ClampScrollPosition(m_position + offset, m_content, m_page);
  return m_position - old;
}

int ColumnScroll::Request(ScrollRequest request, int thumb) {
  switch (request) {
    case ScrollRequest::kLineUp: return MoveBy(-kScrollLinePixels);
    case ScrollRequest::kLineDown: return MoveBy(kScrollLinePixels);
    case ScrollRequest::kPageUp: return MoveBy(-m_page);
    case ScrollRequest::kPageDown: return MoveBy(m_page);
    case ScrollRequest::kThumbPosition:
    case ScrollRequest::kThumbTrack: return MoveBy(thumb - m_position);
  }
  return 0;
}

int ColumnScroll::Wheel(int angle_delta, int wheel_lines) {
  if (!CanScroll() || angle_delta == 0) return 0;
  // A turn the other way starts afresh rather than first paying back the old remainder.
  if ((m_wheelRemainder < 0) != (angle_delta > 0) && m_wheelRemainder != 0) m_wheelRemainder = 0;
  // Positive deltas scroll up: the position falls.
  m_wheelRemainder -= std::int64_t(angle_delta) * WheelPixelsPerNotch(wheel_lines, m_page);
  // Division truncates toward zero, so the leftover keeps the sign of the turn. A delta of 40 with
  // 9 lines adds -7200, scrolls -60 px and leaves 0.
  const std::int64_t pixels = m_wheelRemainder / kWheelNotch;
  m_wheelRemainder -= pixels * kWheelNotch;
  return MoveBy(static_cast<int>(pixels));
}

}  // namespace qm
