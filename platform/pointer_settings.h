#pragma once
// The desktop's pointer and wheel settings, as the profile applies them. The four calls are made
// in this order, each on its own: one that fails does not stop the next. Each returns false when
// the desktop did not take the value (no such setting, no connection to it, a refused write); the
// caller traces that and goes on. Values arrive already mapped to the system's units.
// Called on the UI thread only: an implementation may keep a connection to the desktop that is
// not safe to share between threads, and needs no locking of its own.
#include <string>

namespace qm {

// What a desktop can say about a call it refused, for a message to the user.
struct PointerRefusal {
  // The desktop as the user knows it ("the GNOME desktop", "the X display :0"); empty when the
  // backend cannot tell.
  std::string desktop;
  // Why, in a few words ("the GSettings schema ... is not installed"); may be empty.
  std::string reason;
  // The desktop has no such setting at all and refuses it every time: worth a trace line, not
  // a warning at every apply.
  bool unsupported = false;
};

class PointerSettings {
 public:
  virtual ~PointerSettings() = default;

  // Pointer acceleration: the speed is doubled once the pointer moves faster than `threshold1`
  // (and again above `threshold2` when `level` is 2). All three 0 switch acceleration off.
  virtual bool SetMouse(int threshold1, int threshold2, int level) = 0;

  // Pointer speed 1..20 (10 is the neutral middle).
  virtual bool SetMouseSpeed(int speed) = 0;

  // Lines per wheel notch; -1 scrolls one screen per notch.
  virtual bool SetWheelScrollLines(int lines) = 0;

  // Longest time between the two clicks of a double click, in milliseconds. Also stored in the
  // user's settings so it survives a new session.
  virtual bool SetDoubleClickTime(int milliseconds) = 0;

  // After a call returned false: what the desktop says about it. The default knows nothing.
  virtual PointerRefusal LastRefusal() const { return {}; }
};

}  // namespace qm
