#include "platform/linux/x11_key_capture.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace qm {
namespace {

struct KeysymEntry {
  unsigned long keysym;
  uint32_t code;
  bool extended;
};

// clang-format off
constexpr KeysymEntry kKeysyms[] = {
    {XK_BackSpace, 0x08, false}, {XK_Tab, 0x09, false}, {XK_ISO_Left_Tab, 0x09, false},
    {XK_Return, 0x0D, false}, {XK_Pause, 0x13, false}, {XK_Scroll_Lock, 0x91, false},
    {XK_Escape, 0x1B, false}, {XK_space, 0x20, false}, {XK_Caps_Lock, 0x14, false},
    {XK_Print, 0x2C, true}, {XK_Sys_Req, 0x2C, true}, {XK_Insert, 0x2D, true},
    {XK_Delete, 0x2E, true}, {XK_Home, 0x24, true}, {XK_End, 0x23, true},
    {XK_Prior, 0x21, true}, {XK_Next, 0x22, true}, {XK_Left, 0x25, true},
    {XK_Up, 0x26, true}, {XK_Right, 0x27, true}, {XK_Down, 0x28, true},
    {XK_Select, 0x29, false}, {XK_Execute, 0x2B, false}, {XK_Help, 0x2F, false},
    {XK_Menu, 0x5D, true},
    // Punctuation of the US main block.
    {XK_minus, 0xBD, false}, {XK_equal, 0xBB, false}, {XK_bracketleft, 0xDB, false},
    {XK_bracketright, 0xDD, false}, {XK_backslash, 0xDC, false}, {XK_semicolon, 0xBA, false},
    {XK_apostrophe, 0xDE, false}, {XK_grave, 0xC0, false}, {XK_comma, 0xBC, false},
    {XK_period, 0xBE, false}, {XK_slash, 0xBF, false}, {XK_less, 0xE2, false},
    // Keypad: digits with Num Lock on, navigation meanings with it off (not extended, as the
    // keypad's own keys are); keypad Enter is an extended Return.
    {XK_Num_Lock, 0x90, true}, {XK_KP_Enter, 0x0D, true}, {XK_KP_Divide, 0x6F, true},
    {XK_KP_Multiply, 0x6A, false}, {XK_KP_Subtract, 0x6D, false}, {XK_KP_Add, 0x6B, false},
    {XK_KP_Separator, 0x6C, false}, {XK_KP_Decimal, 0x6E, false}, {XK_KP_Delete, 0x2E, false},
    {XK_KP_Insert, 0x2D, false}, {XK_KP_End, 0x23, false}, {XK_KP_Down, 0x28, false},
    {XK_KP_Next, 0x22, false}, {XK_KP_Left, 0x25, false}, {XK_KP_Begin, 0x0C, false},
    {XK_KP_Right, 0x27, false}, {XK_KP_Home, 0x24, false}, {XK_KP_Up, 0x26, false},
    {XK_KP_Prior, 0x21, false},
    // Modifiers, left and right apart.
    {XK_Shift_L, 0xA0, false}, {XK_Shift_R, 0xA1, false}, {XK_Control_L, 0xA2, false},
    {XK_Control_R, 0xA3, true}, {XK_Alt_L, 0xA4, false}, {XK_Meta_L, 0xA4, false},
    {XK_Alt_R, 0xA5, true}, {XK_Meta_R, 0xA5, true}, {XK_ISO_Level3_Shift, 0xA5, true},
    {XK_Super_L, 0x5B, true}, {XK_Super_R, 0x5C, true},
};
// clang-format on

// evdev key codes of the main block and their virtual-key codes by US position.
struct PositionEntry {
  unsigned evdev;
  uint32_t code;
};

// clang-format off
constexpr PositionEntry kPositions[] = {
    {2, '1'}, {3, '2'}, {4, '3'}, {5, '4'}, {6, '5'}, {7, '6'}, {8, '7'}, {9, '8'},
    {10, '9'}, {11, '0'}, {12, 0xBD}, {13, 0xBB}, {16, 'Q'}, {17, 'W'}, {18, 'E'},
    {19, 'R'}, {20, 'T'}, {21, 'Y'}, {22, 'U'}, {23, 'I'}, {24, 'O'}, {25, 'P'},
    {26, 0xDB}, {27, 0xDD}, {30, 'A'}, {31, 'S'}, {32, 'D'}, {33, 'F'}, {34, 'G'},
    {35, 'H'}, {36, 'J'}, {37, 'K'}, {38, 'L'}, {39, 0xBA}, {40, 0xDE}, {41, 0xC0},
    {43, 0xDC}, {44, 'Z'}, {45, 'X'}, {46, 'C'}, {47, 'V'}, {48, 'B'}, {49, 'N'},
    {50, 'M'}, {51, 0xBC}, {52, 0xBE}, {53, 0xBF}, {86, 0xE2},
};
// clang-format on

constexpr uint32_t kNoVirtualKey = 0xFF;  // a key without a virtual-key code
constexpr unsigned kEvdevOffset = 8;      // X key code = evdev key code + 8

}  // namespace

