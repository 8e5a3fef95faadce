#pragma once
// ProfileSettings: everything the user can set for one profile, as one fixed 1790-byte record.
// The layout is stored verbatim in the profile files (config.bin, config%d.bin) and in exported
// profiles, so every field keeps its byte offset; the compile-time checks below hold it there.
// Windows read and write the fields of the live record (owned by the editing session) directly;
// the record validates nothing.
#include <cstddef>
#include <cstdint>

namespace qm {

inline constexpr int kButtonCount = 12;     // button rows 0..11
inline constexpr int kDpiStageCount = 7;
inline constexpr int kMacroSlotCount = 12;
inline constexpr int kMacroSlotSize = 130;  // the first 128 bytes of a slot go to the mouse

// Entries of ButtonMediaCode and ButtonOfficeKey that have bytes of their own. Each table is
// indexed by the button row 0..11, but the next table starts 8 bytes later: in stored files the
// entries of rows 8..11 are the bytes of ButtonWinShortcut / ButtonKey for rows 0..3. Only 8
// bytes are declared here so that no code indexes past them by accident; where the parameter of
// rows 8..11 lives is decided where buttons are assigned and encoded.
inline constexpr int kOwnMediaCodeEntries = 8;
inline constexpr int kOwnOfficeKeyEntries = 8;

// Values of ButtonType.
enum ButtonFunction : std::uint8_t {
  kFnLeftClick = 0,
  kFnRightClick = 1,
  kFnMiddleClick = 2,
  kFnForward = 3,
  kFnBack = 4,
  kFnDoubleClick = 5,
  kFnDpi = 6,          // parameter: ButtonDpiAction
  kFnMultimedia = 7,   // parameter: ButtonMediaCode
  kFnOffice = 8,       // parameter: ButtonOfficeKey (sent with Left Control)
  kFnWinShortcut = 9,  // parameter: ButtonWinShortcut
  kFnKey = 10,         // parameter: ButtonKey
  kFnMacro = 11,       // parameters: ButtonMacroIndex, ButtonMacroMode
  kFnUnused12 = 12,    // never assigned; sends no function
  kFnDisabled = 13,
  kFnUnused14 = 14,    // never assigned; sends no function
  kFnTiltLeft = 15,
  kFnTiltRight = 16,
};

// Values of ButtonDpiAction for a DPI function.
enum DpiAction : std::uint8_t {
  kDpiUp = 1,    // "DPI +"
  kDpiDown = 2,  // "DPI -"
  kDpiLoop = 3,  // "DPI Loop"
};

#pragma pack(push, 1)
struct ProfileSettings {
  std::uint8_t DeviceSlot;           // on-board slot index
  std::uint8_t Reserved1[4];
  std::uint8_t ReportRate;           // polling interval in ms: 1, 2, 4, 8
  std::uint8_t Reserved6;
  std::uint8_t StageDpi[kDpiStageCount];       // units of 50 DPI, 1..216
  std::uint8_t StageEnabled[kDpiStageCount];   // 1 = in the DPI cycle
  std::uint8_t StageColor[kDpiStageCount][3];  // red, green, blue
  std::uint8_t LightMode;            // 0 = off, 1..3 = effect
  std::uint8_t LightParam1;
  std::uint8_t LightParam2;
  std::uint8_t LightParam3;
  std::uint8_t PointerAccel;         // 1 = acceleration on, anything else = off
  std::uint8_t WheelPageMode;        // nonzero = one notch scrolls one screen
  std::uint8_t PointerSpeed;         // step 1..11
  std::uint8_t WheelLines;           // lines per notch when WheelPageMode is 0
  std::uint8_t DoubleClickSpeed;     // step; time = 970 - 70 x step ms
  std::uint8_t AngleSnapLevel;       // kept and stored, never sent to the mouse
  std::uint8_t AngleSnapOn;          // 1 = on
  std::uint8_t Reserved53;
  std::uint8_t SensitivityX;         // step 1..11; the mouse receives step x 20
  std::uint8_t SensitivityY;
  std::uint8_t ButtonType[kButtonCount];       // ButtonFunction
  std::uint8_t Reserved68[2];
  std::uint8_t ButtonDpiAction[kButtonCount];  // DpiAction, for kFnDpi
  std::uint8_t Reserved82[4];
  std::uint8_t ButtonMediaCode[kOwnMediaCodeEntries];  // consumer usage low byte, for kFnMultimedia
  std::uint8_t ButtonWinShortcut[kButtonCount];        // system shortcut 0..6, for kFnWinShortcut
  std::uint8_t Reserved106[20];
  std::uint8_t ButtonOfficeKey[kOwnOfficeKeyEntries];  // keyboard usage with Left Control, for kFnOffice
  std::uint8_t ButtonKey[kButtonCount];                // keyboard usage, for kFnKey
  std::uint8_t Reserved146[52];
  std::uint8_t ButtonMacroIndex[kButtonCount];  // macro 0..11, for kFnMacro
  std::uint8_t Reserved210[4];
  std::uint8_t ButtonMacroMode[kButtonCount];   // run mode, for kFnMacro
  std::uint8_t Reserved226[4];
  std::uint8_t MacroSlots[kMacroSlotCount][kMacroSlotSize];  // compiled macros
};
#pragma pack(pop)

inline constexpr std::size_t kProfileSettingsSize = 1790;

static_assert(sizeof(ProfileSettings) == kProfileSettingsSize);
static_assert(alignof(ProfileSettings) == 1);
static_assert(offsetof(ProfileSettings, DeviceSlot) == 0);
static_assert(offsetof(ProfileSettings, Reserved1) == 1);
static_assert(offsetof(ProfileSettings, ReportRate) == 5);
static_assert(offsetof(ProfileSettings, Reserved6) == 6);
static_assert(offsetof(ProfileSettings, StageDpi) == 7);
static_assert(offsetof(ProfileSettings, StageEnabled) == 14);
static_assert(offsetof(ProfileSettings, StageColor) == 21);
static_assert(offsetof(ProfileSettings, LightMode) == 42);
static_assert(offsetof(ProfileSettings, LightParam1) == 43);
static_assert(offsetof(ProfileSettings, LightParam2) == 44);
static_assert(offsetof(ProfileSettings, LightParam3) == 45);
static_assert(offsetof(ProfileSettings, PointerAccel) == 46);
static_assert(offsetof(ProfileSettings, WheelPageMode) == 47);
static_assert(offsetof(ProfileSettings, PointerSpeed) == 48);
static_assert(offsetof(ProfileSettings, WheelLines) == 49);
static_assert(offsetof(ProfileSettings, DoubleClickSpeed) == 50);
static_assert(offsetof(ProfileSettings, AngleSnapLevel) == 51);
static_assert(offsetof(ProfileSettings, AngleSnapOn) == 52);
static_assert(offsetof(ProfileSettings, Reserved53) == 53);
static_assert(offsetof(ProfileSettings, SensitivityX) == 54);
static_assert(offsetof(ProfileSettings, SensitivityY) == 55);
static_assert(offsetof(ProfileSettings, ButtonType) == 56);
static_assert(offsetof(ProfileSettings, Reserved68) == 68);
static_assert(offsetof(ProfileSettings, ButtonDpiAction) == 70);
static_assert(offsetof(ProfileSettings, Reserved82) == 82);
static_assert(offsetof(ProfileSettings, ButtonMediaCode) == 86);
static_assert(offsetof(ProfileSettings, ButtonWinShortcut) == 94);
static_assert(offsetof(ProfileSettings, Reserved106) == 106);
static_assert(offsetof(ProfileSettings, ButtonOfficeKey) == 126);
static_assert(offsetof(ProfileSettings, ButtonKey) == 134);
static_assert(offsetof(ProfileSettings, Reserved146) == 146);
static_assert(offsetof(ProfileSettings, ButtonMacroIndex) == 198);
static_assert(offsetof(ProfileSettings, Reserved210) == 210);
static_assert(offsetof(ProfileSettings, ButtonMacroMode) == 214);
static_assert(offsetof(ProfileSettings, Reserved226) == 226);
static_assert(offsetof(ProfileSettings, MacroSlots) == 230);

// Byte offset of macro slot n (0..11) inside the record.
constexpr std::size_t MacroSlotOffset(int n) {
  return offsetof(ProfileSettings, MacroSlots) + static_cast<std::size_t>(kMacroSlotSize) * n;
}

// Writes the built-in defaults into `record`. Leaves DeviceSlot, the entries of rows 8..11 of
// ButtonMacroIndex and ButtonMacroMode, Reserved210, Reserved226 and MacroSlots alone.
void ResetSettings(ProfileSettings& record);

}  // namespace qm
