#pragma once
// LightingPage: the three lighting effects, each with a switch mark, its name and a slider for
// its parameter; only the chosen effect's slider takes input.
#include <QRect>

#include <array>

#include "pages/settings_page.h"

namespace qm {

class CDMarker;

class LightingPage : public SettingsPage {
  Q_OBJECT

 public:
  static constexpr int kFirstSliderId = 2037;
  static constexpr int kFontHeight = 11;

  // Effect m = 1..3, in page pixels.
  static QRect MarkRect(int m) { return PageRect(10, 20 + 29 * (m - 1), 20, 29 + 29 * (m - 1)); }
  static QRect SliderRect(int m) { return PageRect(100, 20 + 29 * (m - 1), 227, 28 + 29 * (m - 1)); }
  static QRect NameRect(int m);
  // Label i = 0..4 under the slider of effect m.
  static QRect LabelRect(int m, int i);

  LightingPage(QWidget* parent, ProfileEditor& editor, std::string_view language);
  ~LightingPage() override;

  // Shows the record's effect: its slider enabled, the others disabled, all three at the
  // record's values. With no effect chosen (LightMode 0 or unknown) all three are disabled.
  void Refresh() override;

  CDMarker* Slider(int m) const { return m_sliders[size_t(m - 1)]; }

 protected:
  void PaintContents(QPainter& painter) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void ShowEffect();
  void OnSliderMoved(int value, int control_id);

  std::array<CDMarker*, 3> m_sliders{};
};

}  // namespace qm
