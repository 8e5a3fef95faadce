// Start-up and memory of Quellmark against a bare frameless Qt window built the same way, both
// on an X server of the benchmark's own (Xvfb) with a tray host, Quellmark with the emulated mouse
// so that its window shows. Start-up is launch to the first painted window; memory is the resident
// set once the window has been up for a while, and for Quellmark also once its window has gone to
// the tray (its Close button clicked through xdotool), both while the balloon that tells it still
// runs is shown and once that has gone.
//   startup_bench [<runs per program, default 10>] [<program folder, default the built one>]
// Goals: start-up at most 1.5 times the bare window's; resident memory at most 1.3 times shown
// and 1.1 times hidden in the tray.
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

#include <X11/Xlib.h>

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

// What xdotool prints, run with `env`; empty when it fails.
std::string Xdo(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return {};
  std::vector<std::string> argv{"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  const pid_t pid = Spawn(argv, env, 1, fds[1]);
  ::close(fds[1]);
  std::string out;
  char chunk[256];
  for (ssize_t got; (got = ::read(fds[0], chunk, sizeof chunk)) > 0;) out.append(chunk, size_t(got));
  ::close(fds[0]);
  if (pid > 0) ::waitpid(pid, nullptr, 0);
  return out;
}

// The shown window named "Quellmark", or an empty string.
std::string ShownWindow(const std::vector<std::string>& env) {
  const std::string ids = Xdo({"search", "--onlyvisible", "--name", "^Quellmark$"}, env);
  return ids.substr(0, ids.find('\n'));
}

// Clicks the window's Close button (15 x 15 pixels at 979, 5 of the window); true once the window
// is hidden.
bool CloseToTray(const std::vector<std::string>& env) {
  const std::string window = ShownWindow(env);
  if (window.empty()) return false;
  const std::string geometry = Xdo({"getwindowgeometry", "--shell", window}, env);
  const auto value = [&](const char* key) {
    const std::size_t at = geometry.find(key);
    return at == std::string::npos ? 0 : std::atoi(geometry.c_str() + at + std::strlen(key));
  };
  const int x = value("X=") + 986, y = value("Y=") + 12;
  Xdo({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"}, env);
  for (int i = 0; i < 100; ++i) {
    if (ShownWindow(env).empty()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

struct Sample {
  double startup_ms = 0;
  long rss_kb = 0;
  long balloon_rss_kb = 0;  // hidden, the balloon still shown; 0: not measured
  long hidden_rss_kb = 0;   // hidden, the balloon gone; 0: not measured
};

// Takes the screen's tray selection, so that programs see a tray (icons asking to dock are left
// alone); the connection holds it until the benchmark ends.
bool HostTray(const std::string& display) {
  Display* x = XOpenDisplay(display.c_str());
  if (x == nullptr) return false;
  const ::Window owner = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1, 1, 0, 0, 0);
  const Atom selection = XInternAtom(x, "_NET_SYSTEM_TRAY_S0", False);
  XSetSelectionOwner(x, selection, owner, CurrentTime);
  if (XGetSelectionOwner(x, selection) != owner) return false;
  XEvent manager{};
  manager.xclient.type = ClientMessage;
  manager.xclient.window = DefaultRootWindow(x);
  manager.xclient.message_type = XInternAtom(x, "MANAGER", False);
  manager.xclient.format = 32;
  manager.xclient.data.l[0] = CurrentTime;
  manager.xclient.data.l[1] = static_cast<long>(selection);
  manager.xclient.data.l[2] = static_cast<long>(owner);
  XSendEvent(x, DefaultRootWindow(x), False, StructureNotifyMask, &manager);
  XFlush(x);
  return true;
}

std::optional<Sample> RunOnce(const std::string& program, const std::vector<std::string>& env,
                              bool hide = false) {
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
    if (hide) {
      if (CloseToTray(env)) {
        // The resident set while it waits in the tray, once the balloon that the first hide
        // shows (10 s) has gone.
        std::this_thread::sleep_for(1500ms);
        sample->balloon_rss_kb = ResidentKb(pid);
        std::this_thread::sleep_for(10500ms);
        sample->hidden_rss_kb = ResidentKb(pid);
      } else {
        std::fprintf(stderr, "%s: the window did not go to the tray\n", program.c_str());
      }
    }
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

// Starts an X server of our own; it tells the display it picked (without the colon) through a pipe.
std::optional<std::string> StartXvfb(pid_t* pid) {
  int display_pipe[2];
  if (::pipe(display_pipe) != 0) return std::nullopt;
  *pid = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x800x24", "-nolisten", "tcp", "-noreset"}, {}, 3,
               display_pipe[1]);
  ::close(display_pipe[1]);
  std::string buffer;
  const auto display = ReadLine(display_pipe[0], 20s, buffer);
  ::close(display_pipe[0]);
  if (*pid < 0) return std::nullopt;
  return display;
}

// The programs' environment: this one's, on our X server, with folders of the benchmark's own.
std::vector<std::string> ProgramEnvironment(const std::string& display, const fs::path& root) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool dropped = false;
    for (const char* drop : {"DISPLAY=", "QT_QPA_PLATFORM=", "XDG_RUNTIME_DIR=", "DBUS_SESSION_BUS_ADDRESS=",
                             "WAYLAND_DISPLAY=", "QUELLMARK_TRACE=", "XDG_CACHE_HOME=", "HOME="}) {
      dropped = dropped || entry.rfind(drop, 0) == 0;
    }
    if (!dropped) env.push_back(entry);
  }
  env.push_back("DISPLAY=:" + display);
  env.push_back("QT_QPA_PLATFORM=xcb");
  env.push_back("XDG_RUNTIME_DIR=" + (root / "run").string());
  env.push_back("HOME=" + (root / "home").string());
  env.push_back("QUELLMARK_STARTUP_PROBE=1");
  env.push_back("QUELLMARK_EMULATOR=" + (root / "mouse-state").string());
  env.push_back("GSETTINGS_BACKEND=memory");
  return env;
}

struct Series {
  std::vector<double> ms, kb;
};

void Report(int runs, const Series& bare, const Series& quellmark, const std::vector<double>& balloon_kb,
            const std::vector<double>& hidden_kb) {
  const double qs = Median(quellmark.ms), bs = Median(bare.ms);
  const double qr = Median(quellmark.kb), br = Median(bare.kb), hr = Median(hidden_kb), lr = Median(balloon_kb);
  const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
  std::printf("runs per program          %d\n", runs);
  std::printf("launch to first paint     Quellmark %.1f ms, bare window %.1f ms, ratio %.2f (goal <= 1.50)\n",
              qs, bs, ratio(qs, bs));
  std::printf("resident memory, shown    Quellmark %.0f KiB, bare window %.0f KiB, ratio %.2f (goal <= 1.30)\n",
              qr, br, ratio(qr, br));
  std::printf("resident memory, in tray  Quellmark %.0f KiB (%zu runs), ratio %.2f (goal <= 1.10); "
              "with the balloon still shown %.0f KiB, ratio %.2f\n",
              hr, hidden_kb.size(), ratio(hr, br), lr, ratio(lr, br));
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const fs::path root = fs::temp_directory_path() / ("quellmark-startup-" + std::to_string(getpid()));
  fs::create_directories(root / "run");
  fs::create_directories(root / "home");
  fs::permissions(root / "run", fs::perms::owner_all);
  fs::copy(argc > 2 ? argv[2] : QM_BENCH_PROGRAM_DIR, root / "Quellmark", fs::copy_options::recursive);
  pid_t xvfb = -1;
  const auto display = StartXvfb(&xvfb);
  if (!display) {
    std::fprintf(stderr, "Xvfb did not start\n");
    return 1;
  }
  const std::vector<std::string> env = ProgramEnvironment(*display, root);
  if (!HostTray(":" + *display)) {
    std::fprintf(stderr, "could not take the tray selection\n");
    return 1;
  }
  // Skin files changed in the last two seconds are decoded at every paint, and the copy just made
  // is new; an installed program's files are older than that.
  std::this_thread::sleep_for(2100ms);

  const std::string quellmark = (root / "Quellmark" / "Quellmark").string();
  const std::string bare = QM_BENCH_BARE_WINDOW;
  Series series[2];
  std::vector<double> balloon_kb, hidden_kb;
  // One warm-up of each (file cache, font cache), then alternate so load changes hit both alike.
  RunOnce(bare, env);
  RunOnce(quellmark, env);
  for (int i = 0; i < runs; ++i) {
    for (int s : {0, 1}) {
      fs::remove_all(root / "home" / ".cache");  // a first start: nothing kept from an earlier one
      const auto sample = RunOnce(s == 0 ? bare : quellmark, env, s == 1);
      if (!sample) {
        std::fprintf(stderr, "%s did not paint its window\n", s == 0 ? "the bare window" : "Quellmark");
        continue;
      }
      series[s].ms.push_back(sample->startup_ms);
      series[s].kb.push_back(double(sample->rss_kb));
      if (sample->hidden_rss_kb > 0) {
        balloon_kb.push_back(double(sample->balloon_rss_kb));
        hidden_kb.push_back(double(sample->hidden_rss_kb));
      }
    }
  }
  ::kill(xvfb, SIGTERM);
  ::waitpid(xvfb, nullptr, 0);
  fs::remove_all(root);
  Report(runs, series[0], series[1], balloon_kb, hidden_kb);
  return 0;
}
