#pragma once
// The macro manager plugged into the main window: one window for the whole run of the program,
// created at its first opening over the main window, recording through the X11 key capture
// where the desktop allows one.
#include <functional>

#include "app/window_plugins.h"

namespace qm {

std::function<bool(WindowContext& context)> MacroManagerPlug();

}  // namespace qm
