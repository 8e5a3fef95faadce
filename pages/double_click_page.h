#pragma once
// DoubleClickPage: the double-click speed step on a dial. The desktop gets it on the next Apply.
#include "pages/dial_page.h"

namespace qm {

class DoubleClickPage : public DialPage {
  Q_OBJECT

 public:
  DoubleClickPage(QWidget* parent, ProfileEditor& editor, std::string_view language)
      : DialPage(parent, editor, &ProfileSettings::DoubleClickSpeed, language) {}
};

}  // namespace qm
