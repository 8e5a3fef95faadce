/*
 * The three lighting effects are numbered 1..3, as LightMode numbers them, and their sliders sit
 * at index m - 1. The record's LightMode decides which slider is enabled. A click on an effect's
 * mark selects it through SelectLightEffect, then ShowEffect re-enables the sliders to match.
 * Slider moves are written at once through SetLightParam. Painting draws the marks, the names from
 * the catalogue and five fixed labels per slider.
 */
#include "pages/lighting_page.h"

#include <QMouseEvent>
#include <QPainter>

#include "catalogue/text_catalogue.h"
#include "config/setting_rules.h"
#include "skin/marker_slider.h"
#include "skin/skin_image.h"

namespace qm {
namespace {

constexpr const char* kBackground = "Skins\\Lighting\\BK_Lighting.png";
constexpr const char* kTrackEmpty = "Skins\\StageSlider\\1.png";
constexpr const char* kTrackFilled = "Skins\\StageSlider\\10.png";
constexpr const char* kEnabledMark = "Skins\\Enable.png";
constexpr const char* kDisabledMark = "Skins\\Disable.png";
constexpr int kTrackWidth = 128;
constexpr int kTrackHeight = 11;

// Catalogue slots of the effect names, indexed m - 1.
constexpr std::array<int, 3> kNameSlots{kSlotLightStandard, kSlotLightRespiration, kSlotLightNeon};

// What the five positions of each slider mean on the mouse: brightness, then two periods.
constexpr std::array<std::array<const char*, 5>, 3> kLabels{{
    {"0%", "25%", "50%", "75%", "100%"},
    {"4S", "5S", "6S", "7S", "8S"},
    {"3S", "6S", "9S", "12S", "15S"},
}};

// The brightness labels are spread a little differently from the period labels.
constexpr std::array<int, 5> kBrightnessLabelLeft{0, 25, 55, 85, 115};
constexpr int kLabelPitch = 30;
constexpr int kLabelWidth = 30;

}  // namespace

// The mark's right edge is its left plus its width.
QRect LightingPage::NameRect(int m) {
  // From 5 pixels right of the mark to 70, and 5 pixels above and below it.
  const QRect mark = MarkRect(m);
  const int right = mark.left() + mark.width();
  return PageRect(right + 5, mark.top() - 5, right + 70, mark.top() + mark.height() + 5);
}

QRect LightingPage::LabelRect(int m, int i) {
  const QRect slider = SliderRect(m);
  // Effect 1 uses the brightness offsets and the others a 30-pixel pitch: label 2 of effect 1
  // starts 55 right of its slider, label 3 of effect 2 starts 90.
  const int left = slider.left() + (m == 1 ? kBrightnessLabelLeft[size_t(i)] : kLabelPitch * i);
  const int bottom = slider.top() + slider.height();
  return PageRect(left, bottom + 5, left + kLabelWidth, bottom + 20);
}

LightingPage::LightingPage(QWidget* parent, ProfileEditor& editor, std::string_view language)
    : SettingsPage(parent, editor, kBackground, kFontHeight, language) {
  const QImage empty = LoadSkinBitmap(kTrackEmpty);
  const QImage filled = LoadSkinBitmap(kTrackFilled);
  // The loop runs from 1 so m matches LightMode.
  for (int m = 1; m <= kLightEffectCount; ++m) {
    // The ids run from kFirstSliderId, so effect 2's slider is 2038, which OnSliderMoved turns
    // back into 2.
    auto* slider = new CDMarker(this, SliderRect(m), kFirstSliderId + m - 1);
    slider->SetRange(kLightParamMin, kLightParamMax);
    slider->SetImages(0, 0, kTrackWidth, kTrackHeight, empty, filled);
    connect(slider, &CDMarker::sliderMoved, this, &LightingPage::OnSliderMoved);
    m_sliders[size_t(m - 1)] = slider;
  }
  Refresh();
}

LightingPage::~LightingPage() = default;

void LightingPage::Refresh() {
  ShowEffect();
  update();
}

void LightingPage::ShowEffect() {
  const int mode = Record().LightMode;
  for (int m = 1; m <= kLightEffectCount; ++m) {
    CDMarker* slider = m_sliders[size_t(m - 1)];
    // Only the slider of the record's effect takes input, and none does when LightMode names no
    // effect.
    slider->setEnabled(m == mode);
    slider->SetPos(*LightParam(Record(), m));
  }
}

void LightingPage::OnSliderMoved(int value, int control_id) {
  // The control id is mapped back to the effect number, 1..3, that SetLightParam takes.
  Edit([&](ProfileSettings& record) { SetLightParam(record, control_id - kFirstSliderId + 1, value); });
}

void LightingPage::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPoint at = event->position().toPoint();
    for (int m = 1; m <= kLightEffectCount; ++m) {
      if (!MarkRect(m).contains(at)) continue;
      Edit([m](ProfileSettings& record) { SelectLightEffect(record, m); });
      // The new LightMode only reaches the sliders' enabled state through this call.
      ShowEffect();
      update();
    }
  }
  // Press events of every button are accepted, so none passes on to the parent.
  event->accept();
}

void LightingPage::PaintContents(QPainter& painter) {
  const int mode = Record().LightMode;
  const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
  for (int m = 1; m <= kLightEffectCount; ++m) {
    const QRect mark = MarkRect(m);
    // With no effect chosen both marks are left out, while names and labels are still drawn.
    if (IsLightEffect(mode))
      DrawSkinImage(painter, m == mode ? kEnabledMark : kDisabledMark, mark.left(), mark.top());
    painter.drawText(NameRect(m), flags, QString::fromStdString(CatalogueText(kNameSlots[size_t(m - 1)])));
    for (int i = 0; i < 5; ++i)
      painter.drawText(LabelRect(m, i), flags, QString::fromLatin1(kLabels[size_t(m - 1)][size_t(i)]));
  }
}

}  // namespace qm
