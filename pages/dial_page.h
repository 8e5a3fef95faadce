#pragma once
// A page with one half-circle dial of eleven steps, "Slow" at its left end and "Fast" at its
// right: a click on the dial's ring chooses the step. The pointer-speed and double-click pages.
#include <QPoint>
#include <QRect>

#include <cstdint>

#include "pages/settings_page.h"

namespace qm {

class DialPage : public SettingsPage {
  Q_OBJECT

 public:
  static constexpr int kFontHeight = 13;
  static constexpr QPoint kDialAt{50, 20};
  static constexpr QPoint kDialCentre{121, 91};
  static constexpr QRect kSlowRect = PageRect(5, 73, 50, 103);
  static constexpr QRect kFastRect = PageRect(192, 73, 237, 103);

  ~DialPage() override;

  // The step the record holds for this dial.
  int Step() const { return Record().*m_field; }

 protected:
  // `field` is the record's byte this dial edits (a step 1..11).
  DialPage(QWidget* parent, ProfileEditor& editor, std::uint8_t ProfileSettings::*field,
            std::string_view language);

  void PaintContents(QPainter& painter) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::uint8_t ProfileSettings::*m_field;
};

}  // namespace qm
