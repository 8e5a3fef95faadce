// Start-up and memory of Quellmark against a bare frameless Qt window built the same way, both
// on an X server of the benchmark's own (Xvfb), Quellmark with the emulated mouse so that its
// window shows. Start-up is launch to the first painted window; memory is the resident set once
// the window has been up for a while. Quellmark keeps its first paint's decoded pictures for the
// next start (in its cache folder, here one of the benchmark's own); a third series starts it
// each time with nothing kept, as its first start after installation or a skin change does.
//   startup_bench [<runs per program, default 10>]
// Goals: start-up at most 1.5 times the bare window's, resident memory at most 1.3 times.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

long long NowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            int out_fd_target, int out_fd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  if (out_fd >= 0) posix_spawn_file_actions_adddup2(&actions, out_fd, out_fd_target);
  if (out_fd_target != 2) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Reads one line from `fd` within `timeout`.
std::optional<std::string> ReadLine(int fd, std::chrono::milliseconds timeout, std::string& buffer) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    if (auto nl = buffer.find('\n'); nl != std::string::npos) {
      std::string line = buffer.substr(0, nl);
      buffer.erase(0, nl + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, int(left.count())) <= 0) continue;
    char chunk[512];
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got <= 0) return std::nullopt;
    buffer.append(chunk, size_t(got));
  }
}

long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      long kb = 0;
      status >> kb;
      return kb;
    }
    std::getline(status, key);
  }
  return -1;
}

struct Sample {
  double startup_ms = 0;
  long rss_kb = 0;
};

std::optional<Sample> RunOnce(const std::string& program, const std::vector<std::string>& env) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  const long long start = NowNs();
  const pid_t pid = Spawn({program}, env, 2, fds[1]);
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    return std::nullopt;
  }
  std::optional<Sample> sample;
  std::string buffer;
  std::string output;  // shown when the window never painted
  while (auto line = ReadLine(fds[0], 30s, buffer)) {
    if (line->rfind("first-paint ", 0) == 0) {
      sample = Sample{double(std::stoll(line->substr(12)) - start) / 1e6, 0};
      break;
    }
    output += *line + "\n";
  }
  if (!sample) {
    int status = 0;
    const bool ended = ::waitpid(pid, &status, WNOHANG) == pid;
    std::fprintf(stderr, "%s: no paint (%s)\n%s", program.c_str(),
                 ended ? (WIFSIGNALED(status) ? "killed by a signal" : "ended") : "still running",
                 output.c_str());
    if (ended) {
      ::close(fds[0]);
      return std::nullopt;
    }
  }
  if (sample) {
    std::this_thread::sleep_for(1500ms);  // let it settle: the resident set after start-up
    sample->rss_kb = ResidentKb(pid);
  }
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(fds[0]);
  return sample;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const fs::path root = fs::temp_directory_path() / ("quellmark-startup-" + std::to_string(getpid()));
  fs::create_directories(root / "run");
  fs::permissions(root / "run", fs::perms::owner_all);
  fs::copy(QM_BENCH_PROGRAM_DIR, root / "Quellmark", fs::copy_options::recursive);

  // An X server of our own; it tells the display it picked through a pipe.
  int display_pipe[2];
  if (::pipe(display_pipe) != 0) return 1;
  const pid_t xvfb = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x800x24", "-nolisten",
                            "tcp", "-noreset"},
                           {}, 3, display_pipe[1]);
  ::close(display_pipe[1]);
  std::string buffer;
  const auto display = ReadLine(display_pipe[0], 20s, buffer);
  if (xvfb < 0 || !display) {
    std::fprintf(stderr, "Xvfb did not start\n");
    return 1;
  }

  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    for (const char* drop : {"DISPLAY=", "QT_QPA_PLATFORM=", "XDG_RUNTIME_DIR=", "DBUS_SESSION_BUS_ADDRESS=",
                             "WAYLAND_DISPLAY=", "QUELLMARK_TRACE=", "XDG_CACHE_HOME="}) {
      if (entry.rfind(drop, 0) == 0) goto skip;
    }
    env.push_back(entry);
  skip:;
  }
  env.push_back("DISPLAY=:" + *display);
  env.push_back("QT_QPA_PLATFORM=xcb");
  env.push_back("XDG_RUNTIME_DIR=" + (root / "run").string());
  env.push_back("QUELLMARK_STARTUP_PROBE=1");
  env.push_back("QUELLMARK_EMULATOR=" + (root / "mouse-state").string());
  env.push_back("GSETTINGS_BACKEND=memory");
  std::vector<std::string> kept_env = env, nothing_kept_env = env;
  kept_env.push_back("XDG_CACHE_HOME=" + (root / "cache").string());
  nothing_kept_env.push_back("XDG_CACHE_HOME=" + (root / "cache-emptied").string());
  // The program trusts no picture of a skin file changed in the last two seconds, and the copy
  // just made is new.
  std::this_thread::sleep_for(2100ms);

  const std::string quellmark = (root / "Quellmark" / "Quellmark").string();
  const std::string bare = QM_BENCH_BARE_WINDOW;
  enum Series { kBare, kQuellmark, kNothingKept };
  const char* const names[] = {"bare window", "Quellmark", "Quellmark (nothing kept)"};
  std::vector<double> ms[3], kb[3];
  // One warm-up of each (file cache, font cache, the pictures kept), then alternate so load
  // changes hit all alike.
  RunOnce(bare, env);
  RunOnce(quellmark, kept_env);
  for (int i = 0; i < runs; ++i) {
    for (Series series : {kBare, kQuellmark, kNothingKept}) {
      fs::remove_all(root / "cache-emptied");
      const auto sample = series == kBare ? RunOnce(bare, env)
                                          : RunOnce(quellmark, series == kQuellmark ? kept_env : nothing_kept_env);
      if (!sample) {
        std::fprintf(stderr, "%s did not paint its window\n", names[series]);
        continue;
      }
      ms[series].push_back(sample->startup_ms);
      kb[series].push_back(double(sample->rss_kb));
    }
  }
  ::kill(xvfb, SIGTERM);
  ::waitpid(xvfb, nullptr, 0);
  fs::remove_all(root);

  const double qs = Median(ms[kQuellmark]), bs = Median(ms[kBare]), ns = Median(ms[kNothingKept]);
  const double qr = Median(kb[kQuellmark]), br = Median(kb[kBare]), nr = Median(kb[kNothingKept]);
  const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
  std::printf("runs per program          %d\n", runs);
  std::printf("launch to first paint     Quellmark %.1f ms, bare window %.1f ms, ratio %.2f (goal <= 1.50)\n",
              qs, bs, ratio(qs, bs));
  std::printf("resident memory           Quellmark %.0f KiB, bare window %.0f KiB, ratio %.2f (goal <= 1.30)\n",
              qr, br, ratio(qr, br));
  std::printf("nothing kept (first start) first paint %.1f ms, ratio %.2f; resident memory %.0f KiB, ratio %.2f\n",
              ns, ratio(ns, bs), nr, ratio(nr, br));
  return 0;
}
