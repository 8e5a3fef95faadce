#pragma once
// The real system calls with faults injected on demand: "the next call of this kind fails with
// this errno" (after letting some through), plus a count of the calls that reached the kernel
// and a way to wait until a thread is blocked in an unbounded poll().
#include <array>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/linux/sys_calls.h"

namespace qm::test {

class ScriptedSysCalls final : public SysCalls {
 public:
  enum Call { kOpen, kClose, kIoctl, kRead, kWrite, kPoll, kCallKinds };

  // After `pass` more calls of this kind succeed normally, the following `times` calls fail
  // with `error` without reaching the kernel.
  void Fail(Call call, int error, int times = 1, int pass = 0);
  // Calls of this kind that reached the kernel so far.
  int Count(Call call) const;
  // Blocks until at least `count` polls without time-out have been entered in total.
  void WaitForBlockingPolls(int count);

  int Open(const char* path, int flags) override;
  int Close(int fd) override;
  int Ioctl(int fd, unsigned long request, void* arg) override;
  ssize_t Read(int fd, void* buffer, size_t size) override;
  ssize_t Write(int fd, const void* buffer, size_t size) override;
  int Poll(pollfd* fds, nfds_t count, int timeout_ms) override;

 private:
  struct Rule {
    int pass;
    int times;
    int error;
  };
  // True (errno set) when this call is to fail; counts it otherwise.
  bool Inject(Call call);

  mutable std::mutex mutex_;
  std::condition_variable polls_changed_;
  std::array<std::deque<Rule>, kCallKinds> rules_;
  std::array<int, kCallKinds> counts_{};
  int blocking_polls_ = 0;
};

}  // namespace qm::test
