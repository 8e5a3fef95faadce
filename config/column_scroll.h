#pragma once
// The vertical scroll state of the settings column: how tall its contents are, how much of them
// is visible and where the view stands, with the requests a scroll bar and the wheel make. One
// rule keeps the position in range everywhere: 0 .. content - page.
#include <cstdint>

namespace qm {

// The standard scroll request codes (the same numbers a scroll bar sends).
enum class ScrollRequest : int {
  kLineUp = 0,
  kLineDown = 1,
  kPageUp = 2,
  kPageDown = 3,
  kThumbPosition = 4,
  kThumbTrack = 5,
};

inline constexpr int kScrollLinePixels = 60;  // one line up or down
inline constexpr int kWheelNotch = 120;       // wheel delta of one classic notch
inline constexpr int kWheelPageMode = -1;     // wheel lines meaning "one screen per notch"

// The last position at which a whole page is visible: max(0, content - page).
int LastScrollPosition(int content, int page);

// `position` kept within 0 .. LastScrollPosition(content, page).
int ClampScrollPosition(int position, int content, int page);

// How far one classic wheel notch scrolls with the desktop's wheel setting `wheel_lines` (lines
// per notch, or kWheelPageMode): one line (60 pixels) for fewer than 6 lines, a line per three
// lines from 6 on (9 lines: 180 pixels), one page in page mode.
int WheelPixelsPerNotch(int wheel_lines, int page);

class ColumnScroll {
 public:
  // Range and page for new contents or a new visible height. With everything visible the page is
  // the visible height and nothing scrolls; otherwise the position keeps its share of the old page
  // and is clamped. Returns how far the position moved (new - old).
  int Recompute(int content, int visible);

  // A scroll bar request; `thumb` is the requested position of the two thumb requests. Returns the
  // offset applied after clamping (0: nothing moved). Unknown requests are ignored.
  int Request(ScrollRequest request, int thumb = 0);

  // A wheel turn of `angle_delta` (positive: away from the user, scrolls up). Deltas smaller than
  // a notch (high-resolution wheels, touchpads) add up, so any sequence of deltas summing to one
  // notch scrolls exactly as far as one notch. Returns the offset applied.
  int Wheel(int angle_delta, int wheel_lines);

  // Whether anything can scroll (a wheel turn is then handled).
  bool CanScroll() const { return LastPosition() > 0; }

  int Content() const { return m_content; }
  int Page() const { return m_page; }
  int Position() const { return m_position; }
  int Maximum() const { return m_content > 0 ? m_content - 1 : 0; }
  int LastPosition() const { return LastScrollPosition(m_content, m_page); }

 private:
  int MoveBy(int offset);

  int m_content = 0;
  int m_page = 0;
  int m_position = 0;
  std::int64_t m_wheelRemainder = 0;  // wheel delta x pixels per notch not yet scrolled
};

}  // namespace qm
