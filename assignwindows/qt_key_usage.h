#pragma once
// The HID keyboard usage of a toolkit key code, for key events that carry no scan code the
// program can read (test events, platforms without a position table). It cannot tell left and
// right modifiers apart: Control, Shift and Alt give the left keys.
#include <cstdint>

namespace qm {

// `keypad` is set for keys of the numeric keypad (the event's keypad modifier); only keypad keys
// have a usage then. 0 for keys without a usage the key-name table knows.
std::uint8_t HidUsageOfQtKey(int key, bool keypad);

}  // namespace qm
