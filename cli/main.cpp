// quellmark-cli: the command-line companion of Quellmark.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/signal_watcher.h"
#include "cli/stop_request.h"
#include "platform/linux/glib_messages.h"

int main(int argc, char** argv) {
  qm::StopRequest stop;
  // Before any other thread starts: they inherit the blocked signals.
  qm::SignalWatcher watcher(stop);

  // GLib's messages (from the desktop settings) go to the trace, never between our lines.
  qm::RouteGLibMessagesToTrace();
  const std::vector<std::string> args(argv + 1, argv + argc);
  qm::CliContext context{std::cout, std::cerr};
  context.err_is_terminal = isatty(STDERR_FILENO) == 1;
  const char* virtual_time = std::getenv(qm::kCliVirtualTimeVariable);
  context.virtual_time = virtual_time != nullptr && std::strcmp(virtual_time, "1") == 0;
  context.stop = &stop;
  return qm::RunCli(args, context);
}
