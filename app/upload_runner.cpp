#include "app/upload_runner.h"

#include <QMetaObject>

namespace qm {

UploadRunner::UploadRunner(QObject* parent) : QObject(parent) {}

UploadRunner::~UploadRunner() { Wait(); }

bool UploadRunner::Start(std::function<bool()> job) {
  if (m_running) return false;
  Wait();  // a thread whose result is still on its way
  m_running = true;
  m_thread = std::thread([this, job = std::move(job)] {
    const bool ok = job();
    // The runner outlives the thread (its destructor joins), and a queued call whose context
    // object is gone by delivery time is dropped by Qt.
    QMetaObject::invokeMethod(
        this, [this, ok] {
          m_running = false;
          emit finished(ok);
        },
        Qt::QueuedConnection);
  });
  return true;
}

void UploadRunner::Wait() {
  if (m_thread.joinable()) m_thread.join();
}

}  // namespace qm
