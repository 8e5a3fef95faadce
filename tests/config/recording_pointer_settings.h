#pragma once
// Test double of the desktop's pointer settings: records every call with its values and can be
// told to refuse chosen calls.
#include <string>
#include <vector>

#include "platform/pointer_settings.h"

namespace qm::test {

class RecordingPointerSettings : public PointerSettings {
 public:
  struct Call {
    std::string name;
    std::vector<int> values;
    bool operator==(const Call&) const = default;
  };

  bool SetMouse(int t1, int t2, int level) override { return Record("SetMouse", {t1, t2, level}); }
  bool SetMouseSpeed(int speed) override { return Record("SetMouseSpeed", {speed}); }
  bool SetWheelScrollLines(int lines) override { return Record("SetWheelScrollLines", {lines}); }
  bool SetDoubleClickTime(int ms) override { return Record("SetDoubleClickTime", {ms}); }

  std::vector<Call> calls;
  std::vector<std::string> refuse;  // names of calls that report failure

 private:
  bool Record(std::string name, std::vector<int> values) {
    calls.push_back({name, std::move(values)});
    for (const std::string& r : refuse)
      if (r == name) return false;
    return true;
  }
};

}  // namespace qm::test
