#pragma once
// Start-up work that can run beside the application's own, on threads of its own. One reads the
// font configuration and decodes the skin images of the main window's first paint into the skin
// image cache while the toolkit connects to the display and the program sets itself up. Another
// connects to the session bus, which the toolkit asks for (for accessibility) when the window is
// first shown: without a bus that attempt waits for a failed bus launch. By the time the window
// shows and paints, both are done (or nearly).
#include <condition_variable>
#include <mutex>
#include <thread>

namespace qm {

class StartupPrewarm {
 public:
  // Call first thing in main(), before the application object exists.
  StartupPrewarm();
  ~StartupPrewarm();  // waits for the work to end
  StartupPrewarm(const StartupPrewarm&) = delete;
  StartupPrewarm& operator=(const StartupPrewarm&) = delete;

  // The application object exists: images only the toolkit's reader takes may be decoded now.
  // That reader reads the toolkit's plug-in paths, which its application object sets up
  // unguarded while it is made.
  void ApplicationReady();
  // Waits for all of the work to end; call before the application object goes.
  void Finish();
  // Starts connecting to the session bus; call once this instance is the one that runs. The
  // connection is over before the application quits.
  void ConnectSessionBus();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool ready_ = false;  // the application object exists
  void WaitFor(const bool& flag);
  void Set(bool& flag);
  void JoinBusThread();

  std::thread skins_thread_;
  std::thread bus_thread_;
};

}  // namespace qm
