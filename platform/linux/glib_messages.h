#pragma once
// GLib's own log messages (GIO's and dconf's warnings among them) routed into the program's trace
// instead of stderr, where they would land in the middle of the program's own lines. Warnings
// that arrive while a GLibWarningCapture lives are also handed to it, so a caller can tell that
// the GLib call it just made went wrong.
#include <mutex>
#include <string>
#include <vector>

namespace qm {

// Installs the routing (GLib's one log writer of the process). Safe to call any number of times
// and from any thread; only the first call installs.
void RouteGLibMessagesToTrace();

// Collects "domain: message" of every GLib warning, critical or error logged, from any thread,
// while it lives. Routes GLib's messages if nothing did yet.
class GLibWarningCapture {
 public:
  GLibWarningCapture();
  ~GLibWarningCapture();
  GLibWarningCapture(const GLibWarningCapture&) = delete;
  GLibWarningCapture& operator=(const GLibWarningCapture&) = delete;

  std::vector<std::string> Warnings() const;

 private:
  friend struct GLibWriter;
  void Add(const std::string& warning);
  mutable std::mutex mutex_;
  std::vector<std::string> warnings_;
};

}  // namespace qm
