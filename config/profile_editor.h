#pragma once
// What a window may do to the profile being edited: read the live record and the button labels,
// and change them only through Edit and SetLabel. The editing session implements it: it applies
// each change, keeps what no window may change (the compiled macro slots, the mouse's slot)
// as it was, and tells its observers.
#include <array>
#include <functional>
#include <string>

#include "config/profile_settings.h"

namespace qm {

using ButtonLabels = std::array<std::string, kButtonCount>;

class ProfileEditor {
 public:
  using RecordEdit = std::function<void(ProfileSettings& record)>;

  virtual ~ProfileEditor() = default;
  virtual const ProfileSettings& Record() const = 0;
  // Runs `edit` on the live record, then announces the change.
  virtual void Edit(const RecordEdit& edit) = 0;
  virtual const ButtonLabels& Labels() const = 0;
  // Sets the label of button row `row` (0..11) and announces it.
  virtual void SetLabel(int row, std::string text) = 0;
};

}  // namespace qm
