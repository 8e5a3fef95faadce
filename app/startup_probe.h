#pragma once
// For the start-up benchmark: when QUELLMARK_STARTUP_PROBE is set, the first paint of a window
// is reported on stderr as "first-paint <CLOCK_MONOTONIC nanoseconds>", once that paint has been
// handed to the window system; when QUELLMARK_FIRST_FRAME names a file as well, that window's
// pixels as the paint left them are saved there as PNG. Costs nothing otherwise.
class QApplication;

namespace qm {

void InstallStartupProbe(QApplication& app);

}  // namespace qm
