#pragma once
// CSkinScrollWnd: a frame that takes a scrollable window's place and shows skinned scroll bars
// (CSkinScrollBar) beside it. The wrapped window keeps its own scroll state and offers it through
// CSkinScrollClient; the frame mirrors that state into the bars and forwards the bars' standard
// scroll requests to the window.
#include <QImage>
#include <QPointer>
#include <QWidget>

#include "skin/skin_scroll_bar.h"

namespace qm {

// Implemented by a window wrapped with CSkinScrollWnd (next to its QWidget base).
class CSkinScrollClient {
 public:
  virtual ~CSkinScrollClient() = default;
  // Whether the window scrolls in that direction (it would have a standard bar there).
  virtual bool HasScrollBar(Qt::Orientation orientation) const = 0;
  // Whether its vertical bar belongs on the left.
  virtual bool ScrollBarOnLeft() const { return false; }
  // The window's scroll state in that direction.
  virtual SkinScrollInfo ScrollState(Qt::Orientation orientation) const = 0;
  // A standard scroll request (ScrollCode; `position` for the two thumb codes).
  virtual void OnScrollRequest(Qt::Orientation orientation, int code, int position) = 0;
};

class CSkinScrollWnd : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHorizontalBarId = 100;
  static constexpr int kVerticalBarId = 101;
  static constexpr int kLimitId = 200;
  enum class Corner { kNone, kBottomLeft, kBottomRight };

  explicit CSkinScrollWnd(QWidget* parent = nullptr);
  ~CSkinScrollWnd() override;

  // Takes `wrapped`'s place in its parent (same rectangle, same visibility) and moves it into the
  // clipping child "LIMIT". `wrapped` must implement CSkinScrollClient; otherwise nothing happens
  // and false is returned. The strip is shared with the bars.
  bool SkinWindow(QWidget* wrapped, const QImage& strip);

  // Copies the wrapped window's scroll state into every shown bar whose copy differs (a bar being
  // dragged keeps its thumb where the pointer has it); a bar is enabled only while
  // maximum >= page. Runs by itself whenever the wrapped window repaints; owners that change the
  // state without repainting call it.
  void SyncBars();
  // Places "LIMIT" and the bars for the bars the wrapped window has.
  void Relayout();

  CSkinScrollBar* VerticalBar() const { return m_vbar; }
  CSkinScrollBar* HorizontalBar() const { return m_hbar; }
  QWidget* Limit() const { return m_limit; }
  QWidget* Wrapped() const { return m_wrapped; }
  Corner CornerState() const { return m_corner; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Q_DISABLE_COPY_MOVE(CSkinScrollWnd)
  CSkinScrollClient* Client() const;
  void Forward(Qt::Orientation orientation, int code, int position);
  void SyncBar(CSkinScrollBar* bar, Qt::Orientation orientation);

  QWidget* m_limit;
  CSkinScrollBar* m_hbar;
  CSkinScrollBar* m_vbar;
  QPointer<QWidget> m_wrapped;
  QImage m_strip;
  bool m_forwarding = false;
  Corner m_corner = Corner::kNone;
};

}  // namespace qm
