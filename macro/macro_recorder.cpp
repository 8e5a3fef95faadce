#include "macro/macro_recorder.h"

#include <chrono>

#include "macro/macro_keys.h"
#include "macro/macro_lines.h"
#include "macro/macro_list_rules.h"

namespace qm {
namespace {

constexpr uint32_t kVirtualKeyReturn = 0x0D;
constexpr uint32_t kVirtualKeyKeypadEnter = 0x6C;  // named "Num Enter"
constexpr uint32_t kUsedFlags = kKeyFlagExtended | kKeyFlagReleased;

}  // namespace

bool MacroKeyPlayable(std::string_view key_name) {
  return !key_name.empty() && MacroDeviceCodeForName(key_name) != 0;
}

uint32_t SteadyClockMilliseconds() {
  auto since_start = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since_start).count());
}

MacroRecorder::MacroRecorder(KeyCapture& capture, MillisecondClock clock)
    : capture_(capture), clock_(std::move(clock)) {}

MacroRecorder::~MacroRecorder() {
  if (capture_.Installed()) capture_.Uninstall();
}

void MacroRecorder::SetTarget(MacroRecorderView* view) { view_ = view; }

void MacroRecorder::ToggleRecording() {
  if (recording_) {
    StopRecording();
  } else {
    StartRecording();
  }
}

void MacroRecorder::StartRecording() {
  if (!view_) return;
  std::optional<std::string> selected = view_->SelectedMacroName();
  if (!selected) return;
  buffer_ = MacroRecord{*selected, view_->RecordDelaysOption(), view_->LoopFieldText(), {}};
  event_count_ = 0;
  recorded_events_ = 0;
  full_ = false;
  keys_left_out_ = false;
  if (capture_.Installed()) capture_.Uninstall();
  view_->ClearEventList();
  view_->UpdateLoopFieldEnabled();
  int error = capture_.Install([this](const CapturedKey& key) { return JournalRecordHook(key); });
  if (error != 0) {
    view_->ShowMessageBox("JournalRecordHook Install error code :" + std::to_string(error) + "\n");
    return;
  }
  recording_ = true;
  ++recording_id_;
  press_state_ = PressState::kNoPress;
  view_->SetRecordButtonLatched(true);
  view_->ShowRecordedEvents(0);
}

bool MacroRecorder::EndCapture() {
  event_count_ = 0;
  if (!recording_) return false;
  capture_.Uninstall();
  press_state_ = PressState::kStopped;
  recording_ = false;
  if (view_) view_->UpdateLoopFieldEnabled();
  return true;
}

void MacroRecorder::FinishStop() {
  if (!view_) return;
  view_->SetRecordButtonLatched(false);
  view_->RecordingEnded(RecordingEnd{recorded_events_, full_, keys_left_out_});
}

void MacroRecorder::StopFull() {
  full_ = true;
  StopRecording();
}

bool MacroRecorder::RoomForAnotherEvent() const {
  // The smallest event takes a short record; the bytes already taken only grow with later delays.
  constexpr int kShortRecordBytes = 2;
  return MacroEventBytes(buffer_.lines) + kShortRecordBytes <= kMacroEventAreaBytes;
}

void MacroRecorder::StopRecording() {
  if (!EndCapture()) return;
  if (view_) view_->SaveSelectedMacro();
  FinishStop();
}

void MacroRecorder::StopRecordingOnSelectionChange() {
  if (!EndCapture()) return;
  // The name list's selection already shows another macro, so the recording goes back as the
  // buffer, under the name it was started with.
  if (view_) view_->StoreRecording(buffer_);
  FinishStop();
}

bool MacroRecorder::JournalRecordHook(const CapturedKey& key) {
  uint32_t state = key.flags & kUsedFlags;
  // The key as received is what auto-repeat is compared with, so a held keypad Enter
  // (0x0D, extended) repeats itself and is recorded once.
  if (key.virtual_key == last_key_ && state == last_key_state_) return false;
  last_key_ = key.virtual_key;
  last_key_state_ = state;
  uint32_t named = key.virtual_key;
  if (named == kVirtualKeyReturn && (state & kKeyFlagExtended)) named = kVirtualKeyKeypadEnter;
  const std::string_view name = MacroKeyNameForVirtualKey(named);
  if (!MacroKeyPlayable(name)) {
    // A line the mouse cannot play would compile to nothing: the key keeps its usual effect.
    keys_left_out_ = true;
    return false;
  }
  ++event_count_;
  if (view_) {
    view_->PostMacroKeyEvent(MacroKeyEvent{std::string(name), (state & kKeyFlagReleased) != 0,
                                           clock_(), event_count_, recording_id_});
  }
  return true;
}

void MacroRecorder::OnMacroKeyEvent(const MacroKeyEvent& event) {
  // Events still queued from a recording that has ended are not added to any list.
  if (!recording_ || event.recording != recording_id_ || !view_) return;
  if (!MacroKeyPlayable(event.key_name)) {
    keys_left_out_ = true;
    return;
  }
  if (recorded_events_ >= kMaxRecordedEvents) {
    StopFull();
    return;
  }
  std::vector<std::string> added;
  if (view_->RecordDelaysOption() && press_state_ != PressState::kNoPress) {
    added.push_back(MakeDelayLine(static_cast<uint32_t>(event.time_ms - last_event_time_)));
  }
  added.push_back(event.released ? MakeUpLine(event.key_name) : MakeDownLine(event.key_name));
  // Long pauses take long records, so fewer than 62 events may fill the slot: an event that
  // would not fit (its pause turned the one before into a long record) ends the recording.
  std::vector<std::string> recorded = buffer_.lines;
  recorded.insert(recorded.end(), added.begin(), added.end());
  if (!MacroFitsSlot(recorded)) {
    StopFull();
    return;
  }
  for (std::string& text : added) {
    view_->AppendEventLine(text);
    buffer_.lines.push_back(std::move(text));
  }
  last_event_time_ = event.time_ms;
  if (!event.released && press_state_ == PressState::kNoPress) press_state_ = PressState::kPressed;
  ++recorded_events_;
  view_->SelectLastEventLine();
  view_->ShowRecordedEvents(recorded_events_);
  // A full macro ends the recording at once, so no further key is swallowed and lost.
  if (recorded_events_ >= kMaxRecordedEvents || !RoomForAnotherEvent()) StopFull();
}

}  // namespace qm
