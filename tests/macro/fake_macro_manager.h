#pragma once
// A stand-in for the macro manager window, as the recorder sees it.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "macro/macro_recorder.h"
#include "macro/macro_store.h"

namespace qm::test {

// Its save keeps the selected macro as the window shows it; a recording handed back on a
// selection change is kept apart.
class FakeManager : public MacroRecorderView {
 public:
  std::optional<std::string> SelectedMacroName() const override {
    if (selected < 0) return std::nullopt;
    return names.at(selected);
  }
  bool RecordDelaysOption() const override { return record_delays; }
  std::string LoopFieldText() const override { return loop_text; }
  void ClearEventList() override { events.clear(); }
  void AppendEventLine(const std::string& line) override { events.push_back(line); }
  void SelectLastEventLine() override { selected_line = static_cast<int>(events.size()) - 1; }
  void UpdateLoopFieldEnabled() override { ++loop_field_updates; }
  void SaveSelectedMacro() override {
    saved.push_back({names.at(selected), record_delays, loop_text, events});
  }
  void StoreRecording(const MacroRecord& recording) override { stored.push_back(recording); }
  void SetRecordButtonLatched(bool recording) override { button_latched = recording; }
  void ShowRecordedEvents(int count) override { shown_count = count; }
  void RecordingEnded(const RecordingEnd& end) override { ends.push_back(end); }
  void ShowMessageBox(const std::string& text) override { messages.push_back(text); }
  void PostMacroKeyEvent(MacroKeyEvent event) override { posted.push_back(std::move(event)); }

  // Delivers the posted events, as the window's message loop does.
  void Pump(MacroRecorder& recorder) {
    while (!posted.empty()) {
      MacroKeyEvent event = posted.front();
      posted.pop_front();
      recorder.OnMacroKeyEvent(event);
    }
  }

  std::vector<std::string> names = {"Macro_1", "Macro_2"};
  int selected = 0;
  bool record_delays = false;
  std::string loop_text = "1";
  std::vector<std::string> events = {"old line"};
  int selected_line = -1;
  int loop_field_updates = 0;
  std::vector<MacroRecord> saved;   // one per SaveSelectedMacro
  std::vector<MacroRecord> stored;  // one per StoreRecording
  bool button_latched = false;
  int shown_count = -1;
  std::vector<RecordingEnd> ends;  // one per recording that ended
  std::vector<std::string> messages;
  std::deque<MacroKeyEvent> posted;
};

}  // namespace qm::test
