#include "app/gated_ui_poster.h"

#include <QMetaObject>

namespace qm {

GatedUiPoster::GatedUiPoster(QObject* parent) : QObject(parent) {}

void GatedUiPoster::Post(std::function<void()> task) {
  QPointer<GatedUiPoster> self(this);
  QMetaObject::invokeMethod(
      this, [self, task = std::move(task)]() mutable {
        if (self) self->Dispatch(std::move(task));
      },
      Qt::QueuedConnection);
}

void GatedUiPoster::Dispatch(std::function<void()> task) {
  // Work that waited runs first: anything arriving while the queue drains joins its end.
  if (m_held || !m_waiting.empty()) {
    m_waiting.push_back(std::move(task));
    return;
  }
  task();
}

void GatedUiPoster::Hold() { m_held = true; }

void GatedUiPoster::Release() {
  m_held = false;
  if (!m_waiting.empty() && !m_draining) {
    m_draining = true;
    QMetaObject::invokeMethod(this, &GatedUiPoster::RunNextWaiting, Qt::QueuedConnection);
  }
}

void GatedUiPoster::RunNextWaiting() {
  if (m_held || m_waiting.empty()) {
    m_draining = false;
    return;
  }
  std::function<void()> task = std::move(m_waiting.front());
  m_waiting.pop_front();
  // Queue the next one before running this: the task may hold the gate again or open a dialog.
  QMetaObject::invokeMethod(this, &GatedUiPoster::RunNextWaiting, Qt::QueuedConnection);
  task();
}

}  // namespace qm
