#pragma once
// ReportRatePage: the mouse's USB report rate on a four-position dial (1000, 500, 250 and 125
// reports per second, one quadrant each).
#include <QPoint>

#include "pages/settings_page.h"

namespace qm {

class ReportRatePage : public SettingsPage {
  Q_OBJECT

 public:
  static constexpr int kFontHeight = 13;
  static constexpr QPoint kDialAt{57, 5};
  static constexpr QPoint kDialCentre{(185 - 57) / 2 + 57, (128 - 5) / 2 + 5};

  ReportRatePage(QWidget* parent, ProfileEditor& editor, std::string_view language);
  ~ReportRatePage() override;

 protected:
  void PaintContents(QPainter& painter) override;
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace qm
