#pragma once
// The program's copy of the mouse's memory: a configuration page per on-board slot, the button
// page and the twelve macro slots. Rebuilt from the profile record at every upload; page 0 and
// ImageSlot also take what the mouse reports back (active slot, configuration page).
#include <array>
#include <cstdint>

#include "config/profile_settings.h"

namespace qm {

inline constexpr int kDeviceSlotCount = 6;
inline constexpr int kPageSize = 128;
inline constexpr int kButtonEntryCount = 16;  // 4-byte function codes at the start of the page

using DevicePage = std::array<std::uint8_t, kPageSize>;
using FunctionCode = std::array<std::uint8_t, 4>;

struct DeviceImage {
  std::uint8_t ImageSlot = 0;  // byte 1 of slot-addressed commands
  std::array<DevicePage, kDeviceSlotCount> ConfigPages{};
  DevicePage ButtonPage{};
  std::uint8_t MacroArea[kMacroSlotCount][kMacroSlotSize]{};
};

// Zero-fills an image.
void ClearDeviceImage(DeviceImage& image);

// The configuration page the mouse expects, before the profile's values are put in.
extern const DevicePage ConfigTemplate;

// Configuration page 0 for a record: the template with the DPI stages, stage mask, colours,
// lighting, sensitivity and angle snapping of the record.
DevicePage BuildConfigPage(const ProfileSettings& record);

// The 4-byte function code of button row 0..11.
FunctionCode ButtonFunctionCode(const ProfileSettings& record, int row);

// The button page: 16 function codes (rows 3 and 4 swapped, entries 12..15 fixed), then zeros.
DevicePage BuildButtonPage(const ProfileSettings& record);

// Which entry of the button page carries button row 0..11 (the mouse has buttons 4 and 5 swapped).
int ButtonPageEntry(int row);

}  // namespace qm
