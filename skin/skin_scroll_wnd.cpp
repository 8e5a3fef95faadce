/*
 * Wraps a window that implements CSkinScrollClient and draws skinned bars beside it. SkinWindow
 * puts the frame in the window's old place and moves the window into the clipping child "LIMIT".
 * Relayout then sizes "LIMIT" and shows only the bars the client has, and SyncBars copies the
 * client's state into those bars. The event filter reruns SyncBars whenever the window paints or
 * shows. A bar's request goes through Forward to the client, and the resulting state comes back
 * into that bar. m_forwarding blocks the filter's sync while a request is being applied.
 */
#include "skin/skin_scroll_wnd.h"

#include <QCoreApplication>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace qm {

CSkinScrollWnd::CSkinScrollWnd(QWidget* parent)
    : QWidget(parent),
      m_limit(new QWidget(this)),
      m_hbar(new CSkinScrollBar(Qt::Horizontal, this, kHorizontalBarId)),
      m_vbar(new CSkinScrollBar(Qt::Vertical, this, kVerticalBarId)) {
  setObjectName(QStringLiteral("SkinScrollBarFrame"));
  m_limit->setObjectName(QStringLiteral("LIMIT"));
  // Both bars start hidden; SyncBar skips hidden bars, so no state is copied until Relayout has
  // shown the bars the client has.
  m_hbar->hide();
  m_vbar->hide();
  connect(m_vbar, &CSkinScrollBar::scrollRequest, this,
          [this](int code, int position) { Forward(Qt::Vertical, code, position); });
  connect(m_hbar, &CSkinScrollBar::scrollRequest, this,
          [this](int code, int position) { Forward(Qt::Horizontal, code, position); });
}

CSkinScrollWnd::~CSkinScrollWnd() {
  // The wrapped window is deleted with the frame's children; nothing of it may call back.
  if (m_wrapped) {
    m_wrapped->removeEventFilter(this);
    disconnect(m_wrapped, nullptr, this, nullptr);
  }
}

CSkinScrollClient* CSkinScrollWnd::Client() const {
  // The client interface is a second base beside QWidget, so it is reached by cross-cast; a
  // wrapped widget deleted elsewhere leaves the QPointer null and this returns null.
  return m_wrapped ? dynamic_cast<CSkinScrollClient*>(m_wrapped.data()) : nullptr;
}

bool CSkinScrollWnd::SkinWindow(QWidget* wrapped, const QImage& strip) {
  // Refuses null, a widget that is not a client, and any second wrap.
  if (!wrapped || !dynamic_cast<CSkinScrollClient*>(wrapped) || m_wrapped) return false;
  m_strip = strip;
  m_hbar->SetStrip(strip);
  m_vbar->SetStrip(strip);

  QWidget* former_parent = wrapped->parentWidget();
  const QRect place = wrapped->geometry();
  const bool visible = !wrapped->isHidden();
  if (parentWidget() != former_parent) setParent(former_parent);
  setGeometry(place);
  // Placing the frame just under the window in its parent's stacking order gives the frame the
  // window's place once the window moves out.
  if (former_parent) stackUnder(wrapped);

  // Inside "LIMIT" the window's coordinates are relative to "LIMIT", so it moves to the origin;
  // its old visibility passes to the frame instead.
  wrapped->setParent(m_limit);
  wrapped->move(0, 0);
  wrapped->show();
  wrapped->installEventFilter(this);
  m_wrapped = wrapped;
  // The frame lives as long as the window it wraps.
  connect(wrapped, &QObject::destroyed, this, [this] { deleteLater(); });

  Relayout();
  SyncBars();
  setVisible(visible);
  return true;
}

