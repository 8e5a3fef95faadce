#pragma once
// CDlgMouseSpeed: the pointer speed step on a dial. The desktop gets it on the next Apply.
#include "pages/dial_page.h"

namespace qm {

class CDlgMouseSpeed : public CDialPage {
  Q_OBJECT

 public:
  CDlgMouseSpeed(QWidget* parent, ProfileEditor& editor, std::string_view language)
      : CDialPage(parent, editor, &ProfileSettings::PointerSpeed, language) {}
};

}  // namespace qm
