#pragma once
// CDlgMouseSpeed: the pointer speed step on a dial. The desktop gets it on the next Apply.
#include "pages/dial_page.h"

namespace qm {

class CDlgMouseSpeed : public CDialPage {
  Q_OBJECT

 public:
  CDlgMouseSpeed(QWidget* parent, ProfileSettings& record, std::string_view language)
      : CDialPage(parent, record, &ProfileSettings::PointerSpeed, language) {}
};

}  // namespace qm
