#pragma once
// The macro key-name table: every name a down or up line may carry, with the Windows
// virtual-key code the recorder turns into that name and the device key code the compiler
// turns it into. Device codes 0x04..0xE7 are HID Keyboard/Keypad usages; 0xF0..0xF2 are the
// mouse's own codes for its left, right and middle button.
#include <cstdint>
#include <span>
#include <string_view>

namespace qm {

struct MacroKey {
  std::string_view name;
  uint16_t virtual_key;  // recorder column; 0 = the recorder never produces this name
  uint8_t device_code;   // compiler column; 0 = compiles to nothing
};

// The whole table, in a fixed order (letters, digits, the main block, function keys, the
// navigation block, the keypad, modifiers, mouse buttons, recorder-only names).
std::span<const MacroKey> MacroKeyTable();

// Recorder column: the name of a virtual-key code, "" for codes the table does not hold.
std::string_view MacroKeyNameForVirtualKey(uint32_t virtual_key);

// Compiler column: the device key code of a name (compared whole and case-sensitively),
// 0 for names the table does not hold, the empty name included.
uint8_t MacroDeviceCodeForName(std::string_view name);

}  // namespace qm
