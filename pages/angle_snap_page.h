/*
 * Fixes the page's layout as constants: two mark rectangles and two label points.
 */
#pragma once
// AngleSnapPage: angle snapping on or off, two switch marks.
#include <QPoint>
#include <QRect>

#include "pages/settings_page.h"

namespace qm {

class AngleSnapPage : public SettingsPage {
  Q_OBJECT

 public:
  static constexpr int kFontHeight = 13;
  // These rectangles are used both for click hit-testing and for placing the mark images, so
  // moving one moves both.
  static constexpr QRect kOnMark = PageRect(25, 30, 35, 40);
  static constexpr QRect kOffMark = PageRect(140, 30, 150, 40);
  static constexpr QPoint kOnTextAt{40, 30};
  static constexpr QPoint kOffTextAt{155, 30};

  AngleSnapPage(QWidget* parent, ProfileEditor& editor, std::string_view language);
  ~AngleSnapPage() override;

 protected:
  void PaintContents(QPainter& painter) override;
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace qm
