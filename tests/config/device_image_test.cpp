/*
 * Checks how a ProfileSettings record becomes the device's config page and button page. Each
 * result is compared with fixed bytes and function codes at given offsets and entries. Defaults()
 * starts from the reset record, and each test changes a few fields before calling BuildConfigPage
 * or BuildButtonPage. The button-parameter tests also check the getters and setters for media
 * codes, office keys, shortcuts and keys. For rows 8 to 11 these must not overwrite the matching
 * row 0 to 3.
 */
#include "config/device_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "config/button_params.h"

namespace qm {
namespace {

// Value-initialised, then reset, so no field is left indeterminate before ResetSettings runs.
ProfileSettings Defaults() {
  ProfileSettings r{};
  ResetSettings(r);
  return r;
}

// Copies count bytes starting at offset from; the caller keeps the range inside the page.
std::vector<uint8_t> Bytes(const DevicePage& page, int from, int count) {
  return std::vector<uint8_t>(page.begin() + from, page.begin() + from + count);
}

// Each button entry takes four bytes, so entry e starts at byte 4*e.
FunctionCode Entry(const DevicePage& page, int entry) {
  FunctionCode code;
  std::memcpy(code.data(), &page[4 * entry], 4);
  return code;
}

TEST(ConfigPageTest, DefaultsGiveTheDocumentedBytes) {
  const DevicePage page = BuildConfigPage(Defaults());
  EXPECT_EQ(Bytes(page, 0x54, 7), (std::vector<uint8_t>{0x06, 0x0C, 0x18, 0x24, 0x36, 0x48, 0x6C}));
  EXPECT_EQ(page[0x64], 0x7F);
  EXPECT_EQ(Bytes(page, 0x47, 3), (std::vector<uint8_t>{0x03, 0x0C, 0x01}));
  EXPECT_EQ(page[0x4A], 0x64);
  EXPECT_EQ(page[0x4B], 0x64);
  EXPECT_EQ(page[0x02], 0x01);
  EXPECT_EQ(page[0x31], 0x00);
  EXPECT_EQ(Bytes(page, 0x5C, 7), std::vector<uint8_t>(7, 0x01));
  EXPECT_EQ(Bytes(page, 0x68, 21),
            (std::vector<uint8_t>{0xFF, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0xFF, 0,
                                  0, 0xFF, 0xFF, 0xFF, 0x80, 0, 0xFF, 0, 0xFF}));
  EXPECT_EQ(Bytes(page, 0x7D, 3), (std::vector<uint8_t>{0, 0, 0}));
  // Bytes the profile does not fill keep the template.
  for (int i : {0x00, 0x01, 0x03, 0x10, 0x2F, 0x41, 0x4C, 0x53, 0x5B, 0x63, 0x65, 0x67})
    EXPECT_EQ(page[i], ConfigTemplate[i]) << "offset " << i;
}

TEST(ConfigPageTest, LightingModes) {
  // The third byte follows 3 times parameter 3 in mode 3: 4 gives 0x0C and 100 gives 300, stored
  // as 0x2C. An unknown mode such as 0xEE is copied as is.
  struct Case { uint8_t mode, p1, p2, p3; std::vector<uint8_t> bytes; } cases[] = {
      {0, 5, 5, 5, {0x00, 0x00, 0x01}},
      {1, 1, 5, 5, {0x00, 0x18, 0x01}},   // parameter 1 leaves the template's speed byte
      {1, 4, 5, 5, {0x01, 0x08, 0x03}},
      {2, 5, 7, 5, {0x02, 0x0A, 0x03}},
      {3, 5, 5, 4, {0x03, 0x0C, 0x01}},
      {3, 5, 5, 100, {0x03, 0x2C, 0x01}},  // 300 modulo 256
      {4, 5, 5, 5, {0x04, 0x18, 0x01}},
      {0xEE, 5, 5, 5, {0xEE, 0x18, 0x01}},
  };
  for (const Case& c : cases) {
    ProfileSettings r = Defaults();
    r.LightMode = c.mode;
    r.LightParam1 = c.p1;
    r.LightParam2 = c.p2;
    r.LightParam3 = c.p3;
    EXPECT_EQ(Bytes(BuildConfigPage(r), 0x47, 3), c.bytes) << "mode " << int(c.mode);
  }
}

TEST(ConfigPageTest, StagesSensitivityAndAngleSnapping) {
  ProfileSettings r = Defaults();
  r.StageDpi[0] = 13;   // 650 DPI goes out rounded down
  r.StageDpi[1] = 1;    // 50 DPI would be 0: sent as 1
  r.StageDpi[2] = 0;
  r.StageDpi[3] = 216;
  r.StageEnabled[1] = 0;
  r.StageEnabled[6] = 0;
  r.SensitivityX = 1;
  r.SensitivityY = 13;  // 260 modulo 256
  r.AngleSnapOn = 2;
  const DevicePage page = BuildConfigPage(r);
  // Stage values are halved with rounding down, and a result of 0 is sent as 1. So 13 gives 6, 1
  // gives 0 and becomes 1, 0 becomes 1, and 216 gives 108.
  EXPECT_EQ(Bytes(page, 0x54, 4), (std::vector<uint8_t>{6, 1, 1, 108}));
  // The enable mask is one bit per stage. The default 0x7F, minus bit 1 (0x02) and bit 6 (0x40),
  // is 0x3D.
  EXPECT_EQ(page[0x64], 0x3D);
  // Sensitivity is stored as 20 times the value: 1 gives 20, and 13 gives 260, which wraps to 4.
  // The default 0x64 is 100, which matches 5.
  EXPECT_EQ(page[0x4A], 20);
  EXPECT_EQ(page[0x4B], 4);
  // Angle snapping is set to 2, not 1, and the byte is still 0x80, so any nonzero value switches
  // it on.
  EXPECT_EQ(page[0x31], 0x80);
}

TEST(ButtonPageTest, DefaultsGiveTheDocumentedEntries) {
  const DevicePage page = BuildButtonPage(Defaults());
  const FunctionCode expected[16] = {
      {0x01, 0, 0xF0, 0}, {0x01, 0, 0xF1, 0}, {0x01, 0, 0xF2, 0},
      {0x07, 0, 0x01, 0},  // entry 3: button 5, "DPI +"
      {0x07, 0, 0x02, 0},  // entry 4: button 4, "DPI -"
      {0x01, 0, 0xF5, 0}, {0x01, 0, 0xF6, 0},
      {}, {}, {}, {}, {}, {}, {},
      {0x01, 0, 0xF7, 0}, {0x01, 0, 0xF8, 0}};
  for (int e = 0; e < 16; ++e) EXPECT_EQ(Entry(page, e), expected[e]) << "entry " << e;
  // Only the first 64 bytes (16 entries) carry button codes; the rest of the page stays zero.
  for (int i = 64; i < 128; ++i) ASSERT_EQ(page[i], 0) << i;
}

TEST(ButtonPageTest, AllStagesDisabledEmptiesDpiButtons) {
  ProfileSettings r = Defaults();
  std::memset(r.StageEnabled, 0, sizeof r.StageEnabled);
  EXPECT_EQ(Entry(BuildButtonPage(r), 3), FunctionCode{});
  EXPECT_EQ(Entry(BuildButtonPage(r), 4), FunctionCode{});
  // With every stage off the mask is 0, and the DPI-up and DPI-down entries are emptied. Enabling
  // any one stage brings them back.
  EXPECT_EQ(BuildConfigPage(r)[0x64], 0x00);
  r.StageEnabled[6] = 1;
  EXPECT_EQ(Entry(BuildButtonPage(r), 3), (FunctionCode{0x07, 0, 0x01, 0}));
}

TEST(ButtonPageTest, FunctionCodesByType) {
  // Each case sets button row 1 and reads entry 1. Rows 1 and 2 are not swapped, so row 1 always
  // lands in entry 1.
  struct Case { const char* what; void (*set)(ProfileSettings&); FunctionCode code; } cases[] = {
      {"forward", [](ProfileSettings& r) { r.ButtonType[1] = kFnForward; }, {0x01, 0, 0xF4, 0}},
      {"back", [](ProfileSettings& r) { r.ButtonType[1] = kFnBack; }, {0x01, 0, 0xF3, 0}},
      {"double click", [](ProfileSettings& r) { r.ButtonType[1] = kFnDoubleClick; }, {0x0A, 0xF0, 0x1E, 0x02}},
      {"DPI loop", [](ProfileSettings& r) { r.ButtonType[1] = kFnDpi; r.ButtonDpiAction[1] = 3; }, {0x07, 0, 3, 0}},
      {"media player", [](ProfileSettings& r) { r.ButtonType[1] = kFnMultimedia; SetButtonMediaCode(r, 1, 0x83); }, {0x03, 0, 0x83, 0x01}},
      {"mute", [](ProfileSettings& r) { r.ButtonType[1] = kFnMultimedia; SetButtonMediaCode(r, 1, 0xE2); }, {0x03, 0, 0xE2, 0x00}},
      {"copy", [](ProfileSettings& r) { r.ButtonType[1] = kFnOffice; SetButtonOfficeKey(r, 1, 0x06); }, {0x00, 0, 0xE0, 0x06}},
      {"my computer", [](ProfileSettings& r) { r.ButtonType[1] = kFnWinShortcut; SetButtonWinShortcut(r, 1, 0); }, {0x03, 0, 0x94, 0x01}},
      {"maximize", [](ProfileSettings& r) { r.ButtonType[1] = kFnWinShortcut; SetButtonWinShortcut(r, 1, 3); }, {0x00, 0x04, 0x2C, 0x1B}},
      {"run", [](ProfileSettings& r) { r.ButtonType[1] = kFnWinShortcut; SetButtonWinShortcut(r, 1, 6); }, {0x00, 0, 0xE3, 0x15}},
      {"shortcut 7", [](ProfileSettings& r) { r.ButtonType[1] = kFnWinShortcut; SetButtonWinShortcut(r, 1, 7); }, {}},
      {"key", [](ProfileSettings& r) { r.ButtonType[1] = kFnKey; SetButtonKey(r, 1, 0x58); }, {0x00, 0, 0x58, 0}},
      {"macro 0 mode 1", [](ProfileSettings& r) { r.ButtonType[1] = kFnMacro; r.ButtonMacroIndex[1] = 0; r.ButtonMacroMode[1] = 1; }, {0x09, 0x01, 0x01, 0}},
      {"macro 11 mode 3", [](ProfileSettings& r) { r.ButtonType[1] = kFnMacro; r.ButtonMacroIndex[1] = 11; r.ButtonMacroMode[1] = 3; }, {0x09, 0x03, 0x0C, 0}},
      {"type 12", [](ProfileSettings& r) { r.ButtonType[1] = 12; }, {}},
      {"type 14", [](ProfileSettings& r) { r.ButtonType[1] = 14; }, {}},
      {"type 17", [](ProfileSettings& r) { r.ButtonType[1] = 17; }, {}},
      {"type 255", [](ProfileSettings& r) { r.ButtonType[1] = 255; }, {}},
  };
  for (const Case& c : cases) {
    ProfileSettings r = Defaults();
    c.set(r);
    EXPECT_EQ(Entry(BuildButtonPage(r), 1), c.code) << c.what;
  }
}

TEST(ButtonPageTest, ButtonsFourAndFiveSwapEntriesAndTheRestFollowTheRow) {
  ProfileSettings r = Defaults();
  for (int row = 0; row < kButtonCount; ++row) {
    r.ButtonType[row] = kFnKey;
    SetButtonKey(r, row, static_cast<uint8_t>(0x04 + row));
  }
  const DevicePage page = BuildButtonPage(r);
  for (int row = 0; row < kButtonCount; ++row) {
    // Rows 3 and 4 trade places in the page, and every other row keeps its own index.
    int entry = row == 3 ? 4 : row == 4 ? 3 : row;
    EXPECT_EQ(Entry(page, entry)[2], 0x04 + row) << "row " << row;
  }
  // With a row count of 12, entries 12 and 13 are not filled from any row, so setting every row
  // leaves them empty.
  EXPECT_EQ(Entry(page, 12), FunctionCode{});
  EXPECT_EQ(Entry(page, 13), FunctionCode{});
}

// Rows 8..11 have no bytes of their own for the media code and the office key.
TEST(ButtonParamsTest, RowsEightToElevenNeverChangeAnotherButton) {
  for (int row = 8; row < 12; ++row) {
    // Row r in 8..11 pairs with row r-8 in 0..3, because those rows once shared storage for these
    // values.
    const int partner = row - 8;
    ProfileSettings r = Defaults();
    r.ButtonType[partner] = kFnWinShortcut;
    SetButtonWinShortcut(r, partner, 5);
    r.ButtonType[row] = kFnMultimedia;
    SetButtonMediaCode(r, row, 0xE9);
    EXPECT_EQ(ButtonWinShortcutOf(r, partner), 5);
    EXPECT_EQ(ButtonMediaCodeOf(r, row), 0xE9);
    SetButtonWinShortcut(r, partner, 2);  // and the other way round
    EXPECT_EQ(ButtonMediaCodeOf(r, row), 0xE9);

    r.ButtonType[partner] = kFnKey;
    SetButtonKey(r, partner, 0x2C);
    r.ButtonType[row] = kFnOffice;
    SetButtonOfficeKey(r, row, 0x1D);
    EXPECT_EQ(ButtonKeyOf(r, partner), 0x2C);
    SetButtonKey(r, partner, 0x28);
    EXPECT_EQ(ButtonOfficeKeyOf(r, row), 0x1D);

    const DevicePage page = BuildButtonPage(r);
    // Partner row 3 appears in entry 4 because of the swap of rows 3 and 4.
    EXPECT_EQ(Entry(page, partner == 3 ? 4 : partner), (FunctionCode{0x00, 0, 0x28, 0}));
    EXPECT_EQ(Entry(page, row), (FunctionCode{0x00, 0, 0xE0, 0x1D}));
  }
}

TEST(ButtonParamsTest, OldFilesReadTheSharedBytesAndKeepThemWhenThePartnerChanges) {
  // A file written with the shared layout: row 9's media code sits in row 1's shortcut byte.
  ProfileSettings r = Defaults();
  r.ButtonType[9] = kFnMultimedia;
  r.ButtonWinShortcut[1] = 0xB5;
  r.ButtonType[10] = kFnOffice;
  r.ButtonKey[2] = 0x19;
  // With no value of its own, row 9's media code is read from row 1's shortcut byte, and row 10's
  // office key from row 2's key byte.
  EXPECT_EQ(ButtonMediaCodeOf(r, 9), 0xB5);
  EXPECT_EQ(ButtonOfficeKeyOf(r, 10), 0x19);
  EXPECT_EQ(Entry(BuildButtonPage(r), 9), (FunctionCode{0x03, 0, 0xB5, 0}));
  // Assigning the partners moves the old values aside first.
  SetButtonWinShortcut(r, 1, 4);
  SetButtonKey(r, 2, 0x04);
  EXPECT_EQ(ButtonMediaCodeOf(r, 9), 0xB5);
  EXPECT_EQ(ButtonOfficeKeyOf(r, 10), 0x19);
  EXPECT_EQ(r.ButtonWinShortcut[1], 4);
  EXPECT_EQ(r.ButtonKey[2], 0x04);
}

TEST(ButtonParamsTest, RowsBelowEightUseTheirDocumentedBytes) {
  ProfileSettings r = Defaults();
  SetButtonMediaCode(r, 7, 0xEA);
  SetButtonOfficeKey(r, 7, 0x04);
  EXPECT_EQ(r.ButtonMediaCode[7], 0xEA);
  EXPECT_EQ(r.ButtonOfficeKey[7], 0x04);
  // Row 0's shortcut and key stay 0, showing that row 7's setters wrote only row 7's own fields.
  EXPECT_EQ(ButtonWinShortcutOf(r, 0), 0);  // byte 94 untouched
  EXPECT_EQ(ButtonKeyOf(r, 0), 0);          // byte 134 untouched
  // Out-of-range rows are ignored.
  ProfileSettings before = r;
  SetButtonMediaCode(r, 12, 1);
  SetButtonKey(r, -1, 1);
  // Row 12 and row -1 are outside the rows, so the record must not change at all, byte for byte.
  EXPECT_EQ(std::memcmp(&before, &r, sizeof r), 0);
  EXPECT_EQ(ButtonMediaCodeOf(r, 12), 0);
}

}  // namespace
}  // namespace qm
