#pragma once
// The value sliders: a bar drawn from an empty and a filled track image, filled in proportion to
// the value. Pressing on the bar and dragging moves the value with the pointer; releasing the
// button reports the final value to the owner. No thumb, no keyboard, no ticks: labels and value
// texts belong to the owning window. CDMarker is horizontal, CDMarkerV vertical (grows upwards).
#include <QImage>
#include <QRect>
#include <QWidget>

namespace qm {

class CDMarkerBase : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kInitialMinimum = 0;
  static constexpr int kInitialMaximum = 10;

  ~CDMarkerBase() override;

  // Cuts the rectangle from each source into the empty and the filled track image.
  void SetImages(int left, int top, int right, int bottom, const QImage& empty_source,
                 const QImage& filled_source);

  // The owner sets the range directly after creation; the value is left as it is.
  void SetRange(int minimum, int maximum);
  int Minimum() const { return m_minimum; }
  int Maximum() const { return m_maximum; }

  // A value outside minimum..maximum shows the minimum (it does not clamp to the nearer end).
  // Repaints at once; reports nothing.
  void SetPos(int value);
  int GetPos() const { return m_value; }
  int ControlId() const { return m_controlId; }
  bool IsDragging() const { return m_dragging; }

  // Pixels of the bar shown filled: length x (value - minimum) / (maximum - minimum - 1), cut at
  // the bar's end, so the bar is already full at maximum - 1.
  int FillExtent() const;
  // The value the pointer at `pos` (slider coordinates) selects, clamped to minimum..maximum.
  virtual int ValueAt(QPoint pos) const = 0;

 signals:
  // Posted when the left button is released over the slider (or after a drag that began on it):
  // the new value and the control id. Never sent while dragging nor by SetPos.
  void sliderMoved(int value, int control_id);

 protected:
  CDMarkerBase(QWidget* parent, const QRect& rect, int control_id);

  int Length() const;  // along the axis
  virtual bool Vertical() const = 0;

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  Q_DISABLE_COPY_MOVE(CDMarkerBase)
  void EndDragWithoutReport();

  int m_controlId = 0;
  QImage m_empty;
  QImage m_filled;
  bool m_dragging = false;
  int m_minimum = kInitialMinimum;
  int m_maximum = kInitialMaximum;
  int m_value = kInitialMinimum;
};

class CDMarker : public CDMarkerBase {
  Q_OBJECT

 public:
  // A visible child of `parent` at `rect` (parent's client coordinates), range 0..10, value 0.
  CDMarker(QWidget* parent, const QRect& rect, int control_id);
  int ValueAt(QPoint pos) const override;

 protected:
  bool Vertical() const override { return false; }
};

class CDMarkerV : public CDMarkerBase {
  Q_OBJECT

 public:
  CDMarkerV(QWidget* parent, const QRect& rect, int control_id);
  int ValueAt(QPoint pos) const override;

 protected:
  bool Vertical() const override { return true; }
};

}  // namespace qm
