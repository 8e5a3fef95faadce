#pragma once
// DpiSettingPage: the seven DPI stages, each a column with a vertical slider, its DPI number in a
// box (a click opens a value field over it for typing), the switch that takes the stage in or out
// of the DPI cycle, and its colour (a click chooses another).
#include <QColor>
#include <QRect>

#include <array>
#include <functional>
#include <optional>

#include "pages/settings_page.h"

class QLineEdit;

namespace qm {

class CDMarkerV;

class DpiSettingPage : public SettingsPage {
  Q_OBJECT

 public:
  static constexpr int kFirstSliderId = 2027;
  static constexpr int kFirstFieldId = 1148;
  static constexpr int kFontHeight = 10;

  // Rectangles of stage k (0..6) in page pixels.
  static QRect SliderRect(int k) { return PageRect(25 + 30 * k, 3, 32 + 30 * k, 173); }
  static QRect ValueBoxRect(int k) { return PageRect(20 + 30 * k, 182, 45 + 30 * k, 193); }
  static QRect ValueFieldRect(int k) { return PageRect(20 + 30 * k, 179, 45 + 30 * k, 196); }
  static QRect MarkRect(int k) { return PageRect(25 + 30 * k, 202, 35 + 30 * k, 211); }
  static QRect SwatchRect(int k) { return PageRect(25 + 30 * k, 215, 35 + 30 * k, 225); }

  // Asks the user for a colour, starting from `initial`; nothing when the user cancels.
  using ColourChooser =
      std::function<std::optional<QColor>(const QColor& initial, const QString& title, QWidget* parent)>;

  DpiSettingPage(QWidget* parent, ProfileEditor& editor, std::string_view language);
  ~DpiSettingPage() override;

  // Sliders from the record, every value field closed without committing, repainted.
  void Refresh() override;

  // Replaces the colour dialog (tests).
  void SetColourChooser(ColourChooser chooser) { m_chooseColour = std::move(chooser); }

  CDMarkerV* Slider(int k) const { return m_sliders[size_t(k)]; }
  QLineEdit* ValueField(int k) const { return m_fields[size_t(k)]; }
  // The stage whose value field is open, or -1.
  int OpenField() const { return m_openField; }

 protected:
  void PaintContents(QPainter& painter) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void OnSliderMoved(int value, int control_id);
  void Commit(int k);
  void CloseFields();
  void ChooseColour(int k);

  std::array<CDMarkerV*, kDpiStageCount> m_sliders{};
  std::array<QLineEdit*, kDpiStageCount> m_fields{};
  int m_openField = -1;
  ColourChooser m_chooseColour;
};

}  // namespace qm
