#pragma once
// SIGTERM, SIGINT and SIGHUP (the session ending, Ctrl+C in a terminal) end the program the way
// the tray menu's "Exit" does: the event loop returns and everything is shut down in order
// (the reader thread stopped, the device nodes closed, the instance lock released).
class QCoreApplication;

namespace qm {

// Call once, after the application object exists. False when the signals cannot be watched.
bool QuitOnTerminationSignals(QCoreApplication& app);

}  // namespace qm
