#pragma once
// Test double of the desktop's pointer settings: records every call with its values; the calls
// named in `refuse` report failure, with what `refusals` holds for them as LastRefusal (nothing
// by default). Like the real ones, called on one thread only.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/pointer_settings.h"

namespace qm::test {

class RecordingPointerSettings final : public PointerSettings {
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

  // The calls as text: "SetMouse 6 10 1", "SetMouseSpeed 8", ...
  std::vector<std::string> CallTexts() const {
    std::vector<std::string> texts;
    for (const Call& call : calls) {
      std::string text = call.name;
      for (int value : call.values) text += " " + std::to_string(value);
      texts.push_back(text);
    }
    return texts;
  }
  // Complete applications: SetDoubleClickTime is the last of the four calls.
  int Applied() const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const Call& call) {
      return call.name == "SetDoubleClickTime";
    }));
  }
  // The value of the last SetMouseSpeed call; 0 before the first.
  int LastSpeed() const {
    for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
      if (call->name == "SetMouseSpeed") return call->values.at(0);
    }
    return 0;
  }

  PointerRefusal LastRefusal() const override { return last_refusal_; }

  std::vector<Call> calls;
  std::set<std::string> refuse;  // "SetMouse", "SetMouseSpeed", ...
  std::map<std::string, PointerRefusal> refusals;

 private:
  bool Record(std::string name, std::vector<int> values) {
    const bool refused = refuse.count(name) != 0;
    if (refused) {
      const auto it = refusals.find(name);
      last_refusal_ = it != refusals.end() ? it->second : PointerRefusal{};
    }
    calls.push_back({std::move(name), std::move(values)});
    return !refused;
  }

  PointerRefusal last_refusal_;
};

}  // namespace qm::test
