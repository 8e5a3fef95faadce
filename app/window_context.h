#pragma once
// What a window plugged into the main window gets: the editing session (the live record, its
// labels, the store and every profile operation), the main window itself (parent, fonts, row
// labels) and the way to post the profile list's message to the controller. The text catalogue
// and the program folder are process-wide and read-only after start-up.
#include <functional>

#include "session/editing_session.h"

namespace qm {

class MainWindow;

struct WindowContext {
  EditingSession& session;
  MainWindow& window;
  // The profile list page's message (ProfileListAction, row), handled by the controller in a
  // later turn of the event loop.
  std::function<void(int action, int slot)> post_profile_list_message;
};

}  // namespace qm
