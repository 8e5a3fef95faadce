#pragma once
// An X server of the test's own (Xvfb on a display it picks itself), the real program started
// on it from a copy of its program folder with the emulated mouse, and xdotool and screenshots
// against it.
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>
#include <filesystem>
#include <functional>
#include <sys/types.h>

struct _XDisplay;

namespace qm::e2e {

// Polls `done` every few milliseconds until it holds or `timeout` has passed.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout);

class Xvfb {
 public:
  Xvfb() = default;
  ~Xvfb();
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  // Starts the server; false when it did not come up.
  bool Start(int width, int height);
  QString Display() const { return QStringLiteral(":%1").arg(display_); }
  // Takes the screen's tray selection, so programs see a desktop with a tray; false when it
  // could not. Held until the server ends.
  bool StartTrayHost();

 private:
  _XDisplay* tray_ = nullptr;
  pid_t pid_ = -1;
  int display_ = -1;
};

class ProgramRun {
 public:
  // `root` is an empty temporary folder: the program folder is copied to root/Quellmark, the
  // emulator's state lives in root/mouse-state, the runtime folder is root/run; the mouse is
  // plugged in while root/mouse-plugged exists.
  ProgramRun(const std::filesystem::path& root, const QString& display);
  ~ProgramRun();

  std::filesystem::path ProgramFolder() const { return root_ / "Quellmark"; }
  std::filesystem::path EmulatorState() const { return root_ / "mouse-state"; }
  std::filesystem::path RuntimeFolder() const { return root_ / "run"; }
  // The emulated mouse is plugged in while this file exists (it does from the start).
  std::filesystem::path PresenceFile() const { return root_ / "mouse-plugged"; }
  // Plugs the emulated mouse in or out, before the start or while the program runs.
  void SetMousePlugged(bool plugged);

  // Sets a variable of the program's environment (before Start).
  void SetEnvironment(const QString& name, const QString& value) { env_.insert(name, value); }

  // Copies the built program folder; false when it is incomplete.
  bool Install(const std::filesystem::path& built);
  // Starts the first instance; its output goes to `log_file`.
  bool Start(const QString& log_file);
  // Starts another instance and waits for it to end; its exit code (-1 if it did not end).
  int RunSecondInstance(std::chrono::milliseconds timeout);
  // The first instance's process id (0 when it is not running).
  qint64 Pid() const { return first_.processId(); }
  // Asks the first instance to end (SIGTERM) and waits; its exit code.
  int Stop(std::chrono::milliseconds timeout);

  // The main window (the shown window `width` pixels wide, the main background's width) while it
  // is shown, else 0.
  unsigned long VisibleWindow(int width) const;
  QPoint WindowPosition(unsigned long window) const;

  // xdotool with the test display; its standard output.
  QString Xdo(const QStringList& args) const;
  // In window coordinates of the main window at `origin`.
  void Click(QPoint origin, QPoint at) const;
  void Drag(QPoint origin, QPoint from, QPoint to) const;
  void MoveTo(QPoint origin, QPoint at) const;

  // What the X server shows of `window`, taken by the window_grab tool at `tool`.
  void SetGrabTool(const QString& tool) { grab_tool_ = tool; }
  QImage Grab(unsigned long window) const;

 private:
  std::filesystem::path root_;
  QProcessEnvironment env_;
  QProcess first_;
  QString grab_tool_ = QStringLiteral("window_grab");
};

}  // namespace qm::e2e
