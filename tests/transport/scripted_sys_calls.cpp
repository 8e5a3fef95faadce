/*
 * Wraps each system call of the real SysCalls with fault injection. Every wrapper first asks
 * Inject, which reads that call kind's queue of rules under the shared mutex. Inject either sets
 * errno so the wrapper returns -1 without reaching the kernel, or counts the call so it can be
 * forwarded. Poll also raises blocking_polls_ for polls with no time-out and wakes
 * WaitForBlockingPolls.
 */
#include "tests/transport/scripted_sys_calls.h"

#include <cerrno>

namespace qm::test {

void ScriptedSysCalls::Fail(Call call, int error, int times, int pass) {
  std::lock_guard lock(mutex_);
  rules_[call].push_back({pass, times, error});
}

int ScriptedSysCalls::Count(Call call) const {
  std::lock_guard lock(mutex_);
  return counts_[call];
}

void ScriptedSysCalls::WaitForBlockingPolls(int count) {
  std::unique_lock lock(mutex_);
  polls_changed_.wait(lock, [&] { return blocking_polls_ >= count; });
}

// Rules are used front first. Fail(kRead, EIO, 2, 1) lets one read through (counted), fails the
// next two, drops the rule, then lets reads pass again. A rule with nothing left to pass or fail
// is dropped, and the loop goes on to the next rule.
bool ScriptedSysCalls::Inject(Call call) {
  std::lock_guard lock(mutex_);
  auto& rules = rules_[call];
  while (!rules.empty()) {
    Rule& rule = rules.front();
    if (rule.pass > 0) {
      --rule.pass;
      break;
    }
    if (rule.times > 0) {
      --rule.times;
      const int error = rule.error;
      if (rule.times == 0) rules.pop_front();
      errno = error;
      return true;
    }
    rules.pop_front();
  }
  ++counts_[call];
  return false;
}

int ScriptedSysCalls::Open(const char* path, int flags) {
  return Inject(kOpen) ? -1 : SysCalls::Open(path, flags);
}

int ScriptedSysCalls::Close(int fd) { return Inject(kClose) ? -1 : SysCalls::Close(fd); }

int ScriptedSysCalls::Ioctl(int fd, unsigned long request, void* arg) {
  return Inject(kIoctl) ? -1 : SysCalls::Ioctl(fd, request, arg);
}

ssize_t ScriptedSysCalls::Read(int fd, void* buffer, size_t size) {
  return Inject(kRead) ? -1 : SysCalls::Read(fd, buffer, size);
}

ssize_t ScriptedSysCalls::Write(int fd, const void* buffer, size_t size) {
  return Inject(kWrite) ? -1 : SysCalls::Write(fd, buffer, size);
}

int ScriptedSysCalls::Poll(pollfd* fds, nfds_t count, int timeout_ms) {
  if (Inject(kPoll)) return -1;
  // The count is raised before the real poll, so a woken waiter knows the thread is about to enter
  // the call, not that it is already blocked in it.
  if (timeout_ms < 0) {
    std::lock_guard lock(mutex_);
    ++blocking_polls_;
    polls_changed_.notify_all();
  }
  return SysCalls::Poll(fds, count, timeout_ms);
}

}  // namespace qm::test
