#include "platform/linux/helper_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

extern char** environ;

namespace qm {
namespace {

constexpr size_t kKeptOutput = 64 * 1024;

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// The pipe's reading end, which the helper's stdout or stderr feeds.
struct Stream {
  Descriptor read_end;
  std::string* text;
  // Reads what is there without blocking; closes the end at end of file (or on an error).
  void ReadAvailable() {
    char buffer[4096];
    while (read_end.get() >= 0) {
      const ssize_t n = read(read_end.get(), buffer, sizeof buffer);
      if (n > 0) {
        const size_t room = kKeptOutput - std::min(kKeptOutput, text->size());
        text->append(buffer, std::min(room, static_cast<size_t>(n)));
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        return;
      } else {
        read_end.Close();
      }
    }
  }
};

// A descriptor that becomes readable when the process ends; -1 where the kernel has none.
int ProcessDescriptor(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  return -1;
#endif
}

int Reap(pid_t pid, int options) {
  int status = 0;
  pid_t got;
  do {
    got = waitpid(pid, &status, options);
  } while (got < 0 && errno == EINTR);
  return got == pid ? status : -1;
}

pid_t Spawn(const std::filesystem::path& program, const std::vector<std::string>& args,
            int out, int err, int* error) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  // Also the descriptors another thread opened without O_CLOEXEC meanwhile.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A caller may block signals (quellmark-cli waits for them on a thread of its own) or ignore
  // some; the helper starts with none blocked and the usual handling.
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  sigset_t usual;
  sigemptyset(&usual);
  for (int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGCHLD}) sigaddset(&usual, signal);
  posix_spawnattr_setsigdefault(&attributes, &usual);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  std::string path = program.string();
  std::vector<std::string> texts = args;
  std::vector<char*> argv{path.data()};
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  *error = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return *error == 0 ? pid : -1;
}

}  // namespace

HelperRun RunHelperProcess(const std::filesystem::path& program,
                           const std::vector<std::string>& args, std::chrono::milliseconds limit) {
  HelperRun run;
  int out_pipe[2], err_pipe[2];
  if (pipe2(out_pipe, O_CLOEXEC) != 0) {
    run.code = errno;
    return run;
  }
  Stream out{Descriptor(out_pipe[0]), &run.out};
  Descriptor out_write(out_pipe[1]);
  if (pipe2(err_pipe, O_CLOEXEC) != 0) {
    run.code = errno;
    return run;
  }
  Stream err{Descriptor(err_pipe[0]), &run.err};
  Descriptor err_write(err_pipe[1]);

  const auto deadline = std::chrono::steady_clock::now() + limit;
  const pid_t pid = Spawn(program, args, out_write.get(), err_write.get(), &run.code);
  // The helper holds the writing ends now; end of file comes when it (and any child of its own)
  // is done with them.
  out_write.Close();
  err_write.Close();
  if (pid < 0) return run;
  for (Stream* stream : {&out, &err})
    fcntl(stream->read_end.get(), F_SETFL, fcntl(stream->read_end.get(), F_GETFL) | O_NONBLOCK);

  Descriptor process(ProcessDescriptor(pid));
  bool ended = false;
  int status = 0;
  for (;;) {
    // Without a process descriptor the helper's end is looked for every 10 ms.
    if (process.get() < 0 && (status = Reap(pid, WNOHANG)) != -1) {
      ended = true;
      break;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    int wait_ms = static_cast<int>(std::min<long long>(left.count(), INT_MAX));
    if (process.get() < 0) wait_ms = std::min(wait_ms, 10);
    pollfd fds[3] = {{out.read_end.get(), POLLIN, 0},
                     {err.read_end.get(), POLLIN, 0},
                     {process.get(), POLLIN, 0}};
    if (poll(fds, 3, wait_ms) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[0].revents != 0) out.ReadAvailable();
    if (fds[1].revents != 0) err.ReadAvailable();
    if (fds[2].revents != 0) {
      status = Reap(pid, 0);
      ended = true;
      break;
    }
  }
  if (!ended) {
    // Not ended in time: the helper goes, with whatever it started in its group.
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);  // in case it left the group
    Reap(pid, 0);
    run.end = HelperRun::End::kTimedOut;
    return run;
  }
  // Everything it wrote before it ended is in the pipes by now.
  out.ReadAvailable();
  err.ReadAvailable();
  if (status != -1 && WIFSIGNALED(status)) {
    run.end = HelperRun::End::kSignalled;
    run.code = WTERMSIG(status);
  } else {
    run.end = HelperRun::End::kExited;
    run.code = status == -1 ? -1 : WEXITSTATUS(status);  // -1: reaped by someone else
  }
  return run;
}

}  // namespace qm
