#pragma once
// Global key capture on X11: an active keyboard grab on the root window, so every keystroke of
// the desktop comes to this client and to no other (keys are always swallowed; a grab cannot
// hand a key on). Key events are translated into Windows virtual-key codes with the extended
// and released bits.
//
// Under a Wayland session (XWayland) the compositor decides: keys typed into native Wayland
// windows may never reach the grab.
//
// It runs on the thread of the caller's event loop: after Install, watch the connection's file
// descriptor for reading (the watcher is told it) and call ProcessPendingEvents whenever it is
// readable. The handler is called from ProcessPendingEvents only.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/key_capture.h"

struct _XDisplay;

namespace qm {

// Install's error code when no X display can be opened. A refused grab returns the X server's
// grab status instead: 1 already grabbed, 2 invalid time, 3 not viewable, 4 frozen.
inline constexpr int kX11CaptureNoDisplay = 1001;

struct VirtualKey {
  uint32_t code = 0;  // 0: the keysym has no virtual-key code
  bool extended = false;
};

// The virtual-key code of a keysym: letters and digits, the main block, function keys, the
// navigation block, keypad keys (digits and navigation meanings, keypad Enter as extended
// Return), left and right modifiers, the Windows and menu keys.
VirtualKey VirtualKeyForKeysym(unsigned long keysym);

// The virtual-key code of a key by its position (evdev key code = X key code - 8) for the
// letter, digit and punctuation keys of the main block, for layouts whose keysyms have none
// (a Cyrillic letter, a German umlaut): the device replays positions, so the key that was
// pressed is the one that plays.
VirtualKey VirtualKeyForEvdevPosition(unsigned evdev_code);

class X11KeyCapture final : public KeyCapture {
 public:
  // display_name as for XOpenDisplay; empty uses $DISPLAY.
  explicit X11KeyCapture(std::string display_name = {});
  ~X11KeyCapture() override;
  X11KeyCapture(const X11KeyCapture&) = delete;
  X11KeyCapture& operator=(const X11KeyCapture&) = delete;

  // Opens an own connection to the display and grabs the keyboard. 0 on success, else
  // kX11CaptureNoDisplay or the grab status.
  int Install(KeyCaptureHandler handler) override;
  void Uninstall() override;
  bool Installed() const override { return display_ != nullptr; }

  // Told the connection's descriptor after a successful Install and -1 before Uninstall
  // closes it. A handler that ends the capture makes the -1 arrive from inside
  // ProcessPendingEvents, so a socket notifier must then be released later, not at once.
  void SetConnectionWatcher(std::function<void(int fd)> watcher);

  // The connection's descriptor while installed, else -1.
  int ConnectionFd() const;

  // Delivers every key event received so far; returns how many were delivered.
  int ProcessPendingEvents();

 private:
  std::string display_name_;
  _XDisplay* display_ = nullptr;
  unsigned num_lock_mask_ = 0;
  KeyCaptureHandler handler_;
  std::function<void(int)> watcher_;
};

}  // namespace qm
