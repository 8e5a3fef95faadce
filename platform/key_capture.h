#pragma once
// Global key capture: every key press and release of the whole desktop goes to one handler,
// which may swallow it so that no program receives it. The macro recorder runs on it.
// Keys arrive on the thread that runs the backend's event processing (the UI thread).
#include <cstdint>
#include <functional>

namespace qm {

// Bits of CapturedKey::flags.
inline constexpr uint32_t kKeyFlagExtended = 0x01;  // keypad Enter, right Ctrl/Alt, arrows, ...
inline constexpr uint32_t kKeyFlagReleased = 0x80;  // a release; clear for a press

struct CapturedKey {
  uint32_t virtual_key = 0;  // Windows virtual-key code (0xFF: a key with no such code)
  uint32_t flags = 0;        // kKeyFlagExtended | kKeyFlagReleased
};

// Returns true to swallow the key, false to hand it on to the focused window. A backend that
// cannot hand a key on swallows every key it captures.
using KeyCaptureHandler = std::function<bool(const CapturedKey&)>;

class KeyCapture {
 public:
  virtual ~KeyCapture() = default;

  // Starts capturing into handler. Returns 0 on success, otherwise a nonzero error code of the
  // backend (the user is shown it); nothing is captured then.
  virtual int Install(KeyCaptureHandler handler) = 0;

  // Stops capturing; the handler is not called again. Harmless when not installed, and may be
  // called from inside the handler.
  virtual void Uninstall() = 0;

  virtual bool Installed() const = 0;
};

}  // namespace qm
