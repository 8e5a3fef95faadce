/*
 * Holds the table of codes and names of the keys a button can send, and looks it up both ways by
 * linear search. CapturedKeyName builds on both lookups to name a captured key without letting an
 * unlisted key take a listed key's code.
 */
#include "assignment/key_names.h"

namespace qm {
namespace {

// clang-format off
constexpr KeyName kTable[] = {
    {0x04, "A"}, {0x05, "B"}, {0x06, "C"}, {0x07, "D"}, {0x08, "E"}, {0x09, "F"}, {0x0A, "G"},
    {0x0B, "H"}, {0x0C, "I"}, {0x0D, "J"}, {0x0E, "K"}, {0x0F, "L"}, {0x10, "M"}, {0x11, "N"},
    {0x12, "O"}, {0x13, "P"}, {0x14, "Q"}, {0x15, "R"}, {0x16, "S"}, {0x17, "T"}, {0x18, "U"},
    {0x19, "V"}, {0x1A, "W"}, {0x1B, "X"}, {0x1C, "Y"}, {0x1D, "Z"},
    {0x1E, "1"}, {0x1F, "2"}, {0x20, "3"}, {0x21, "4"}, {0x22, "5"}, {0x23, "6"}, {0x24, "7"},
    {0x25, "8"}, {0x26, "9"}, {0x27, "0"},
    {0x28, "Enter"}, {0x29, "Esc"}, {0x2A, "Backspace"}, {0x2B, "Tab"}, {0x2C, "Space"},
    {0x2D, "-"}, {0x2E, "="}, {0x2F, "["}, {0x30, "]"}, {0x31, "\\"}, {0x32, "Eurpo(Note 2)"},
    {0x33, ";"}, {0x34, "'"}, {0x35, "`"}, {0x36, ","}, {0x37, "."}, {0x38, "/"},
    {0x39, "Caps Lock"},
    {0x3A, "F1"}, {0x3B, "F2"}, {0x3C, "F3"}, {0x3D, "F4"}, {0x3E, "F5"}, {0x3F, "F6"},
    {0x40, "F7"}, {0x41, "F8"}, {0x42, "F9"}, {0x43, "F10"}, {0x44, "F11"}, {0x45, "F12"},
    {0x46, "Prnt Scrn"}, {0x47, "Scroll Lock"}, {0x48, "Pause"}, {0x49, "Insert"},
    {0x4A, "Home"}, {0x4B, "Page Up"}, {0x4C, "Delete"}, {0x4D, "End"}, {0x4E, "Page Down"},
    {0x4F, "Right"}, {0x50, "Left"}, {0x51, "Down"}, {0x52, "Up"},
    {0x53, "Num Lock"}, {0x54, "Num /"}, {0x55, "Num *"}, {0x56, "Num -"}, {0x57, "Num +"},
    {0x58, "Num Enter"}, {0x59, "Num 1"}, {0x5A, "Num 2"}, {0x5B, "Num 3"}, {0x5C, "Num 4"},
    {0x5D, "Num 5"}, {0x5E, "Num 6"}, {0x5F, "Num 7"}, {0x60, "Num 8"}, {0x61, "Num 9"},
    {0x62, "Num 0"}, {0x63, "Num Del"},
    {0x65, "Application"},
    {0xE0, "Ctrl"}, {0xE1, "Shift"}, {0xE2, "Alt"}, {0xE3, "Left Windows"}, {0xE4, "Right Ctrl"},
    {0xE5, "Right Shift"}, {0xE6, "Right Alt"}, {0xE7, "Right Windows"},
    {0xF0, "L-Button"}, {0xF1, "R-Button"}, {0xF2, "M-Button"},
};
// clang-format on

}  // namespace

// The span covers the whole static table, so it stays valid for as long as the program runs.
std::span<const KeyName> KeyNameTable() { return kTable; }

std::string_view KeyNameOf(std::uint8_t code) {
  for (const KeyName& key : kTable) {
    if (key.code == code) return key.name;
  }
  return kNoKeyName;
}

std::uint8_t KeyCodeOf(std::string_view name) {
  for (const KeyName& key : kTable) {
    if (key.name == name) return key.code;
  }
  // No row has code 0, so 0 is free to mean "no match".
  return 0;
}

std::string CapturedKeyName(std::uint8_t usage, std::string_view readable, unsigned number) {
  // First, a usage that has a row is named by the table.
  if (const std::string_view name = KeyNameOf(usage); name != kNoKeyName) return std::string(name);
  // A desktop name equal to a row's name would later map through KeyCodeOf to that row's code, so
  // it is refused. An unlisted key the desktop calls "A" shows as "Key <number>" and not as the
  // key in row A. kNoKeyName is refused the same way.
  if (!readable.empty() && readable != kNoKeyName && KeyCodeOf(readable) == 0) {
    return std::string(readable);
  }
  return "Key " + std::to_string(number);
}

}  // namespace qm
