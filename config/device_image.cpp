/*
 * Builds the byte pages uploaded to the mouse from a profile record. The configuration page starts
 * as a copy of ConfigTemplate and gets the record's angle snapping, lighting, sensitivity, DPI
 * stages and colours at fixed offsets. The button page holds one 4-byte function code per row,
 * placed by ButtonPageEntry. Parameters of the shared button rows are read through the
 * button_params accessors.
 */
#include "config/device_image.h"

#include <cstring>

#include "config/button_params.h"

namespace qm {
namespace {

// Configuration page offsets the profile fills in.
constexpr int kAngleSnapByte = 0x31;
constexpr int kLightModeByte = 0x47;
constexpr int kLightParamByte = 0x48;
constexpr int kLightExtraByte = 0x49;
constexpr int kSensitivityXByte = 0x4A;
constexpr int kSensitivityYByte = 0x4B;
constexpr int kStageDpiBytes = 0x54;
constexpr int kStageFlagBytes = 0x5C;
constexpr int kStageMaskByte = 0x64;
constexpr int kStageColorBytes = 0x68;
constexpr int kColorTailBytes = 0x7D;

// System shortcuts 0..6: "My computer", "Web Home", "Search Computer" (consumer usages),
// "Maximize", "Minimize" (Alt+Space then X / N), "Show desktop", "Run" (GUI+D / GUI+R).
constexpr FunctionCode kShortcutCodes[] = {
    {0x03, 0x00, 0x94, 0x01}, {0x03, 0x00, 0x23, 0x02}, {0x03, 0x00, 0x21, 0x02},
    {0x00, 0x04, 0x2C, 0x1B}, {0x00, 0x04, 0x2C, 0x11}, {0x00, 0x00, 0xE3, 0x07},
    {0x00, 0x00, 0xE3, 0x15}};

constexpr std::uint8_t kMediaPlayerUsage = 0x83;  // the one consumer usage with high byte 0x01

// True when any StageEnabled byte is nonzero. While none is, a DPI button gets no function.
bool AnyStageEnabled(const ProfileSettings& r) {
  for (std::uint8_t enabled : r.StageEnabled)
    if (enabled != 0) return true;
  return false;
}

void PutLighting(const ProfileSettings& r, DevicePage& page) {
  switch (r.LightMode) {
    case 0:
      page[kLightModeByte] = 0x00;
      page[kLightParamByte] = 0x00;
      break;
    case 1:
      // Effect 1 with parameter 1 writes only the mode byte and leaves the template's parameter
      // and extra bytes.
      if (r.LightParam1 == 1) {
        page[kLightModeByte] = 0x00;
      } else {
        page[kLightModeByte] = 0x01;
        // Parameter 2 goes out as 4.
        page[kLightParamByte] = static_cast<std::uint8_t>(r.LightParam1 * 2);
        page[kLightExtraByte] = 0x03;
      }
      break;
    case 2:
      // Parameter 2 goes out as 5; with effect 3, parameter 4 goes out as 12.
      page[kLightModeByte] = 0x02;
      page[kLightParamByte] = static_cast<std::uint8_t>(r.LightParam2 + 3);
      page[kLightExtraByte] = 0x03;
      break;
    case 3:
      page[kLightModeByte] = 0x03;
      page[kLightParamByte] = static_cast<std::uint8_t>(r.LightParam3 * 3);
      break;
    default:  // unknown effects go through as they are
      page[kLightModeByte] = r.LightMode;
      break;
  }
}

}  // namespace

const DevicePage ConfigTemplate = {
    0x8e, 0x00, 0x3f, 0x00, 0x33, 0xaa, 0x16, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x08, 0x04, 0x02, 0x01, 0x0c, 0x0e, 0x0f, 0x07, 0xff, 0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00,
    0xff, 0xff, 0x00, 0xff, 0x00, 0xff, 0xff, 0xff, 0x00, 0xff, 0xa0, 0xa0, 0xa0, 0xff, 0xff, 0xff,
    0x1e, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x0f, 0x04, 0x0a, 0x0a, 0x19, 0x19, 0x07, 0x03, 0x18, 0x01, 0x64, 0x64, 0x01, 0xc0, 0xf0, 0x03,
    0x01, 0x01, 0x64, 0x00, 0x0c, 0x18, 0x30, 0x48, 0x6c, 0x90, 0x6c, 0x38, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x01, 0x00, 0x7f, 0xff, 0xff, 0x00, 0xff, 0x00, 0x00, 0x00, 0x00, 0xff, 0x00, 0xff,
    0x00, 0xff, 0xff, 0x00, 0x00, 0xff, 0xff, 0xff, 0x80, 0x00, 0xff, 0x00, 0xa0, 0xff, 0xff, 0xff,
};

void ClearDeviceImage(DeviceImage& image) { image = DeviceImage{}; }

DevicePage BuildConfigPage(const ProfileSettings& r) {
  // Every byte not written below keeps its template value.
  DevicePage page = ConfigTemplate;
  page[0x02] = 0x01;
  page[0x30] = 0x1E;
  page[kAngleSnapByte] = r.AngleSnapOn != 0 ? 0x80 : 0x00;
  page[0x40] = 0x0F;
  page[0x46] = 0x07;
  PutLighting(r, page);
  // Step 5 goes out as 100.
  page[kSensitivityXByte] = static_cast<std::uint8_t>(r.SensitivityX * 20);
  page[kSensitivityYByte] = static_cast<std::uint8_t>(r.SensitivityY * 20);
  std::uint8_t mask = 0;
  for (int n = 0; n < kDpiStageCount; ++n) {
    // The mouse counts in 100 DPI; 50 DPI (or a stray 0) goes out as 100, never as 0 DPI.
    std::uint8_t dpi = static_cast<std::uint8_t>(r.StageDpi[n] / 2);
    // Default stage 12 (600 DPI) goes out as 6, while stage 1 halves to 0 and goes out as 1.
    page[kStageDpiBytes + n] = dpi == 0 ? 1 : dpi;
    page[kStageFlagBytes + n] = 0x01;
    // Bit n carries stage n, so stages 0, 1 and 2 enabled give 0x07.
    mask = static_cast<std::uint8_t>(mask | (r.StageEnabled[n] << n));
  }
  page[kStageMaskByte] = mask;
  // The 21 colour bytes fill 0x68..0x7C. The three template bytes after them are cleared next.
  std::memcpy(&page[kStageColorBytes], r.StageColor, sizeof r.StageColor);
  page[kColorTailBytes] = page[kColorTailBytes + 1] = page[kColorTailBytes + 2] = 0x00;
  return page;
}

FunctionCode ButtonFunctionCode(const ProfileSettings& r, int row) {
  // Out-of-range rows and functions without a code give four zero bytes.
  if (row < 0 || row >= kButtonCount) return {};
  switch (r.ButtonType[row]) {
    case kFnLeftClick: return {0x01, 0x00, 0xF0, 0x00};
    case kFnRightClick: return {0x01, 0x00, 0xF1, 0x00};
    case kFnMiddleClick: return {0x01, 0x00, 0xF2, 0x00};
    case kFnForward: return {0x01, 0x00, 0xF4, 0x00};
    case kFnBack: return {0x01, 0x00, 0xF3, 0x00};
    case kFnDoubleClick: return {0x0A, 0xF0, 0x1E, 0x02};
    case kFnDpi:
      if (!AnyStageEnabled(r)) return {};
      return {0x07, 0x00, r.ButtonDpiAction[row], 0x00};
    case kFnMultimedia: {
      std::uint8_t usage = ButtonMediaCodeOf(r, row);
      // The fourth byte is 0x01 only for usage 0x83; every other usage sends 0x00.
      return {0x03, 0x00, usage, static_cast<std::uint8_t>(usage == kMediaPlayerUsage ? 0x01 : 0x00)};
    }
    case kFnOffice: return {0x00, 0x00, 0xE0, ButtonOfficeKeyOf(r, row)};
    case kFnWinShortcut: {
      std::uint8_t index = ButtonWinShortcutOf(r, row);
      // Indexes past the seven table entries give no function.
      if (index < std::size(kShortcutCodes)) return kShortcutCodes[index];
      return {};
    }
    case kFnKey: return {0x00, 0x00, ButtonKeyOf(r, row), 0x00};
    case kFnMacro:
      // Macro index n goes out as n + 1, so macro 0 is sent as 1.
      return {0x09, r.ButtonMacroMode[row], static_cast<std::uint8_t>(r.ButtonMacroIndex[row] + 1), 0x00};
    case kFnTiltLeft: return {0x01, 0x00, 0xF5, 0x00};
    case kFnTiltRight: return {0x01, 0x00, 0xF6, 0x00};
    default: return {};  // 12, 13, 14 and unknown types: no function
  }
}

// Only rows 3 and 4 trade places: row 3 lands in entry 4, bytes 16..19.
int ButtonPageEntry(int row) {
  if (row == 3) return 4;
  if (row == 4) return 3;
  return row;
}

DevicePage BuildButtonPage(const ProfileSettings& r) {
  // Starts zero-filled, so entries 12 and 13 and bytes 64..127 stay zero.
  DevicePage page{};
  for (int row = 0; row < kButtonCount; ++row) {
    FunctionCode code = ButtonFunctionCode(r, row);
    std::memcpy(&page[4 * ButtonPageEntry(row)], code.data(), code.size());
  }
  // Entries 14 and 15 carry these two codes whatever the record holds.
  const FunctionCode entry14 = {0x01, 0x00, 0xF7, 0x00};
  const FunctionCode entry15 = {0x01, 0x00, 0xF8, 0x00};
  std::memcpy(&page[4 * 14], entry14.data(), 4);
  std::memcpy(&page[4 * 15], entry15.data(), 4);
  return page;
}

}  // namespace qm
