#pragma once
// ReaderEvent on an eventfd: signalled while the counter is nonzero, so the same descriptor can
// sit in a poll() beside a device node and a read blocked there wakes when the event is set.
#include <memory>

#include "platform/hid_platform.h"
#include "platform/linux/sys_calls.h"

namespace qm {

class EventFdReaderEvent final : public ReaderEvent {
 public:
  // nullptr when no eventfd can be created.
  static std::unique_ptr<EventFdReaderEvent> Create(SysCalls& sys = RealSysCalls());
  ~EventFdReaderEvent() override;
  EventFdReaderEvent(const EventFdReaderEvent&) = delete;
  EventFdReaderEvent& operator=(const EventFdReaderEvent&) = delete;

  void Set() override;
  void Reset() override;
  bool IsSet() const override;
  void Wait() override;

  // Readable (POLLIN) exactly while the event is set.
  int Fd() const { return fd_; }

 private:
  EventFdReaderEvent(SysCalls& sys, int fd) : sys_(sys), fd_(fd) {}
  SysCalls& sys_;
  int fd_;
};

}  // namespace qm
