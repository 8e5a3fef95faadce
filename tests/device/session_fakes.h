/*
 * Records what the device session asks of its owner, so tests can compare it with expected values:
 * each balloon with its title, text and timeout, counts of hide and reload requests, and
 * connection-check results in call order. The defaulted equality on Balloon lets whole vectors be
 * checked with EXPECT_EQ.
 */
#pragma once
// Stand-ins for the session's owner and the UI thread's event loop.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "session/device_session.h"
#include "platform/ui_poster.h"
#include "tests/support/queue_poster.h"

namespace qm::test {

struct Balloon {
  std::string title;
  std::string text;
  int timeout_ms = 0;
  bool operator==(const Balloon&) const = default;
};

class RecordingOwner final : public SessionOwner {
 public:
  void ShowBalloon(std::string_view title, std::string_view text, int timeout_ms) override {
    balloons.push_back({std::string(title), std::string(text), timeout_ms});
  }
  void HideMainWindow() override { ++hides; }
  void ReloadCurrentProfile() override { ++reloads; }
  void ConnectionChecked(bool connected) override { checks.push_back(connected); }

  std::vector<Balloon> balloons;
  std::vector<bool> checks;  // ConnectionChecked calls, in order
  int hides = 0;
  int reloads = 0;
};

}  // namespace qm::test
