#pragma once
// The key-name table of button assignments: one row per key a mouse button can send, with its
// one-byte code and its name. Codes 0x04..0x65 and 0xE0..0xE7 are HID Keyboard/Keypad usages;
// 0xF0..0xF2 are the mouse's own codes for its left, right and middle button. Every name it
// shares with the macro key table (macro/macro_keys.h) has the same code there.
#include <cstdint>
#include <span>
#include <string_view>

namespace qm {

struct KeyName {
  std::uint8_t code;
  std::string_view name;
};

// Every row, in code order.
std::span<const KeyName> KeyNameTable();

// What KeyNameOf gives for a code without a row.
inline constexpr std::string_view kNoKeyName = "N/A";

// The name of a code, kNoKeyName for a code without a row (0x64 and every unlisted code).
std::string_view KeyNameOf(std::uint8_t code);

// The code of the row whose name equals `name` exactly (case-sensitive, whole text); 0 when no
// row matches. Inverse of KeyNameOf on the table's rows.
std::uint8_t KeyCodeOf(std::string_view name);

}  // namespace qm
