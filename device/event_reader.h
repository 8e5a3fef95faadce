#pragma once
// The event reader: a thread that waits for the mouse's event reports on the event collection
// and hands each 06 07 kind value report on. It blocks in the platform (no polling), runs until
// stopped, and wakes whenever the link's ReaderEvent is signalled.
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

namespace qm {

class HidLink;

inline constexpr size_t kEventBufferSize = 40;

class EventReader {
 public:
  // Called on the reader thread for every accepted report.
  using Sink = std::function<void(uint8_t kind, uint8_t value)>;

  // `link` must outlive the reader and have its ReaderEvent created.
  EventReader(HidLink& link, Sink sink);
  ~EventReader();  // stops the thread
  EventReader(const EventReader&) = delete;
  EventReader& operator=(const EventReader&) = delete;

  // Starts the thread (once).
  void Start();
  // Wakes the thread, lets it finish and joins it. Safe to call twice.
  void Stop();

 private:
  void Run();

  HidLink& link_;
  Sink sink_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace qm
