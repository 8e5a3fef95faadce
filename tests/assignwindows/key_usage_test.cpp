// The key positions the key capture names keys by: the XKB/evdev table reaches every key of the
// key-name table a keyboard has, and the toolkit's key codes where no position is known.
#include <gtest/gtest.h>

#include <Qt>

#include "assignment/key_names.h"
#include "assignwindows/qt_key_usage.h"
#include "platform/linux/evdev_key_usage.h"

namespace qm {
namespace {

TEST(KeyPositions, XkbKeyCodes) {
  struct Case {
    unsigned keycode;
    int usage;
  };
  const Case cases[] = {
      {38, 0x04},  {52, 0x1D},  {10, 0x1E},  {19, 0x27},  {36, 0x28},  {9, 0x29},
      {65, 0x2C},  {51, 0x31},  {67, 0x3A},  {95, 0x44},  {96, 0x45},  {107, 0x46},
      {127, 0x48}, {119, 0x4C}, {114, 0x4F}, {77, 0x53},  {106, 0x54}, {104, 0x58},
      {87, 0x59},  {90, 0x62},  {91, 0x63},  {94, 0x64},  {135, 0x65}, {37, 0xE0},
      {50, 0xE1},  {64, 0xE2},  {133, 0xE3}, {105, 0xE4}, {62, 0xE5},  {108, 0xE6},
      {134, 0xE7}, {0, 0},      {7, 0},      {123, 0},    {255, 0},    {100000, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(HidUsageOfXkbKeycode(c.keycode), c.usage) << c.keycode;
}

TEST(KeyPositions, EveryKeyboardKeyOfTheNameTableHasAPosition) {
  for (const KeyName& key : KeyNameTable()) {
    // The mouse buttons are no keys; the ISO key beside Enter shares the backslash position.
    if (key.code >= 0xF0 || key.code == 0x32) continue;
    bool found = false;
    for (unsigned evdev = 0; evdev < 256 && !found; ++evdev) {
      found = HidUsageOfEvdevKey(evdev) == key.code;
    }
    EXPECT_TRUE(found) << key.name;
  }
}

TEST(KeyPositions, ToolkitKeyCodesWithoutAPosition) {
  struct Case {
    int key;
    bool keypad;
    int usage;
  };
  const Case cases[] = {
      {Qt::Key_A, false, 0x04},      {Qt::Key_Z, false, 0x1D},      {Qt::Key_0, false, 0x27},
      {Qt::Key_F5, false, 0x3E},     {Qt::Key_Return, false, 0x28}, {Qt::Key_Enter, true, 0x58},
      {Qt::Key_7, true, 0x5F},       {Qt::Key_Home, true, 0x5F},    {Qt::Key_Home, false, 0x4A},
      {Qt::Key_Period, true, 0x63},  {Qt::Key_Super_R, false, 0xE7}, {Qt::Key_Menu, false, 0x65},
      {Qt::Key_Equal, true, 0},      {Qt::Key_F13, false, 0},       {Qt::Key_VolumeUp, false, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(HidUsageOfQtKey(c.key, c.keypad), c.usage) << c.key;
}

}  // namespace
}  // namespace qm
