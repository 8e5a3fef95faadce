#pragma once
// MouseSpeedPage: the pointer speed step on a dial. The desktop gets it on the next Apply.
#include "pages/dial_page.h"

namespace qm {

class MouseSpeedPage : public DialPage {
  Q_OBJECT

 public:
  MouseSpeedPage(QWidget* parent, ProfileEditor& editor, std::string_view language)
      : DialPage(parent, editor, &ProfileSettings::PointerSpeed, language) {}
};

}  // namespace qm
