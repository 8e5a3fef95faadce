/*
 * Maps a toolkit key code to a HID keyboard usage. Letters, top-row digits and F1 to F12 are
 * computed from their contiguous code ranges, and every other key is looked up in a table. The
 * keypad flag switches to the keypad table alone, so a keypad key missing from it gives 0 even
 * when the main table has that key.
 */
#include "assignwindows/qt_key_usage.h"

#include <Qt>

namespace qm {
namespace {

// One table row. Several rows may share a usage when different key codes name the same physical
// key, such as Tab and Backtab, or a keypad digit and its Num Lock off meaning.
struct Entry {
  int key;
  std::uint8_t usage;
};

// clang-format off
constexpr Entry kMainKeys[] = {
    {Qt::Key_Return, 0x28}, {Qt::Key_Escape, 0x29}, {Qt::Key_Backspace, 0x2A},
    {Qt::Key_Tab, 0x2B}, {Qt::Key_Backtab, 0x2B}, {Qt::Key_Space, 0x2C}, {Qt::Key_Minus, 0x2D},
    {Qt::Key_Equal, 0x2E}, {Qt::Key_BracketLeft, 0x2F}, {Qt::Key_BracketRight, 0x30},
    {Qt::Key_Backslash, 0x31}, {Qt::Key_Semicolon, 0x33}, {Qt::Key_Apostrophe, 0x34},
    {Qt::Key_QuoteLeft, 0x35}, {Qt::Key_Comma, 0x36}, {Qt::Key_Period, 0x37},
    {Qt::Key_Slash, 0x38}, {Qt::Key_CapsLock, 0x39},
    {Qt::Key_Print, 0x46}, {Qt::Key_SysReq, 0x46}, {Qt::Key_ScrollLock, 0x47},
    {Qt::Key_Pause, 0x48}, {Qt::Key_Insert, 0x49}, {Qt::Key_Home, 0x4A}, {Qt::Key_PageUp, 0x4B},
    {Qt::Key_Delete, 0x4C}, {Qt::Key_End, 0x4D}, {Qt::Key_PageDown, 0x4E},
    {Qt::Key_Right, 0x4F}, {Qt::Key_Left, 0x50}, {Qt::Key_Down, 0x51}, {Qt::Key_Up, 0x52},
    {Qt::Key_NumLock, 0x53}, {Qt::Key_Enter, 0x58}, {Qt::Key_Menu, 0x65},
    {Qt::Key_Control, 0xE0}, {Qt::Key_Shift, 0xE1}, {Qt::Key_Alt, 0xE2}, {Qt::Key_Meta, 0xE3},
    {Qt::Key_Super_L, 0xE3}, {Qt::Key_AltGr, 0xE6}, {Qt::Key_Super_R, 0xE7},
};

// Keypad keys, also with Num Lock off (the navigation meanings of the digit keys).
constexpr Entry kKeypadKeys[] = {
    {Qt::Key_NumLock, 0x53}, {Qt::Key_Slash, 0x54}, {Qt::Key_Asterisk, 0x55},
    {Qt::Key_Minus, 0x56}, {Qt::Key_Plus, 0x57}, {Qt::Key_Enter, 0x58},
    {Qt::Key_1, 0x59}, {Qt::Key_End, 0x59}, {Qt::Key_2, 0x5A}, {Qt::Key_Down, 0x5A},
    {Qt::Key_3, 0x5B}, {Qt::Key_PageDown, 0x5B}, {Qt::Key_4, 0x5C}, {Qt::Key_Left, 0x5C},
    {Qt::Key_5, 0x5D}, {Qt::Key_Clear, 0x5D}, {Qt::Key_6, 0x5E}, {Qt::Key_Right, 0x5E},
    {Qt::Key_7, 0x5F}, {Qt::Key_Home, 0x5F}, {Qt::Key_8, 0x60}, {Qt::Key_Up, 0x60},
    {Qt::Key_9, 0x61}, {Qt::Key_PageUp, 0x61}, {Qt::Key_0, 0x62}, {Qt::Key_Insert, 0x62},
    {Qt::Key_Period, 0x63}, {Qt::Key_Comma, 0x63}, {Qt::Key_Delete, 0x63},
};
// clang-format on

template <typename Table>
std::uint8_t Find(const Table& table, int key) {
  // Linear scan in table order; the first row holding the key wins.
  for (const Entry& entry : table) {
    if (entry.key == key) return entry.usage;
  }
  // 0 for a key the table lacks, the header's value for no usage.
  return 0;
}

}  // namespace

std::uint8_t HidUsageOfQtKey(int key, bool keypad) {
  // Keypad keys skip the ranges below, so a keypad Key_1 takes its keypad usage from the table,
  // not the top-row one.
  if (keypad) return Find(kKeypadKeys, key);
  // Letters are contiguous in both numberings: Key_C is Key_A + 2, so it gives 0x04 + 2 = 0x06.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return std::uint8_t(0x04 + (key - Qt::Key_A));
  // Digits 1 to 9 run up from 0x1E, and 0 follows 9 at 0x27 = 0x1E + 9. Key_0 needs its own test
  // because in the toolkit it sits before Key_1.
  if (key >= Qt::Key_1 && key <= Qt::Key_9) return std::uint8_t(0x1E + (key - Qt::Key_1));
  if (key == Qt::Key_0) return 0x27;
  // F1 to F12 are contiguous: Key_F5 gives 0x3A + 4 = 0x3E. F13 and higher fall through to the
  // table, which lacks them, so they give 0.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return std::uint8_t(0x3A + (key - Qt::Key_F1));
  return Find(kMainKeys, key);
}

}  // namespace qm
