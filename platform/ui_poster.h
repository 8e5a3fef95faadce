#pragma once
// Hands work to the user-interface thread. The GUI posts to its event loop; tests run a queue.
#include <functional>

namespace qm {

class UiPoster {
 public:
  virtual ~UiPoster() = default;
  // Callable from any thread. `task` runs later on the UI thread, never inside this call; tasks
  // run in the order they were posted. Tasks posted after the UI loop has ended may be dropped.
  virtual void Post(std::function<void()> task) = 0;
};

}  // namespace qm
