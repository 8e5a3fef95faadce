#pragma once
// Runs one upload at a time on a worker thread and reports its result on the UI thread, so the
// window keeps painting while the mouse is written. The caller guarantees that nothing else uses
// the link or the store until finished() arrives.
#include <QObject>

#include <functional>
#include <thread>

namespace qm {

class UploadRunner final : public QObject {
  Q_OBJECT

 public:
  explicit UploadRunner(QObject* parent = nullptr);
  ~UploadRunner() override;  // waits for a running job

  // False when a job is still running (nothing is started then).
  bool Start(std::function<bool()> job);
  bool Running() const { return m_running; }
  // Blocks until the running job (if any) has ended; its finished() still arrives queued.
  void Wait();

 signals:
  void finished(bool ok);

 private:
  bool m_running = false;
  std::thread m_thread;
};

}  // namespace qm
