// The settings record: byte layout, reset defaults with the bytes the reset must keep, and the
// copies between the live record and the applied one.
#include "config/profile_settings.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace qm {
namespace {

using Image = std::array<std::uint8_t, kProfileSettingsSize>;

// Copies the record's raw bytes into a kProfileSettingsSize image, so the tests below compare the
// layout byte by byte rather than field by field.
Image BytesOf(const ProfileSettings& s) {
  Image image;
  std::memcpy(image.data(), &s, image.size());
  return image;
}

// Does the reverse of BytesOf: overwrites every byte of the record from the image, reserved bytes
// included, so a test can place a value at an exact file offset.
void Fill(ProfileSettings& s, const Image& image) { std::memcpy(&s, image.data(), image.size()); }

// Fill patterns for the record. A byte the reset must keep cannot match its reset value in all
// three at once, so comparing after each shows whether it was written.
Image Pattern(int kind) {
  Image image;
  for (std::size_t i = 0; i < image.size(); ++i) {
    switch (kind) {
      case 0: image[i] = 0x00; break;
      case 1: image[i] = 0xFF; break;
      // Any kind other than 0 or 1 lands here, and each byte then varies with its offset: byte 0
      // is 11, byte 1 is 48, and byte 7 is 7 * 37 + 11 = 270, which wraps to 14 in a uint8_t.
      default: image[i] = static_cast<std::uint8_t>(i * 37 + 11); break;
    }
  }
  return image;
}

// Reads of single fields from a record loaded from a stored byte image: each row writes one
// distinct byte at a file offset and reads it back through the field that must sit there.
TEST(ProfileSettingsLayout, StoredBytesReadBackThroughTheirFields) {
  // One probe: the file offset to mark, the accessor that must read that byte back, and a name
  // used only in the failure message.
  struct Row {
    std::size_t offset;
    std::function<std::uint8_t(const ProfileSettings&)> field;
    const char* name;
  };
  // The rows probe single fields and the first and last element of each array, so an array of the
  // wrong length shifts every later row and fails it. MacroSlots[0] runs from 230 to 359, so each
  // slot is 130 bytes wide, and slot 11 starts at 230 + 11 * 130 = 1660.
  const std::vector<Row> rows = {
      {0, [](auto& s) { return s.DeviceSlot; }, "DeviceSlot"},
      {1, [](auto& s) { return s.Reserved1[0]; }, "Reserved1[0]"},
      {5, [](auto& s) { return s.ReportRate; }, "ReportRate"},
      {6, [](auto& s) { return s.Reserved6; }, "Reserved6"},
      {7, [](auto& s) { return s.StageDpi[0]; }, "StageDpi[0]"},
      {13, [](auto& s) { return s.StageDpi[6]; }, "StageDpi[6]"},
      {14, [](auto& s) { return s.StageEnabled[0]; }, "StageEnabled[0]"},
      {20, [](auto& s) { return s.StageEnabled[6]; }, "StageEnabled[6]"},
      {21, [](auto& s) { return s.StageColor[0][0]; }, "StageColor[0] red"},
      {25, [](auto& s) { return s.StageColor[1][1]; }, "StageColor[1] green"},
      {41, [](auto& s) { return s.StageColor[6][2]; }, "StageColor[6] blue"},
      {42, [](auto& s) { return s.LightMode; }, "LightMode"},
      {43, [](auto& s) { return s.LightParam1; }, "LightParam1"},
      {44, [](auto& s) { return s.LightParam2; }, "LightParam2"},
      {45, [](auto& s) { return s.LightParam3; }, "LightParam3"},
      {46, [](auto& s) { return s.PointerAccel; }, "PointerAccel"},
      {47, [](auto& s) { return s.WheelPageMode; }, "WheelPageMode"},
      {48, [](auto& s) { return s.PointerSpeed; }, "PointerSpeed"},
      {49, [](auto& s) { return s.WheelLines; }, "WheelLines"},
      {50, [](auto& s) { return s.DoubleClickSpeed; }, "DoubleClickSpeed"},
      {51, [](auto& s) { return s.AngleSnapLevel; }, "AngleSnapLevel"},
      {52, [](auto& s) { return s.AngleSnapOn; }, "AngleSnapOn"},
      {53, [](auto& s) { return s.Reserved53; }, "Reserved53"},
      {54, [](auto& s) { return s.SensitivityX; }, "SensitivityX"},
      {55, [](auto& s) { return s.SensitivityY; }, "SensitivityY"},
      {56, [](auto& s) { return s.ButtonType[0]; }, "ButtonType[0]"},
      {67, [](auto& s) { return s.ButtonType[11]; }, "ButtonType[11]"},
      {68, [](auto& s) { return s.Reserved68[0]; }, "Reserved68[0]"},
      {70, [](auto& s) { return s.ButtonDpiAction[0]; }, "ButtonDpiAction[0]"},
      {81, [](auto& s) { return s.ButtonDpiAction[11]; }, "ButtonDpiAction[11]"},
      {82, [](auto& s) { return s.Reserved82[0]; }, "Reserved82[0]"},
      {86, [](auto& s) { return s.ButtonMediaCode[0]; }, "ButtonMediaCode[0]"},
      {93, [](auto& s) { return s.ButtonMediaCode[7]; }, "ButtonMediaCode[7]"},
      {94, [](auto& s) { return s.ButtonWinShortcut[0]; }, "ButtonWinShortcut[0]"},
      {105, [](auto& s) { return s.ButtonWinShortcut[11]; }, "ButtonWinShortcut[11]"},
      {106, [](auto& s) { return s.Reserved106[0]; }, "Reserved106[0]"},
      {125, [](auto& s) { return s.Reserved106[19]; }, "Reserved106[19]"},
      {126, [](auto& s) { return s.ButtonOfficeKey[0]; }, "ButtonOfficeKey[0]"},
      {133, [](auto& s) { return s.ButtonOfficeKey[7]; }, "ButtonOfficeKey[7]"},
      {134, [](auto& s) { return s.ButtonKey[0]; }, "ButtonKey[0]"},
      {145, [](auto& s) { return s.ButtonKey[11]; }, "ButtonKey[11]"},
      {146, [](auto& s) { return s.Reserved146[0]; }, "Reserved146[0]"},
      {197, [](auto& s) { return s.Reserved146[51]; }, "Reserved146[51]"},
      {198, [](auto& s) { return s.ButtonMacroIndex[0]; }, "ButtonMacroIndex[0]"},
      {209, [](auto& s) { return s.ButtonMacroIndex[11]; }, "ButtonMacroIndex[11]"},
      {210, [](auto& s) { return s.Reserved210[0]; }, "Reserved210[0]"},
      {214, [](auto& s) { return s.ButtonMacroMode[0]; }, "ButtonMacroMode[0]"},
      {225, [](auto& s) { return s.ButtonMacroMode[11]; }, "ButtonMacroMode[11]"},
      {226, [](auto& s) { return s.Reserved226[0]; }, "Reserved226[0]"},
      {230, [](auto& s) { return s.MacroSlots[0][0]; }, "MacroSlots[0][0]"},
      {359, [](auto& s) { return s.MacroSlots[0][129]; }, "MacroSlots[0][129]"},
      {360, [](auto& s) { return s.MacroSlots[1][0]; }, "MacroSlots[1][0]"},
      {1660, [](auto& s) { return s.MacroSlots[11][0]; }, "MacroSlots[11][0]"},
      {1789, [](auto& s) { return s.MacroSlots[11][129]; }, "MacroSlots[11][129]"},
  };
  // Each row gets a fresh zeroed image, so only the probed offset is non-zero; a field placed at
  // any other offset reads 0, not 0x5A.
  for (const Row& row : rows) {
    Image image{};
    image[row.offset] = 0x5A;
    ProfileSettings s;
    Fill(s, image);
    EXPECT_EQ(row.field(s), 0x5A) << row.name << " is not at offset " << row.offset;
  }
  // MacroSlotOffset must give the same offsets as the struct for the first and last slot, the 230
  // and 1660 the rows above check.
  EXPECT_EQ(MacroSlotOffset(0), 230u);
  EXPECT_EQ(MacroSlotOffset(11), 1660u);
}

// The defaults the reset writes, by file offset; every byte not listed must keep its value.
struct DefaultBytes {
  // First file offset of the run; the bytes are written one after another from there.
  std::size_t offset;
  std::vector<std::uint8_t> bytes;
};

// The runs do not overlap, and the gaps between them are the bytes the reset keeps: offset 0
// (DeviceSlot), 206 to 213 (ButtonMacroIndex rows 8 to 11 and Reserved210), and 222 onward
// (ButtonMacroMode rows 8 to 11, Reserved226 and the macro slots from 230).
const std::vector<DefaultBytes>& ResetDefaults() {
  // Built once on first use. The run at 82 holds 198 - 82 = 116 zeros, covering offsets 82 through
  // 197.
  static const std::vector<DefaultBytes> defaults = {
      {1, {1, 1, 1, 1}},                                   // Reserved1
      {5, {2}},                                            // ReportRate 500 Hz
      {6, {0}},                                            // Reserved6
      {7, {12, 24, 48, 72, 108, 144, 216}},                // StageDpi, stage 7 = 10800 DPI
      {14, {1, 1, 1, 1, 1, 1, 1}},                         // StageEnabled
      {21, {0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xFF,
            0xFF, 0xFF, 0x80, 0x00, 0xFF, 0x00, 0xFF}},   // StageColor
      {42, {3, 2, 2, 4}},                                  // LightMode, LightParam1..3
      {46, {0xFF, 0, 6, 3, 6}},  // PointerAccel (off), WheelPageMode, PointerSpeed, WheelLines, DoubleClickSpeed
      {51, {0, 0, 6, 5, 5}},     // AngleSnapLevel, AngleSnapOn, Reserved53, SensitivityX/Y
      {56, {0, 1, 2, 6, 6, 15, 16, 13, 13, 13, 13, 13}},  // ButtonType
      {68, {0x0D, 0x0D}},                                  // Reserved68
      {70, {13, 13, 13, 2, 1, 0, 0, 0, 2, 1, 0, 0}},       // ButtonDpiAction
      {82, std::vector<std::uint8_t>(198 - 82, 0)},  // Reserved82 up to Reserved146, all zero
      {198, std::vector<std::uint8_t>(8, 0)},        // ButtonMacroIndex rows 0..7
      {214, std::vector<std::uint8_t>(8, 0)},        // ButtonMacroMode rows 0..7
  };
  return defaults;
}

// Runs the reset on each of the three patterns. The expected image is the untouched pattern with
// each default run pasted over it, and every byte is compared, so both a stray write and a missed
// default show up with their offset.
TEST(ProfileSettingsReset, WritesTheDefaultsAndKeepsEveryOtherByte) {
  for (int kind : {0, 1, 2}) {
    SCOPED_TRACE("pattern " + std::to_string(kind));
    const Image before = Pattern(kind);
    ProfileSettings record;
    Fill(record, before);
    // ResetSettings works in place on the filled record; nothing else touches it before the
    // comparison.
    ResetSettings(record);

    Image expected = before;
    for (const DefaultBytes& d : ResetDefaults()) {
      // Runs are pasted at their own offsets. Because none overlap, the order of the list does not
      // matter.
      std::copy(d.bytes.begin(), d.bytes.end(), expected.begin() + d.offset);
    }
    const Image after = BytesOf(record);
    for (std::size_t i = 0; i < after.size(); ++i) {
      EXPECT_EQ(after[i], expected[i]) << "byte " << i;
    }
  }
}

// Checks the kept bytes again by field name instead of by offset. Pattern 2 is used so that
// neighbouring bytes differ, which means a shifted copy would not match by chance.
TEST(ProfileSettingsReset, KeepsDeviceSlotMacroRowsOfButtons9To12AndMacroSlots) {
  ProfileSettings s;
  Fill(s, Pattern(2));
  const ProfileSettings before = s;
  ResetSettings(s);

  EXPECT_EQ(s.DeviceSlot, before.DeviceSlot);
  for (int row = 8; row < kButtonCount; ++row) {
    EXPECT_EQ(s.ButtonMacroIndex[row], before.ButtonMacroIndex[row]) << row;
    EXPECT_EQ(s.ButtonMacroMode[row], before.ButtonMacroMode[row]) << row;
  }
  // Whole arrays are compared with the copy taken before the reset, so every byte of the reserved
  // runs and of all twelve macro slots counts.
  EXPECT_EQ(0, std::memcmp(s.Reserved210, before.Reserved210, sizeof s.Reserved210));
  EXPECT_EQ(0, std::memcmp(s.Reserved226, before.Reserved226, sizeof s.Reserved226));
  EXPECT_EQ(0, std::memcmp(s.MacroSlots, before.MacroSlots, sizeof s.MacroSlots));
  // Spot checks of the meaning of the defaults.
  EXPECT_EQ(s.StageDpi[6] * 50, 10800);
  // These checks tie the raw default bytes to the named constants. ButtonType[3] is 6 in the
  // table, and ButtonDpiAction[3] and [4] are 2 and 1.
  EXPECT_EQ(s.ButtonType[3], kFnDpi);
  EXPECT_EQ(s.ButtonDpiAction[3], kDpiDown);
  EXPECT_EQ(s.ButtonDpiAction[4], kDpiUp);
  EXPECT_EQ(s.ButtonType[5], kFnTiltLeft);
  EXPECT_EQ(s.ButtonType[6], kFnTiltRight);
  // ButtonType[11] is 13, the value that fills the last five ButtonType entries in the defaults
  // table.
  EXPECT_EQ(s.ButtonType[11], kFnDisabled);
}

}  // namespace
}  // namespace qm