VirtualKey VirtualKeyForKeysym(unsigned long keysym) {
  if (keysym >= XK_a && keysym <= XK_z) return {static_cast<uint32_t>(keysym - XK_a + 'A'), false};
  if (keysym >= XK_A && keysym <= XK_Z) return {static_cast<uint32_t>(keysym), false};
  if (keysym >= XK_0 && keysym <= XK_9) return {static_cast<uint32_t>(keysym), false};
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9) {
    return {static_cast<uint32_t>(keysym - XK_KP_0 + 0x60), false};
  }
  if (keysym >= XK_F1 && keysym <= XK_F24) {
    return {static_cast<uint32_t>(keysym - XK_F1 + 0x70), false};
  }
  for (const KeysymEntry& entry : kKeysyms) {
    if (entry.keysym == keysym) return {entry.code, entry.extended};
  }
  return {};
}

VirtualKey VirtualKeyForEvdevPosition(unsigned evdev_code) {
  for (const PositionEntry& entry : kPositions) {
    if (entry.evdev == evdev_code) return {entry.code, false};
  }
  return {};
}

X11KeyCapture::X11KeyCapture(std::string display_name) : display_name_(std::move(display_name)) {}

X11KeyCapture::~X11KeyCapture() { Uninstall(); }

void X11KeyCapture::SetConnectionWatcher(std::function<void(int fd)> watcher) {
  watcher_ = std::move(watcher);
}

int X11KeyCapture::ConnectionFd() const { return display_ ? ConnectionNumber(display_) : -1; }

int X11KeyCapture::Install(KeyCaptureHandler handler) {
  Uninstall();
  Display* display = XOpenDisplay(display_name_.empty() ? nullptr : display_name_.c_str());
  if (!display) return kX11CaptureNoDisplay;
  // A held key then repeats as presses only, which the recorder drops as repeats, instead of
  // the release-press pairs X sends by default.
  Bool supported = False;
  XkbSetDetectableAutoRepeat(display, True, &supported);
  int status = XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync,
                             GrabModeAsync, CurrentTime);
  if (status != GrabSuccess) {
    XCloseDisplay(display);
    return status;
  }
  display_ = display;
  num_lock_mask_ = XkbKeysymToModifiers(display, XK_Num_Lock);
  handler_ = std::move(handler);
  if (watcher_) watcher_(ConnectionNumber(display));
  return 0;
}

void X11KeyCapture::Uninstall() {
  if (!display_) return;
  if (watcher_) watcher_(-1);
  Display* display = display_;
  display_ = nullptr;
  handler_ = nullptr;
  XUngrabKeyboard(display, CurrentTime);
  XCloseDisplay(display);
}

int X11KeyCapture::ProcessPendingEvents() {
  int delivered = 0;
  while (display_ && XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type != KeyPress && event.type != KeyRelease) continue;
    // Shift is left out of the lookup (a virtual-key code names the key, not the character);
    // Num Lock is kept, so the keypad gives digits or navigation keys as it does when typing.
    KeySym keysym = NoSymbol;
    unsigned int consumed = 0;
    XkbLookupKeySym(display_, event.xkey.keycode, event.xkey.state & num_lock_mask_, &consumed,
                    &keysym);
    VirtualKey key = VirtualKeyForKeysym(keysym);
    if (key.code == 0 && event.xkey.keycode >= kEvdevOffset) {
      key = VirtualKeyForEvdevPosition(event.xkey.keycode - kEvdevOffset);
    }
    CapturedKey captured;
    captured.virtual_key = key.code != 0 ? key.code : kNoVirtualKey;
    captured.flags =
        (key.extended ? kKeyFlagExtended : 0) | (event.type == KeyRelease ? kKeyFlagReleased : 0);
    // The handler may uninstall the capture (and so drop handler_) while it runs.
    KeyCaptureHandler handler = handler_;
    if (handler) handler(captured);
    ++delivered;
  }
  return delivered;
}

}  // namespace qm
