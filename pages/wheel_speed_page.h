#pragma once
// WheelSpeedPage: how far a wheel notch scrolls, a number of lines (typed, or stepped with
// the up and down spots) or one screen. The desktop gets it on the next Apply.
//
// The field can be emptied and typed into freely: a text that is a count of 1..100 is taken at
// once, anything else (an empty field, 0, 101) leaves the stored count, and leaving the field
// (or Enter) shows the stored count again.
#include <QPoint>
#include <QRect>

#include "pages/settings_page.h"

class QLineEdit;

namespace qm {

class WheelSpeedPage : public SettingsPage {
  Q_OBJECT

 public:
  static constexpr int kFontHeight = 13;
  static constexpr int kFieldId = 2035;
  static constexpr QRect kLinesMark = PageRect(5, 17, 16, 30);
  static constexpr QRect kLinesText = PageRect(24, 14, 156, 30);
  static constexpr QRect kScreenMark = PageRect(5, 50, 16, 62);
  static constexpr QRect kScreenText = PageRect(24, 50, 156, 62);
  static constexpr QRect kField = PageRect(150, 15, 186, 29);
  static constexpr QPoint kFieldFrameAt{150, 15};
  static constexpr QRect kUpSpot = PageRect(190, 15, 200, 21);
  static constexpr QRect kDownSpot = PageRect(190, 23, 200, 29);

  WheelSpeedPage(QWidget* parent, ProfileEditor& editor, std::string_view language);
  ~WheelSpeedPage() override;

  // The field shows the record's line count, enabled in lines mode and disabled (still showing
  // the count that comes back with lines mode) in one-screen mode.
  void Refresh() override;

  QLineEdit* LineField() const { return m_field; }

 protected:
  void PaintContents(QPainter& painter) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void ShowLines();
  void OnLinesEdited(const QString& text);
  void OnEditingFinished();

  QLineEdit* m_field;
};

}  // namespace qm
