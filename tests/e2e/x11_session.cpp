/*
 * Runs the pieces an end-to-end test needs as child processes: Xvfb through posix_spawn, and the
 * program, a second instance, xdotool and the window_grab tool through QProcess. ProgramRun's
 * constructor lays out the temporary root and builds an environment that points DISPLAY, HOME,
 * XDG_RUNTIME_DIR and the emulator files into it. Every ProgramRun child is started with that
 * environment. The expected order is Xvfb::Start, then ProgramRun with its display, Install,
 * optional SetEnvironment, Start, and finally Stop or the destructor.
 */
#include "tests/e2e/x11_session.h"

#include <QDir>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>

// Passed to posix_spawnp so Xvfb inherits the test process's environment.
extern char** environ;

namespace qm::e2e {
namespace {

// 3 is the first descriptor after standard input, output and error.
constexpr int kDisplayFd = 3;

}  // namespace

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    // The check runs before the deadline test, so a zero timeout still calls done once. With 40 ms
    // steps, a 15 s wait polls about 375 times.
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
}

// --- Xvfb --------------------------------------------------------------------------------------

bool Xvfb::Start(int width, int height) {
  int fds[2];
  // The write end becomes the child's fd 3. The parent closes its copy right after spawning, so
  // the read below sees end-of-file if Xvfb exits without writing.
  if (::pipe(fds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The server writes the display number it chose to fd 3, then serves.
  posix_spawn_file_actions_adddup2(&actions, fds[1], kDisplayFd);
  // The server's own logging is sent to /dev/null and stays out of the test output.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  const std::string fd = std::to_string(kDisplayFd);
  // -displayfd lets the server choose a free display itself. -nolisten tcp keeps it local, and
  // -noreset stops it resetting when its last client disconnects.
  const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                        "-nolisten", "tcp", "-noreset", nullptr};
  const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (spawned != 0) {
    ::close(fds[0]);
    // -1 keeps the destructor from signalling anything.
    pid_ = -1;
    return false;
  }
  std::string number;
  pollfd reader{fds[0], POLLIN, 0};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    // Polls in 200 ms steps so the 20 s deadline is checked even while no byte arrives.
    if (::poll(&reader, 1, 200) <= 0) continue;
    char c = 0;
    if (::read(fds[0], &c, 1) != 1) break;
    // The number ends with a newline: the bytes '1' and '\n' give display 1, shown as ":1".
    if (c == '\n') break;
    number += c;
  }
  ::close(fds[0]);
  // No digits means failure. pid_ stays set, so the destructor still stops and reaps the spawned
  // server.
  if (number.empty()) return false;
  display_ = std::stoi(number);
  return true;
}

bool Xvfb::StartTrayHost() {
  // A tray host as far as a client can tell: the owner of the screen's tray selection, announced
  // with a MANAGER message. Icons that ask to dock are left alone; nothing here draws them.
  const std::string name = Display().toStdString();
  // This connection stays open in tray_ until the destructor, because the selection belongs to
  // this client.
  tray_ = XOpenDisplay(name.c_str());
  if (tray_ == nullptr) return false;
  const ::Window root = DefaultRootWindow(tray_);
  const ::Window owner = XCreateSimpleWindow(tray_, root, 0, 0, 1, 1, 0, 0, 0);
  const Atom selection = XInternAtom(tray_, "_NET_SYSTEM_TRAY_S0", False);
  XSetSelectionOwner(tray_, selection, owner, CurrentTime);
  // Reading the owner back is how the take is confirmed, since XSetSelectionOwner reports nothing.
  if (XGetSelectionOwner(tray_, selection) != owner) return false;
  XEvent manager{};
  manager.xclient.type = ClientMessage;
  manager.xclient.window = root;
  manager.xclient.message_type = XInternAtom(tray_, "MANAGER", False);
  manager.xclient.format = 32;
  // The MANAGER data follows the system tray convention: time, selection atom, owner window. It is
  // sent to the root with StructureNotifyMask.
  manager.xclient.data.l[0] = CurrentTime;
  manager.xclient.data.l[1] = static_cast<long>(selection);
  manager.xclient.data.l[2] = static_cast<long>(owner);
  XSendEvent(tray_, root, False, StructureNotifyMask, &manager);
  // Pushes the queued requests out, because nothing else is sent on this connection.
  XFlush(tray_);
  return true;
}

