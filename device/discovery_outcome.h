#pragma once
// What the last discovery found: the mouse, or why there is none to talk to. The program and
// the command line tell the user from it; the walk itself still passes over any collection it
// cannot open.
#include <string>

namespace qm {

struct DiscoveryOutcome {
  enum class Result {
    kConnected,   // the command collection was opened
    kNoListing,   // the HID devices could not be listed at all
    kNoMouse,     // no command collection of 04D9:A116 is present
    kCannotOpen,  // the mouse's command collection is present but could not be opened
  };
  Result result = Result::kNoMouse;
  // kCannotOpen: the device node of the first command collection that failed, and why (errno).
  std::string node;
  int error = 0;

  // The mouse is there, but this user may not open it (the udev rule is missing).
  bool NoPermission() const;
};

}  // namespace qm
