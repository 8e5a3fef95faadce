// Quellmark: one instance per session, the main window for the life of the process, ended
// through the tray menu's "Exit".
#include <QApplication>

#include <cstdio>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/device_backend.h"
#include "app/main_window_controller.h"
#include "app/single_instance.h"
#include "app/startup_prewarm.h"
#include "app/startup_probe.h"
#include "app/termination_signals.h"
#include "base/data_folder.h"
#include "platform/linux/glib_messages.h"
#include "skin/skin_fonts.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Pictures (decoded skins, start-up's passing buffers) are large blocks. Each gets a mapping of
  // its own, given back as soon as it is freed; by default the allocator would raise this limit
  // after the first large free and keep later pictures in its heap, where freed pages stay.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  // Fonts and the first paint's pictures load while the toolkit connects to the display and the
  // program sets itself up.
  // GLib's messages (the toolkit's event loop) go to the trace.
  qm::RouteGLibMessagesToTrace();
  // Before anything opens files: a low soft limit would leave fonts and pictures unopened.
  qm::RaiseOpenFileLimit();
  qm::StartupPrewarm prewarm;
  QApplication app(argc, argv);
  prewarm.ApplicationReady();
  qm::InstallStartupProbe(app);
  QApplication::setApplicationName(QStringLiteral("Quellmark"));
  // Names the desktop entry: the Wayland app id, by which the desktop finds the icon and the name.
  QGuiApplication::setDesktopFileName(QStringLiteral("example.quellmark.Quellmark"));
  // The window hides to the tray; only "Exit" ends the program.
  QApplication::setQuitOnLastWindowClosed(false);

  qm::SingleInstance instance;
  if (!instance.Claim()) {
    prewarm.Finish();
    return 0;  // the running instance shows its window instead
  }
  prewarm.ConnectSessionBus();

  // Before any profile file is read; a problem is shown with the window and told here.
  const qm::DataFolderChoice data = qm::SelectDataFolder();
  if (!data.problem.empty()) std::fprintf(stderr, "Quellmark: warning: %s\n", data.problem.c_str());

  qm::QuitOnTerminationSignals(app);
  qm::InstallFontSubstitutions();
  std::unique_ptr<qm::DeviceBackend> backend = qm::DeviceBackend::FromEnvironment();
  qm::MainWindowController controller(backend->Services(), qm::ProgramPlugins());
  QObject::connect(&instance, &qm::SingleInstance::showRequested, &controller,
                   &qm::MainWindowController::RestoreFromTray);
  QObject::connect(&controller, &qm::MainWindowController::exitRequested, &app,
                   &QApplication::quit);
  controller.Initialize();
  controller.ShowAtStartup();
  const int code = app.exec();
  prewarm.Finish();
  return code;
}
