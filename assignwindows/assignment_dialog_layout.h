#pragma once
// Fixed positions of the key capture and macro choice dialogs, in client pixels. Rectangles are
// left, top, right (exclusive), bottom (exclusive), as the skin artwork is laid out.
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace qm::dialoglayout {

constexpr QRect Rect(int left, int top, int right, int bottom) {
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// Both dialogs: the close spot and its images.
inline constexpr QRect kCloseRect = Rect(352, 6, 370, 24);
inline constexpr const char* kCloseNormal = "Skins\\button-close-normal.png";
inline constexpr const char* kCloseOver = "Skins\\button-close-over.png";
inline constexpr int kFontWeight = 400;

namespace key {
inline constexpr const char* kBackground = "skins/single-key.png";
inline constexpr QSize kFallbackSize{384, 290};  // the size when the background is missing
inline constexpr QRect kPrompt = Rect(34, 103, 220, 123);
inline constexpr QRect kKeyName = Rect(74, 129, 150, 143);
// Why the key shown cannot be assigned: below the panel that holds the prompt and the key.
inline constexpr QRect kNotAssignable = Rect(17, 176, 238, 246);
inline constexpr QRgb kNotAssignableColor = 0xFFFF7A66;
inline constexpr QRgb kNotAssignableKeyColor = 0xFFC00000;  // the key name, while refused
inline constexpr int kKeyNameId = 502;
inline constexpr QRect kOkRect = Rect(244, 250, 308, 275);
inline constexpr QRect kCancelRect = Rect(314, 250, 378, 275);
inline constexpr const char* kButtonNormal = "Skins\\MacroManagement\\button-cancel-normal.png";
inline constexpr const char* kButtonOver = "Skins\\MacroManagement\\button-cancel-over.png";
inline constexpr int kChineseFontHeight = 13;
inline constexpr int kFontHeight = 14;
}  // namespace key

namespace macro {
inline constexpr const char* kBackground = "macro-key.png";
inline constexpr QSize kFallbackSize{398, 290};
inline constexpr QRect kOkRect = Rect(250, 250, 308, 275);
inline constexpr QRect kCancelRect = Rect(314, 250, 372, 275);
inline constexpr const char* kButtonNormal = "MacroManagement/button-new-normal.png";
inline constexpr const char* kButtonOver = "MacroManagement/button-new-over.png";
inline constexpr QRect kPrompt = Rect(12, 96, 181, 128);
inline constexpr QRect kNameField = Rect(42, 128, 151, 144);
inline constexpr QRect kChosenName = Rect(42, 128, 136, 144);
inline constexpr int kChosenNameId = 592;
inline constexpr QRect kDropDown = Rect(42, 146, 151, 286);
inline constexpr int kDropDownId = 593;
inline constexpr int kListRowHeight = 16;  // one macro name in the drop-down list
inline constexpr QRgb kFieldBackground = 0x282828;
inline constexpr QSize kTickSize{16, 16};
inline constexpr QPoint kTickAt[3] = {{220, 78}, {220, 128}, {220, 178}};
inline constexpr QRect kModeText[3] = {Rect(237, 70, 390, 102), Rect(237, 120, 390, 152),
                                       Rect(237, 170, 390, 202)};
inline constexpr const char* kTickOn = "PaneMakingTick.png";
inline constexpr const char* kTickOff = "Pane.png";
inline constexpr int kFontHeight = 13;
}  // namespace macro

}  // namespace qm::dialoglayout
