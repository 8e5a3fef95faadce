#pragma once
// Every fixed position of the main window, in client pixels (x right, y down). Rectangles are
// left, top, right, bottom with right and bottom exclusive, as the skin artwork is laid out.
#include <QPoint>
#include <QRect>
#include <QRgb>

#include <array>

#include "config/profile_settings.h"

namespace qm::mainlayout {

struct SkinRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr SkinRect Shifted(int dy) const { return {left, top + dy, right, bottom + dy}; }
  QRect ToQRect() const { return QRect(left, top, Width(), Height()); }
};

// Used when the main background cannot be read, so the window still has its usual size.
inline constexpr int kFallbackWidth = 1000;
inline constexpr int kFallbackHeight = 640;

// Areas repainted as a whole.
inline constexpr SkinRect kMouseViewArea{262, 32, 734, 450};
inline constexpr SkinRect kLeftColumnArea{20, 107, 262, 507};
inline constexpr SkinRect kRowListArea{20, 127, 262, 301};

// The three entries of the left column; the two below the assignment panel move down by the
// panel's height while it is open.
inline constexpr SkinRect kAssignPanelHeader{20, 107, 262, 127};
inline constexpr SkinRect kMacroHeader{20, 132, 262, 170};
inline constexpr SkinRect kAxisHeader{20, 175, 262, 195};

// Command and window buttons.
inline constexpr SkinRect kResetButton{798, 604, 855, 634};
inline constexpr SkinRect kCancelButton{860, 604, 917, 634};
inline constexpr SkinRect kApplyButton{923, 604, 980, 634};
inline constexpr SkinRect kCloseButton{979, 5, 994, 20};
inline constexpr SkinRect kMinimiseButton{958, 5, 973, 20};
inline constexpr SkinRect kHelpButton{937, 5, 952, 20};
inline constexpr SkinRect kProfileListButton{18, 604, 90, 634};
inline constexpr SkinRect kTopViewButton{425, 527, 487, 556};
inline constexpr SkinRect kSideViewButton{500, 527, 562, 556};
inline constexpr int kProfileListCaptionOffset = 20;

// Where the settings pages container sits.
inline constexpr SkinRect kPagesContainer{735, 32, 735 + 260, 32 + 561};

// Where the upload progress bar runs while Apply writes the mouse: a slim bar above the
// command buttons.
inline constexpr SkinRect kProgressBar{798, 596, 980, 599};
// The status line left of the command buttons: the upload's progress label, then its
// confirmation.
inline constexpr SkinRect kStatusLine{560, 604, 790, 634};
// The name of the profile being edited, right of the profile list button.
inline constexpr SkinRect kProfileNameLine{100, 604, 420, 634};
inline constexpr QRgb kProfileNameText = 0xFFB8B8B8;
// The mark of edits not yet applied: the status line in the accent red, led by a dot.
inline constexpr QRgb kUnappliedMarkColour = 0xFFE04848;
inline constexpr int kUnappliedDotDiameter = 7;
inline constexpr int kUnappliedDotGap = 6;

// Captions and fonts.
inline constexpr int kCaptionFontHeight = 13;
inline constexpr int kCaptionFontWeight = 400;
inline constexpr int kButtonFontHeight = 13;

// Free-standing pictures.
inline constexpr QPoint kLogoAt{20, 32};
inline constexpr QPoint kMiddleBackgroundAt{262, 32};
inline constexpr QPoint kLeftBackgroundAt{20, 107};
inline constexpr QPoint kSmallLogoAt{40, 525};
inline constexpr QPoint kRowListBackgroundAt{20, 127};
inline constexpr QPoint kTopMouseAt{382, 36};
inline constexpr QPoint kSideMouseAt{285, 144};

// Button rows: position p of a list has its caption in kRowCaption shifted by 20p and its label
// in kRowLabel shifted by 20p.
inline constexpr int kRowPitch = 20;
inline constexpr SkinRect kRowCaption{31, 156, 115, 170};
inline constexpr SkinRect kRowLabel{120, 154, 250, 170};
constexpr SkinRect RowCaptionRect(int position) { return kRowCaption.Shifted(kRowPitch * position); }
constexpr SkinRect RowLabelRect(int position) { return kRowLabel.Shifted(kRowPitch * position); }

// The axis panel, relative to `base` (the bottom of the axis header where it currently is).
inline constexpr int kAxisHeaderBottom = kAxisHeader.bottom;
inline constexpr int kSliderLeft = 37;
inline constexpr int kSliderWidth = 208;
inline constexpr int kSliderHeight = 9;
inline constexpr int kXSliderOffset = 40;
inline constexpr int kYSliderOffset = 100;
inline constexpr int kSliderImageWidth = 207;
inline constexpr int kSliderImageHeight = 14;
inline constexpr int kSliderMinimum = 1;
inline constexpr int kSliderMaximum = 11;
inline constexpr int kXSliderId = 2025;
inline constexpr int kYSliderId = 2026;
constexpr SkinRect XAxisTextRect(int base) { return {37, base + 20, 262, base + 40}; }
constexpr SkinRect YAxisTextRect(int base) { return {37, base + 80, 262, base + 100}; }
inline constexpr int kScaleMarks = 10;  // "1" .. "10"
constexpr SkinRect XScaleRect(int base, int k) { return {44 + 21 * k, base + 57, 262, base + 77}; }
constexpr SkinRect YScaleRect(int base, int k) { return {44 + 21 * k, base + 117, 262, base + 137}; }

// One position of a row list: its caption number (also the number of its hot-spot image), the
// button row it edits and where its hot spot is drawn.
struct RowSpot {
  int number;  // 1..12: caption "Button <number>", image F-<number> or S-<number>
  int row;     // index into the settings record and the labels, 0..11
  QPoint hot_spot;
};

inline constexpr std::array<RowSpot, 7> kTopList{{
    {1, 0, {362, 82}},
    {2, 1, {540, 82}},
    {3, 2, {492, 159}},
    {4, 5, {358, 165}},
    {5, 6, {503, 176}},
    {6, 4, {356, 226}},
    {7, 3, {492, 250}},
}};

inline constexpr std::array<RowSpot, 5> kSideList{{
    {8, 11, {465, 146}},
    {9, 10, {500, 272}},
    {10, 9, {530, 145}},
    {11, 8, {565, 145}},
    {12, 7, {585, 300}},
}};

// The order the idle hot spots are drawn in, as positions of the list.
inline constexpr std::array<int, 7> kTopPaintOrder{0, 1, 2, 6, 5, 4, 3};  // F-1 F-2 F-3 F-7 F-6 F-5 F-4
inline constexpr std::array<int, 5> kSidePaintOrder{0, 1, 2, 3, 4};       // S-8 .. S-12

static_assert(kTopList.size() + kSideList.size() == kButtonCount);

}  // namespace qm::mainlayout
