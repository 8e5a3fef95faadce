/*
 * Writes the built-in defaults into a record one field at a time, so bytes not named here keep
 * their previous contents.
 */
#include "config/profile_settings.h"

#include <cstring>

namespace qm {
namespace {

// Units of 50 DPI: 12 is 600 DPI and 216 is 10800 DPI.
constexpr std::uint8_t kDefaultStageDpi[kDpiStageCount] = {12, 24, 48, 72, 108, 144, 216};
constexpr std::uint8_t kDefaultStageColor[kDpiStageCount][3] = {
    {0xFF, 0x00, 0x00}, {0x00, 0x00, 0xFF}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
    {0x00, 0xFF, 0xFF}, {0xFF, 0x80, 0x00}, {0xFF, 0x00, 0xFF}};
// Buttons 1..3 clicks, 4 and 5 DPI functions, 6 and 7 tilt scroll, 8..12 disabled.
constexpr std::uint8_t kDefaultButtonType[kButtonCount] = {0, 1, 2, 6, 6, 15, 16, 13, 13, 13, 13, 13};
// Read only for rows whose ButtonType is a DPI function. Rows 3 and 4 get DPI down and DPI up.
constexpr std::uint8_t kDefaultDpiAction[kButtonCount] = {13, 13, 13, 2, 1, 0, 0, 0, 2, 1, 0, 0};

// Rows of ButtonMacroIndex / ButtonMacroMode the reset clears; rows 8..11 keep their bytes.
constexpr std::size_t kResetMacroRows = 8;

}  // namespace

void ResetSettings(ProfileSettings& s) {
  std::memset(s.Reserved1, 1, sizeof s.Reserved1);
  s.ReportRate = 2;
  s.Reserved6 = 0;
  std::memcpy(s.StageDpi, kDefaultStageDpi, sizeof s.StageDpi);
  std::memset(s.StageEnabled, 1, sizeof s.StageEnabled);
  std::memcpy(s.StageColor, kDefaultStageColor, sizeof s.StageColor);
  s.LightMode = 3;
  s.LightParam1 = 2;
  s.LightParam2 = 2;
  s.LightParam3 = 4;
  // MapPointerSettings treats 0xFF as acceleration off.
  s.PointerAccel = 0xFF;
  s.WheelPageMode = 0;
  s.PointerSpeed = 6;
  s.WheelLines = 3;
  s.DoubleClickSpeed = 6;
  s.AngleSnapLevel = 0;
  s.AngleSnapOn = 0;
  s.Reserved53 = 6;
  s.SensitivityX = 5;
  s.SensitivityY = 5;
  std::memcpy(s.ButtonType, kDefaultButtonType, sizeof s.ButtonType);
  std::memset(s.Reserved68, 0x0D, sizeof s.Reserved68);
  std::memcpy(s.ButtonDpiAction, kDefaultDpiAction, sizeof s.ButtonDpiAction);
  std::memset(s.Reserved82, 0, sizeof s.Reserved82);
  std::memset(s.ButtonMediaCode, 0, sizeof s.ButtonMediaCode);
  std::memset(s.ButtonWinShortcut, 0, sizeof s.ButtonWinShortcut);
  // Zeroing the reserved blocks clears the flags of rows 8..11, so their media codes and office
  // keys read the shared bytes again; those bytes are zeroed too.
  std::memset(s.Reserved106, 0, sizeof s.Reserved106);
  std::memset(s.ButtonOfficeKey, 0, sizeof s.ButtonOfficeKey);
  std::memset(s.ButtonKey, 0, sizeof s.ButtonKey);
  std::memset(s.Reserved146, 0, sizeof s.Reserved146);
  // Clears only the first kResetMacroRows (8) bytes of each table.
  std::memset(s.ButtonMacroIndex, 0, kResetMacroRows);
  std::memset(s.ButtonMacroMode, 0, kResetMacroRows);
}

}  // namespace qm
