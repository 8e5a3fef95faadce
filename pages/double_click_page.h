#pragma once
// CDlgDoubleClick: the double-click speed step on a dial. The desktop gets it on the next Apply.
#include "pages/dial_page.h"

namespace qm {

class CDlgDoubleClick : public CDialPage {
  Q_OBJECT

 public:
  CDlgDoubleClick(QWidget* parent, ProfileEditor& editor, std::string_view language)
      : CDialPage(parent, editor, &ProfileSettings::DoubleClickSpeed, language) {}
};

}  // namespace qm
