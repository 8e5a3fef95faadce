#pragma once
// Whether some client of an X display holds the keyboard: asked by trying to grab it (and
// letting go at once when that worked). No Qt here: X11's headers define names Qt uses.
#include <string>

namespace qm::e2e {

// True when another client holds the keyboard of `display` (":N"); false when it is free or the
// display cannot be opened.
bool KeyboardHeldByAnotherClient(const std::string& display);

}  // namespace qm::e2e
