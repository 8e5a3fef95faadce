#include "skin/marker_slider.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "skin/skin_image.h"

namespace qm {
namespace {

int ClampToRange(qint64 value, int minimum, int maximum) {
  return int(std::max<qint64>(minimum, std::min<qint64>(value, maximum)));
}

}  // namespace

CDMarkerBase::CDMarkerBase(QWidget* parent, const QRect& rect, int control_id)
    : QWidget(parent), m_controlId(control_id) {
  setFocusPolicy(Qt::NoFocus);
  setGeometry(rect);
  show();
}

CDMarkerBase::~CDMarkerBase() = default;

void CDMarkerBase::SetImages(int left, int top, int right, int bottom, const QImage& empty_source,
                             const QImage& filled_source) {
  m_empty = CropBitmap(empty_source, left, top, right, bottom);
  m_filled = CropBitmap(filled_source, left, top, right, bottom);
  update();
}

void CDMarkerBase::SetRange(int minimum, int maximum) {
  m_minimum = minimum;
  m_maximum = maximum;
  update();
}

void CDMarkerBase::SetPos(int value) {
  m_value = (value >= m_minimum && value <= m_maximum) ? value : m_minimum;
  repaint();
}

int CDMarkerBase::Length() const { return Vertical() ? height() : width(); }

int CDMarkerBase::FillExtent() const {
  const int length = Length();
  const qint64 divisor = qint64(m_maximum) - m_minimum - 1;
  const qint64 steps = qint64(m_value) - m_minimum;
  if (steps <= 0 || length <= 0) return 0;
  // A two-value range has no divisor: its upper value shows the bar full.
  if (divisor <= 0) return length;
  return int(std::min<qint64>(length, length * steps / divisor));
}

void CDMarkerBase::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!m_empty.isNull()) painter.drawImage(0, 0, m_empty);
  const int fill = FillExtent();
  if (fill <= 0 || m_filled.isNull()) return;
  if (Vertical()) {
    // The filled image's top rows go to the bottom of the bar, so the bar grows upwards.
    painter.drawImage(QRect(0, height() - fill, width(), fill), m_filled,
                      QRect(0, 0, width(), fill));
  } else {
    painter.drawImage(QRect(0, 0, fill, height()), m_filled, QRect(0, 0, fill, height()));
  }
}

void CDMarkerBase::mousePressEvent(QMouseEvent* event) {
  // Qt's implicit grab on the press plays the part of the mouse capture.
  if (event->button() == Qt::LeftButton) m_dragging = true;
  QWidget::mousePressEvent(event);
}

void CDMarkerBase::mouseMoveEvent(QMouseEvent* event) {
  if (m_dragging) {
    m_value = ValueAt(event->position().toPoint());
    update();
  }
  QWidget::mouseMoveEvent(event);
}

void CDMarkerBase::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  m_dragging = false;
  m_value = ValueAt(event->position().toPoint());
  const int value = m_value;
  const int id = m_controlId;
  // Posted, as a window message would be: the owner hears of it after the release is handled.
  QMetaObject::invokeMethod(
      this, [this, value, id] { emit sliderMoved(value, id); }, Qt::QueuedConnection);
  QWidget::mouseReleaseEvent(event);
  update();
}

void CDMarkerBase::EndDragWithoutReport() {
  if (!m_dragging) return;
  m_dragging = false;
  update();
}

void CDMarkerBase::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Losing the window or being disabled mid-drag ends the drag; the dragged value stays shown
  // until the owner sets one, and nothing is reported.
  if ((event->type() == QEvent::ActivationChange && !isActiveWindow()) ||
      (event->type() == QEvent::EnabledChange && !isEnabled()))
    EndDragWithoutReport();
}

CDMarker::CDMarker(QWidget* parent, const QRect& rect, int control_id)
    : CDMarkerBase(parent, rect, control_id) {}

int CDMarker::ValueAt(QPoint pos) const {
  const int w = width();
  if (w <= 0) return Minimum();
  const qint64 x = std::max(pos.x(), 0);
  const qint64 value = Minimum() + (qint64(Maximum()) - Minimum()) * x / w;
  return ClampToRange(value, Minimum(), Maximum());
}

CDMarkerV::CDMarkerV(QWidget* parent, const QRect& rect, int control_id)
    : CDMarkerBase(parent, rect, control_id) {}

int CDMarkerV::ValueAt(QPoint pos) const {
  const int h = height();
  if (h <= 0) return Minimum();
  const qint64 y = std::min(pos.y(), h);
  const qint64 value = Minimum() + (qint64(Maximum()) - Minimum()) * (h - y) / h;
  return ClampToRange(value, Minimum(), Maximum());
}

}  // namespace qm
