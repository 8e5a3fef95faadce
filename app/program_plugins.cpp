// The one place where the program's windows are plugged into the main window.
#include "app/window_plugins.h"

namespace qm {

WindowPlugins ProgramPlugins() {
  WindowPlugins plugins;
  return plugins;
}

}  // namespace qm