Xvfb::~Xvfb() {
  if (tray_ != nullptr) XCloseDisplay(tray_);
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
}

// --- the program --------------------------------------------------------------------------------

ProgramRun::ProgramRun(const std::filesystem::path& root, const QString& display) : root_(root) {
  std::filesystem::create_directories(RuntimeFolder());
  // owner_all is 0700, as an XDG_RUNTIME_DIR is expected to be reachable by its owner only.
  std::filesystem::permissions(RuntimeFolder(), std::filesystem::perms::owner_all);
  std::filesystem::create_directories(root_ / "home");
  env_ = QProcessEnvironment::systemEnvironment();
  env_.insert("DISPLAY", display);
  env_.insert("QT_QPA_PLATFORM", "xcb");
  env_.insert("XDG_RUNTIME_DIR", QString::fromStdString(RuntimeFolder().string()));
  env_.insert("HOME", QString::fromStdString((root_ / "home").string()));
  env_.remove("XDG_CACHE_HOME");  // the program's cache goes under that home too
  env_.insert("QUELLMARK_EMULATOR", QString::fromStdString(EmulatorState().string()));
  env_.insert("QUELLMARK_EMULATOR_PLUGGED", QString::fromStdString(PresenceFile().string()));
  SetMousePlugged(true);
  env_.insert("QUELLMARK_TRACE", "1");
  // Pointer settings must not reach the developer's own desktop settings.
  env_.insert("GSETTINGS_BACKEND", "memory");
  // The host's session bus and Wayland display are removed, leaving the test's X display to the
  // children.
  env_.remove("DBUS_SESSION_BUS_ADDRESS");
  env_.remove("WAYLAND_DISPLAY");
}

ProgramRun::~ProgramRun() {
  // Kills an instance still running because the test ended without Stop; only the first instance
  // is handled here.
  if (first_.state() != QProcess::NotRunning) {
    first_.kill();
    first_.waitForFinished(5000);
  }
}

void ProgramRun::SetMousePlugged(bool plugged) {
  std::error_code error;
  if (plugged) {
    // An empty file is enough, since only its existence counts. Removal errors go into error, so
    // unplugging twice does nothing.
    std::ofstream(PresenceFile()).flush();
  } else {
    std::filesystem::remove(PresenceFile(), error);
  }
}

bool ProgramRun::Install(const std::filesystem::path& built) {
  std::error_code error;
  // Errors come back through error instead of exceptions.
  std::filesystem::copy(built, ProgramFolder(), std::filesystem::copy_options::recursive, error);
  if (error) return false;
  // A copy missing any of these files fails Install.
  for (const char* name : {"Quellmark", "Skins/main.png", "str.ini", "config0.bin", "str0.ini"}) {
    if (!std::filesystem::exists(ProgramFolder() / name)) return false;
  }
  return true;
}

bool ProgramRun::Start(const QString& log_file) {
  first_.setProcessEnvironment(env_);
  // Standard error joins standard output in the log file.
  first_.setProcessChannelMode(QProcess::MergedChannels);
  first_.setStandardOutputFile(log_file);
  first_.setWorkingDirectory(QString::fromStdString(root_.string()));
  first_.start(QString::fromStdString((ProgramFolder() / "Quellmark").string()), {});
  // Waits only for the process to launch, not for a window; tests poll VisibleWindow afterwards.
  return first_.waitForStarted(10000);
}

int ProgramRun::RunSecondInstance(std::chrono::milliseconds timeout) {
  QProcess second;
  second.setProcessEnvironment(env_);
  // The second instance's output shows in the test's own output.
  second.setProcessChannelMode(QProcess::ForwardedChannels);
  second.start(QString::fromStdString((ProgramFolder() / "Quellmark").string()), {});
  // On a time-out the instance is killed and reaped, so it does not outlive the test.
  if (!second.waitForFinished(int(timeout.count()))) {
    second.kill();
    second.waitForFinished(5000);
    return -1;
  }
  // A crash gives -1 like a time-out, so it is never read as an exit code.
  return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
}

