#pragma once
// The key-name table of button assignments: one row per key a mouse button can send, with its
// one-byte code and its name. Codes 0x04..0x65 and 0xE0..0xE7 are HID Keyboard/Keypad usages;
// 0xF0..0xF2 are the mouse's own codes for its left, right and middle button. Every name it
// shares with the macro key table (macro/macro_keys.h) has the same code there.
#include <cstdint>
#include <span>
#include <string>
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

// The name the key capture shows and hands back for a key whose HID usage is `usage`: the table's
// name when the usage has a row. For any other key, `readable` (the desktop's name for it), or
// "Key <number>" when that is empty or is the name of a row, so that a key without a row never
// turns into another key's code.
std::string CapturedKeyName(std::uint8_t usage, std::string_view readable, unsigned number);

}  // namespace qm
