/*
 * Probes an X display by trying to grab the keyboard on its root window from a new connection.
 */
#include "tests/e2e/keyboard_probe.h"

#include <X11/Xlib.h>

namespace qm::e2e {

bool KeyboardHeldByAnotherClient(const std::string& display_name) {
  Display* display = XOpenDisplay(display_name.c_str());
  if (!display) return false;
  const int status = XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync,
                                   GrabModeAsync, CurrentTime);
  if (status == GrabSuccess) XUngrabKeyboard(display, CurrentTime);
  XCloseDisplay(display);
  // Only AlreadyGrabbed counts as held; any other failed grab also gives false.
  return status == AlreadyGrabbed;
}

}  // namespace qm::e2e