int ProgramRun::Stop(std::chrono::milliseconds timeout) {
  // On Unix, terminate sends SIGTERM. After a -1 result the process is still running, and the
  // destructor kills it.
  first_.terminate();
  if (!first_.waitForFinished(int(timeout.count()))) return -1;
  return first_.exitStatus() == QProcess::NormalExit ? first_.exitCode() : -1;
}

QString ProgramRun::Xdo(const QStringList& args) const {
  QProcess xdo;
  xdo.setProcessEnvironment(env_);
  xdo.start(QStringLiteral("xdotool"), args);
  // A hung call is killed after 10 s and yields an empty string, which the searches read as no
  // window.
  if (!xdo.waitForFinished(10000)) {
    xdo.kill();
    xdo.waitForFinished(2000);
    return {};
  }
  return QString::fromLocal8Bit(xdo.readAllStandardOutput());
}

unsigned long ProgramRun::VisibleWindow(int width) const {
  const QStringList ids =
      Xdo({"search", "--onlyvisible", "--name", "^Quellmark$"}).split('\n', Qt::SkipEmptyParts);
  for (const QString& id : ids) {
    // Tooltips and balloons carry the title too, at other sizes.
    const QString shape = Xdo({"getwindowgeometry", "--shell", id});
    // The newline after the width keeps width 100 from matching WIDTH=1000.
    if (shape.contains(QStringLiteral("WIDTH=%1\n").arg(width))) return id.toULong();
  }
  return 0;
}

QPoint ProgramRun::WindowPosition(unsigned long window) const {
  const QString shape = Xdo({"getwindowgeometry", "--shell", QString::number(window)});
  int x = 0;
  int y = 0;
  for (const QString& line : shape.split('\n')) {
    // Missing X= or Y= lines, as after a failed call, leave the corner at 0.
    if (line.startsWith(QStringLiteral("X="))) x = line.mid(2).toInt();
    if (line.startsWith(QStringLiteral("Y="))) y = line.mid(2).toInt();
  }
  return {x, y};
}

void ProgramRun::MoveTo(QPoint origin, QPoint at) const {
  // The screen position is the origin plus the in-window point: origin (140,100) with at (951,619)
  // moves to (1091,719).
  const QPoint p = origin + at;
  Xdo({"mousemove", QString::number(p.x()), QString::number(p.y())});
}

void ProgramRun::Click(QPoint origin, QPoint at) const {
  const QPoint p = origin + at;
  // One xdotool call chains the move and the click, so no other motion comes between them.
  Xdo({"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"});
}

void ProgramRun::Drag(QPoint origin, QPoint from, QPoint to) const {
  const QPoint a = origin + from;
  const QPoint b = origin + to;
  // The stop at the midpoint gives the program a motion while the button is held, not only a jump.
  const QPoint middle = (a + b) / 2;
  Xdo({"mousemove", QString::number(a.x()), QString::number(a.y()), "mousedown", "1",
       "mousemove", QString::number(middle.x()), QString::number(middle.y()),
       "mousemove", QString::number(b.x()), QString::number(b.y()), "mouseup", "1"});
}

QImage ProgramRun::Grab(unsigned long window) const {
  const QString file = QString::fromStdString((root_ / "grab.png").string());
  // A single file in the root is reused for every grab. Removing it first means a failed grab
  // never returns the previous screenshot.
  QFile::remove(file);
  QProcess grab;
  grab.setProcessEnvironment(env_);
  grab.start(grab_tool_, {QString::number(window), file});
  // A tool that does not finish within 20 s or exits nonzero gives a null image.
  if (!grab.waitForFinished(20000) || grab.exitCode() != 0) return {};
  // RGB32 drops alpha, so comparisons see colour only.
  return QImage(file).convertToFormat(QImage::Format_RGB32);
}

}  // namespace qm::e2e
