#include "platform/linux/eventfd_reader_event.h"

#include <sys/eventfd.h>

#include <cerrno>
#include <cstdint>

namespace qm {

std::unique_ptr<EventFdReaderEvent> EventFdReaderEvent::Create(SysCalls& sys) {
  const int fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (fd < 0) return nullptr;
  return std::unique_ptr<EventFdReaderEvent>(new EventFdReaderEvent(sys, fd));
}

EventFdReaderEvent::~EventFdReaderEvent() { sys_.Close(fd_); }

void EventFdReaderEvent::Set() {
  const uint64_t one = 1;
  // Only EINTR can get in the way; a full counter (EAGAIN) means the event is set anyway.
  while (sys_.Write(fd_, &one, sizeof one) < 0 && errno == EINTR) {
  }
}

void EventFdReaderEvent::Reset() {
  uint64_t count = 0;
  // Reading an eventfd returns the whole counter and zeroes it; EAGAIN means already reset.
  while (sys_.Read(fd_, &count, sizeof count) < 0 && errno == EINTR) {
  }
}

bool EventFdReaderEvent::IsSet() const {
  pollfd pfd{fd_, POLLIN, 0};
  int ready;
  while ((ready = sys_.Poll(&pfd, 1, 0)) < 0 && errno == EINTR) {
  }
  return ready > 0 && (pfd.revents & POLLIN) != 0;
}

void EventFdReaderEvent::Wait() {
  for (;;) {
    pollfd pfd{fd_, POLLIN, 0};
    const int ready = sys_.Poll(&pfd, 1, -1);
    if (ready > 0) return;
    if (ready < 0 && errno != EINTR) return;  // a broken descriptor must not spin
  }
}

}  // namespace qm
