#pragma once
// Hands work from any thread to the UI thread's event loop, with a gate: while the gate is held
// (an upload owns the mouse), posted work waits and then runs after the upload, in the order it
// was posted. The device session posts its device events and plug notices through this, so
// their reads never interleave with the upload's transfers.
#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>

#include "platform/ui_poster.h"

namespace qm {

class GatedUiPoster final : public QObject, public UiPoster {
  Q_OBJECT

 public:
  explicit GatedUiPoster(QObject* parent = nullptr);

  // Any thread.
  void Post(std::function<void()> task) override;

  // UI thread only. Hold() makes posted work wait; Release() runs what waited, oldest first,
  // each in its own turn of the event loop, before anything posted later.
  void Hold();
  void Release();
  bool Held() const { return m_held; }
  size_t Waiting() const { return m_waiting.size(); }

 private:
  void Dispatch(std::function<void()> task);
  void RunNextWaiting();

  bool m_held = false;
  bool m_draining = false;
  std::deque<std::function<void()>> m_waiting;
};

}  // namespace qm
