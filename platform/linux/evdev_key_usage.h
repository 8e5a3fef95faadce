#pragma once
// The HID Keyboard/Keypad usage of a key by its position: the kernel's key code (evdev) names the
// physical key whatever the keyboard layout, and the kernel made it from the keyboard's usage in
// the first place. X11 and Wayland hand out XKB key codes, which are the evdev code plus 8.
#include <cstdint>

namespace qm {

// The usage of an evdev key code for the keys of the main block, the function and navigation
// keys, the keypad, the modifiers, the menu key and the ISO key beside left Shift (0x64); 0 for
// every other code. KEY_BACKSLASH gives 0x31: the kernel reports the ISO key beside Enter (0x32)
// with the same code, so the two cannot be told apart.
std::uint8_t HidUsageOfEvdevKey(unsigned evdev_code);

// The same for an XKB key code (evdev code + 8); 0 below 8.
std::uint8_t HidUsageOfXkbKeycode(unsigned xkb_keycode);

}  // namespace qm
