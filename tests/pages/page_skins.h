#pragma once
// Skin files of the settings column for the page tests: plain colours at the sizes of the real
// artwork, so a pixel tells which file was drawn where.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include "tests/mainwindow/program_fixture.h"

namespace qm::test {

inline constexpr QRgb kColumnBack = 0xFF0A0A30;
inline constexpr QRgb kHeaderFace = 0xFF803030;
inline constexpr QRgb kDpiBack = 0xFF101040;
inline constexpr QRgb kLightingBack = 0xFF104010;
inline constexpr QRgb kRateBack = 0xFF401010;
inline constexpr QRgb kDialBack = 0xFF303010;
inline constexpr QRgb kWheelBack = 0xFF103030;
inline constexpr QRgb kSnapBack = 0xFF301030;
inline constexpr QRgb kEnabledMark = 0xFF00FF00;
inline constexpr QRgb kDisabledMark = 0xFF808080;
inline constexpr QRgb kLinesWell = 0xFF000000;

// Page heights of the real artwork (every page is 242 wide).
inline constexpr int kDpiHeight = 240;
inline constexpr int kLightingHeight = 112;
inline constexpr int kRateHeight = 134;
inline constexpr int kDialHeight = 116;
inline constexpr int kWheelHeight = 72;
inline constexpr int kSnapHeight = 56;

constexpr QRgb SpeedDialColour(int step) { return qRgb(10 * step, 100, 200); }
constexpr QRgb RateDialColour(int hz) { return qRgb(hz / 8, 200, 50); }

// Writes every file the column and its pages read.
void WritePageSkins(const ProgramFixture& folder);

// The widget as it paints itself (children included), opaque.
inline QImage Render(QWidget* widget) {
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}
inline QRgb PixelAt(const QImage& image, QPoint at) { return image.pixel(at) | 0xFF000000; }

}  // namespace qm::test
