/*
 * Each default SysCalls method forwards straight to its libc function, keeping its result and
 * errno; a test subclass overrides single methods. RealSysCalls returns one function-local static
 * instance that is created on first use.
 */
#include "platform/linux/sys_calls.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace qm {

int SysCalls::Open(const char* path, int flags) { return ::open(path, flags); }
int SysCalls::Close(int fd) { return ::close(fd); }
int SysCalls::Ioctl(int fd, unsigned long request, void* arg) { return ::ioctl(fd, request, arg); }
ssize_t SysCalls::Read(int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); }
ssize_t SysCalls::Write(int fd, const void* buffer, size_t size) {
  return ::write(fd, buffer, size);
}
int SysCalls::Poll(pollfd* fds, nfds_t count, int timeout_ms) {
  return ::poll(fds, count, timeout_ms);
}

SysCalls& RealSysCalls() {
  static SysCalls calls;
  return calls;
}

}  // namespace qm
