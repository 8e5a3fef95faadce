#pragma once
// SIGTERM, SIGINT and SIGHUP (the session ending, Ctrl+C in a terminal) end the program promptly
// wherever it is:
// - while the event loop runs, the way the tray menu's "Exit" does: the loop returns and
//   everything is shut down in order (a running upload finished, the reader thread stopped, the
//   device nodes closed, the instance lock released). Should that take longer than the grace
//   time (the UI thread is busy, a step hangs), the process ends anyway when it runs out.
// - before the event loop runs (start-up: loading the profile, compiling the macros), and on a
//   second signal, the process ends at once, with the exit status 128 + the signal's number.
//   Nothing is lost that an orderly end would keep: every file is rewritten atomically, and
//   settings that were not applied are never saved.
#include <chrono>

class QCoreApplication;

namespace qm {

// Time an orderly end may take: more than an upload (about 3.5 s), so one that runs completes.
inline constexpr std::chrono::seconds kShutdownGrace{5};

// Call once, as early as possible, after the application object exists. False when the signals
// cannot be watched.
bool QuitOnTerminationSignals(QCoreApplication& app, std::chrono::seconds grace = kShutdownGrace);

}  // namespace qm
