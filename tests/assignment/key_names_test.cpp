// The key-name table of button assignments: names by code, codes by name, codes without a row,
// and its agreement with the macro key table.
#include "assignment/key_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "macro/macro_keys.h"

namespace qm {
namespace {

TEST(KeyNames, NamesOfCodes) {
  struct Row {
    std::uint8_t code;
    const char* name;
  };
  const Row rows[] = {
      {0x04, "A"},          {0x1D, "Z"},           {0x1E, "1"},          {0x26, "9"},
      {0x27, "0"},          {0x28, "Enter"},       {0x29, "Esc"},        {0x2C, "Space"},
      {0x31, "\\"},         {0x32, "Eurpo(Note 2)"}, {0x35, "`"},        {0x38, "/"},
      {0x39, "Caps Lock"},  {0x3A, "F1"},          {0x3E, "F5"},         {0x45, "F12"},
      {0x46, "Prnt Scrn"},  {0x48, "Pause"},       {0x4C, "Delete"},     {0x4F, "Right"},
      {0x52, "Up"},         {0x53, "Num Lock"},    {0x54, "Num /"},      {0x58, "Num Enter"},
      {0x59, "Num 1"},      {0x61, "Num 9"},       {0x62, "Num 0"},      {0x63, "Num Del"},
      {0x65, "Application"}, {0xE0, "Ctrl"},       {0xE3, "Left Windows"}, {0xE4, "Right Ctrl"},
      {0xE6, "Right Alt"},  {0xE7, "Right Windows"}, {0xF0, "L-Button"}, {0xF1, "R-Button"},
      {0xF2, "M-Button"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(KeyNameOf(row.code), row.name) << int(row.code);
    EXPECT_EQ(KeyCodeOf(row.name), row.code) << row.name;
  }
}

TEST(KeyNames, EveryRowRoundTripsAndNoNameOrCodeRepeats) {
  std::set<std::string_view> names;
  std::set<int> codes;
  for (const KeyName& key : KeyNameTable()) {
    EXPECT_TRUE(names.insert(key.name).second) << key.name;
    EXPECT_TRUE(codes.insert(key.code).second) << int(key.code);
    EXPECT_EQ(KeyNameOf(key.code), key.name);
    EXPECT_EQ(KeyCodeOf(key.name), key.code);
  }
  // 0x04..0x63, 0x65, the eight modifiers and the three mouse buttons.
  EXPECT_EQ(KeyNameTable().size(), 96u + 1u + 8u + 3u);
}

TEST(KeyNames, CodesWithoutARowAreNotAvailable) {
  for (int code : {0x00, 0x01, 0x03, 0x64, 0x66, 0x80, 0xDF, 0xE8, 0xEF, 0xF3, 0xFF}) {
    EXPECT_EQ(KeyNameOf(std::uint8_t(code)), "N/A") << code;
  }
  // "N/A" is no key, so it never turns back into a code.
  EXPECT_EQ(KeyCodeOf("N/A"), 0);
}

TEST(KeyNames, NamesMatchWholeAndCaseSensitively) {
  struct Case {
    const char* name;
    std::uint8_t code;
  };
  const Case cases[] = {
      {"a", 0},     {"f5", 0},     {"enter", 0}, {"ctrl", 0},     {"right ctrl", 0},
      {"F5 ", 0},   {" F5", 0},    {"Num", 0},   {"Num  1", 0},   {"Right Ctr", 0},
      {"", 0},      {"Application ", 0},         {"App", 0},      {"Right", 0x4F},
      {"Right Ctrl", 0xE4},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyCodeOf(c.name), c.code) << "'" << c.name << "'";
}

TEST(KeyNames, CapturedKeysWithoutARowNeverTakeAnotherKeysName) {
  struct Case {
    std::uint8_t usage;
    const char* readable;
    unsigned number;
    const char* shown;
  };
  const Case cases[] = {
      {0xE4, "Ctrl", 105, "Right Ctrl"},  // the usage decides, not the desktop's name
      {0x58, "Enter", 104, "Num Enter"},
      {0x64, "<", 94, "<"},               // no row: the desktop's name
      {0x00, "Volume Up", 123, "Volume Up"},
      {0x00, "=", 125, "Key 125"},        // would read back as the main block's "="
      {0x00, "F5", 71, "Key 71"},
      {0x00, "N/A", 9, "Key 9"},
      {0x00, "", 200, "Key 200"},
  };
  for (const Case& c : cases) {
    const std::string shown = CapturedKeyName(c.usage, c.readable, c.number);
    EXPECT_EQ(shown, c.shown) << c.readable;
    if (KeyNameOf(c.usage) == kNoKeyName) {
      EXPECT_EQ(KeyCodeOf(shown), 0) << shown;
    }
  }
}

TEST(KeyNames, AgreeWithTheMacroKeyTableOnEverySharedName) {
  std::set<std::string_view> shared;
  for (const MacroKey& macro : MacroKeyTable()) {
    const std::uint8_t code = KeyCodeOf(macro.name);
    if (code == 0) continue;
    shared.insert(macro.name);
    EXPECT_EQ(macro.device_code, code) << macro.name;
  }
  for (const KeyName& key : KeyNameTable()) {
    const std::uint8_t macro_code = MacroDeviceCodeForName(key.name);
    if (macro_code != 0) {
      EXPECT_EQ(macro_code, key.code) << key.name;
    }
  }
  // The comparison is not vacuous: the awkward names are held by both.
  for (const char* name : {"A", "Eurpo(Note 2)", "Num Enter", "Application", "Left Windows",
                           "Right Windows", "M-Button"}) {
    EXPECT_TRUE(shared.count(name)) << name;
  }
}

}  // namespace
}  // namespace qm
