#pragma once
// The macro manager window's skin files and fallbacks, shared by its set-up and its painting.
#include <QColor>
#include <QSize>
#include <QString>

#include <string_view>

namespace qm::macroskins {

inline constexpr const char* kBackground = "Skins\\MacroManagement\\MacroManagement.png";
inline constexpr const char* kCloseNormal = "Skins\\macro-button-close-normal.png";
inline constexpr const char* kCloseOver = "Skins\\macro-button-close-over.png";
inline constexpr const char* kWideNormal = "Skins\\MacroManagement\\button-cancel-normal.png";
inline constexpr const char* kWideOver = "Skins\\MacroManagement\\button-cancel-over.png";
inline constexpr const char* kNarrowNormal = "Skins\\MacroManagement\\button-new-normal.png";
inline constexpr const char* kNarrowOver = "Skins\\MacroManagement\\button-new-over.png";
inline constexpr const char* kTicked = "Skins\\MacroManagement\\PaneMakingTick.png";
inline constexpr const char* kUnticked = "Skins\\MacroManagement\\Pane.png";
inline constexpr const char* kRecordNormal = "Skins\\MacroManagement\\Record-normal.png";
inline constexpr const char* kRecordOver = "Skins\\MacroManagement\\Record-over.png";

// The window's size when its background cannot be read, and what is shown there instead.
inline constexpr QSize kFallbackSize{490, 440};
inline constexpr QRgb kMissingBackground = 0xFF202020;

inline QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace qm::macroskins
