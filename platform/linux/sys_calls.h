#pragma once
// The one seam through which the hidraw backend reaches the kernel: every open, close, ioctl,
// read, write and poll of a device node or wake event goes through a SysCalls object, so tests
// can inject EINTR, EIO or ENODEV at any step of a transfer while the real calls run otherwise.
// Each function behaves like its libc namesake: -1 with errno set on failure.
#include <poll.h>
#include <sys/types.h>

namespace qm {

class SysCalls {
 public:
  virtual ~SysCalls() = default;
  virtual int Open(const char* path, int flags);
  virtual int Close(int fd);
  virtual int Ioctl(int fd, unsigned long request, void* arg);
  virtual ssize_t Read(int fd, void* buffer, size_t size);
  virtual ssize_t Write(int fd, const void* buffer, size_t size);
  virtual int Poll(pollfd* fds, nfds_t count, int timeout_ms);
};

// The plain libc calls. Process-wide, thread-safe.
SysCalls& RealSysCalls();

}  // namespace qm
