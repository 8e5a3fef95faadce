#pragma once
// Every fixed position and colour of the macro manager window, in client pixels. Rectangles are
// left, top, right, bottom with right and bottom exclusive; colours are RGB.
#include <QColor>
#include <QRect>

namespace qm::macrolayout {

struct Box {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }
};

// Children.
inline constexpr Box kNameList{21, 82, 130, 353};
inline constexpr Box kEventList{153, 82, 262, 353};
inline constexpr Box kLoopField{298, 333, 379, 345};
inline constexpr Box kRecordButton{295, 87, 384, 111};
inline constexpr Box kRecordImageCut{0, 0, 122, 24};  // cut from each record button image
inline constexpr int kNameListId = 1006;
inline constexpr int kEventListId = 1008;
inline constexpr int kLoopFieldId = 149;

// Painted buttons and tick boxes.
inline constexpr Box kCloseButton{427, 17, 478, 41};
inline constexpr Box kOkButton{298, 394, 352, 422};
inline constexpr Box kCancelButton{354, 394, 408, 422};
inline constexpr Box kNewButton{17, 367, 75, 392};
inline constexpr Box kDeleteButton{77, 367, 135, 392};
inline constexpr Box kDelayBox{370, 144, 384, 158};
inline constexpr Box kLoopBox{296, 314, 310, 328};

// Painted texts.
inline constexpr Box kTitle{15, 0, 414, 31};
inline constexpr Box kNameHeader{16, 60, 134, 78};
inline constexpr Box kEventHeader{148, 60, 266, 78};
inline constexpr Box kOptionsHeader{279, 60, 397, 78};
inline constexpr Box kDelayLabel{290, 136, 370, 206};
inline constexpr Box kLoopLabel{296, 299, 401, 314};
inline constexpr Box kRecordedEvents{279, 111, 401, 124};  // the count, while recording

// Fonts: the window's (cell height 12) and the record button's caption.
inline constexpr int kWindowFontHeight = 12;
inline constexpr int kWindowFontWeight = 400;
inline constexpr int kRecordFontHeightChinese = 12;
inline constexpr int kRecordFontHeight = 14;

// Colours.
inline const QColor kListText{0xFF, 0xFF, 0xFF};
inline const QColor kListBackground{0x6D, 0x6D, 0x6D};
inline const QColor kSelectionFill{0x48, 0x18, 0x18};  // 0x181848 in 0x00BBGGRR
inline const QColor kSelectedText{0xFF, 0xFF, 0xFF};
inline const QColor kLoopFieldText{0xFF, 0xFF, 0xFF};
inline const QColor kLoopFieldBackground{0x22, 0x18, 0x15};  // 0x151822 in 0x00BBGGRR
inline const QColor kPaintedText{0xFF, 0xFF, 0xFF};

// The event list's context menu.
inline constexpr int kMenuItemWidth = 140;

}  // namespace qm::macrolayout
