/*
 * Path strings of every skin picture the main window draws, grouped as its backgrounds and logos,
 * the two mouse pictures, the left-column panel backgrounds, the axis slider images, and the image
 * sets of its buttons and row labels. The making code and the painting code name each file through
 * these constants.
 */
#pragma once
// The skin files of the main window, shared by its making (main_window.cpp) and its
// painting (main_window_paint.cpp).

namespace qm::mainskins {

// Its file size becomes the window's fixed size in CreateContents, and after the first paint only
// the part MainBackgroundShown leaves is kept decoded.
inline constexpr const char* kMainBackground = "/skins/main.png";
inline constexpr const char* kLogo = "Skins\\Logo.png";
inline constexpr const char* kMiddleBackground = "Skins\\BK_MainMid.png";
inline constexpr const char* kLeftBackground = "/Skins/BK_MainLeft.png";
inline constexpr const char* kSmallLogo = "Skins\\MLogo.png";
inline constexpr const char* kTopMouse = "Skins\\Mouse\\Front\\MouseFront.png";
inline constexpr const char* kSideMouse = "Skins\\Mouse\\Side\\MouseSide.png";
// The height of this file is taken as the assignment panel's height for both row lists, and the
// entries below move down by it.
inline constexpr const char* kTopRowsBackground = "/Skins/ButtonAssignment/BK_ButtonAssignment.png";
inline constexpr const char* kSideRowsBackground = "/Skins/ButtonAssignment/BK_ButtonAssignment-Side.png";
inline constexpr const char* kAxisBackground = "/Skins/XYSensitivity/BK_XYSensSetting.png";
// Both axis sliders share these two images: the empty track and the filled part.
inline constexpr const char* kSliderEmpty = "\\skins\\XYSensitivity\\1.png";
inline constexpr const char* kSliderFull = "\\skins\\XYSensitivity\\2.png";
inline constexpr const char* kLabelNormal = "\\skins\\ButtonAssignment\\DropdownBox-normal.png";
inline constexpr const char* kLabelOver = "\\skins\\ButtonAssignment\\DropdownBox-over.png";
// Reset, Cancel and Apply use this set; the disabled face is what they show while an upload blocks
// them.
inline constexpr const char* kTextNormal = "\\skins\\button-cancel-normal.png";
inline constexpr const char* kTextOver = "\\skins\\button-cancel-over.png";
inline constexpr const char* kTextDown = "\\skins\\button-cancel-leave.png";
inline constexpr const char* kTextDisabled = "\\skins\\button-save-leave.png";
inline constexpr const char* kCloseNormal = "\\skins\\button-close-normal.png";
inline constexpr const char* kCloseOver = "\\skins\\button-close-over.png";
inline constexpr const char* kMinNormal = "\\skins\\button-min-normal.png";
inline constexpr const char* kMinOver = "\\skins\\button-min-over.png";
inline constexpr const char* kHelpNormal = "\\skins\\button-help-normal.png";
inline constexpr const char* kHelpOver = "\\skins\\button-help-over.png";
inline constexpr const char* kConfigNormal = "\\skins\\button-config-normal.png";
inline constexpr const char* kConfigOver = "\\skins\\button-config-over.png";
// Both view buttons use this set; kViewDown is also decoded ahead of the first paint.
inline constexpr const char* kViewNormal = "\\skins\\button-mouse-normal.png";
inline constexpr const char* kViewOver = "\\skins\\button-mouse-over.png";
inline constexpr const char* kViewDown = "\\skins\\button-mouse-leave.png";
// The assignment and axis headers show this one face in all four states.
inline constexpr const char* kBarFace = "\\skins\\ItemBK.png";
inline constexpr const char* kMacroFace = "\\skins\\MacroManagementBK.png";

}  // namespace qm::mainskins