void CSkinScrollWnd::Relayout() {
  CSkinScrollClient* client = Client();
  if (!client) return;
  const bool vertical = client->HasScrollBar(Qt::Vertical);
  const bool horizontal = client->HasScrollBar(Qt::Horizontal);
  const bool left = vertical && client->ScrollBarOnLeft();
  const int vt = vertical ? m_vbar->Thickness() : 0;
  const int ht = horizontal ? m_hbar->Thickness() : 0;
  const int w = width();
  const int h = height();

  // With w=200, h=100, both bars 16 thick and on the right: "LIMIT" is (0,0,184,84), the vertical
  // bar is at x=184 with height 84, the horizontal bar is at y=84 with width 184, and paintEvent
  // fills the 16x16 corner at (184,84).
  const QRect limit(left ? vt : 0, 0, std::max(0, w - vt), std::max(0, h - ht));
  m_limit->setGeometry(limit);
  m_wrapped->setGeometry(0, 0, limit.width(), limit.height());
  m_vbar->setGeometry(left ? 0 : w - vt, 0, vt, std::max(0, h - ht));
  m_vbar->setVisible(vertical);
  m_hbar->setGeometry(left ? vt : 0, h - ht, std::max(0, w - vt), ht);
  m_hbar->setVisible(horizontal);
  m_corner = vertical && horizontal ? (left ? Corner::kBottomLeft : Corner::kBottomRight)
                                    : Corner::kNone;
  update();
}

void CSkinScrollWnd::SyncBar(CSkinScrollBar* bar, Qt::Orientation orientation) {
  if (bar->isHidden()) return;
  const SkinScrollInfo state = Client()->ScrollState(orientation);
  const SkinScrollInfo shown = bar->GetScrollInfo();
  // drag_position is left out of the comparison, so a change in the drag alone does not reset the
  // bar.
  if (state.minimum != shown.minimum || state.maximum != shown.maximum ||
      state.page != shown.page || state.position != shown.position)
    bar->SetScrollInfo(state, true);
  // With minimum 0, maximum 99 and page 100 the whole content fits, 99 < 100, and the bar is
  // disabled.
  bar->setEnabled(state.maximum >= state.page);
}

void CSkinScrollWnd::SyncBars() {
  if (!Client()) return;
  SyncBar(m_vbar, Qt::Vertical);
  SyncBar(m_hbar, Qt::Horizontal);
}

void CSkinScrollWnd::Forward(Qt::Orientation orientation, int code, int position) {
  CSkinScrollClient* client = Client();
  if (!client) return;
  // While the window handles a request it may repaint at once; that repaint must not copy a
  // half-applied state into the bar.
  m_forwarding = true;
  client->OnScrollRequest(orientation, code, position);
  m_forwarding = false;
  // While the thumb is tracked, the bar's copy is not overwritten, so its thumb stays with the
  // pointer until a later request sets the state back.
  if (code == kScrollThumbTrack) return;
  CSkinScrollBar* bar = orientation == Qt::Vertical ? m_vbar : m_hbar;
  bar->SetScrollInfo(client->ScrollState(orientation), true);
}

bool CSkinScrollWnd::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_wrapped && !m_forwarding &&
      (event->type() == QEvent::Paint || event->type() == QEvent::Show))
    SyncBars();
  return QWidget::eventFilter(watched, event);
}

void CSkinScrollWnd::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Relayout();
}

void CSkinScrollWnd::paintEvent(QPaintEvent*) {
  // The corner box is column 8 of the strip's normal row, scaled into the vt x ht square that both
  // bars leave free.
  if (m_corner == Corner::kNone || m_strip.isNull()) return;
  const int cell = m_vbar->Cell();
  const int vt = m_vbar->Thickness();
  const int ht = m_hbar->Thickness();
  const QRect corner(m_corner == Corner::kBottomLeft ? 0 : width() - vt, height() - ht, vt, ht);
  QPainter painter(this);
  painter.drawImage(corner, m_strip,
                    QRect(CSkinScrollBar::kCornerColumn * cell, 0, cell, m_vbar->RowHeight()));
}

void CSkinScrollWnd::wheelEvent(QWheelEvent* event) {
  // The wheel over a bar scrolls the wrapped window; a wheel event the window itself left
  // unhandled arrives here from inside "LIMIT" and goes no further.
  const QPoint at = event->position().toPoint();
  // Sending a wheel event from inside "LIMIT" back to the window would deliver it there a second
  // time.
  if (!m_wrapped || m_limit->geometry().contains(at)) {
    event->ignore();
    return;
  }
  // Only the position changes, mapped into the window's coordinates; deltas, buttons, modifiers,
  // phase and source are kept.
  QWheelEvent copy(m_wrapped->mapFrom(this, event->position()), event->globalPosition(),
                   event->pixelDelta(), event->angleDelta(), event->buttons(),
                   event->modifiers(), event->phase(), event->inverted(), event->source());
  QCoreApplication::sendEvent(m_wrapped, &copy);
  event->setAccepted(copy.isAccepted());
}

}  // namespace qm
