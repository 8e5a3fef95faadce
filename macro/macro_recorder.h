#pragma once
// The macro recorder: captures the keystrokes of the whole desktop into the macro selected in
// the macro manager, as down and up lines with, when the record-delays option is on, the
// measured time between them as delay lines.
//
// The capture handler (JournalRecordHook) only names the key and posts it to the manager
// window; the manager hands the posted event back to OnMacroKeyEvent, which adds the lines.
// Each posted event carries its own key name, direction, time and number, so events queued
// behind each other never read a shared "last key" that a later keystroke has overwritten.
//
// Keys the mouse cannot play (no name in the key-name table, or a name without a device code,
// such as the volume keys) are not recorded: they are handed on, and the end of the recording
// reports that keys were left out. A recording ends by itself as soon as the macro is full (62
// events, or fewer when long pauses take long records), releasing the keyboard at once.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "macro/macro_store.h"
#include "platform/key_capture.h"

namespace qm {

// A recording holds at most this many events; the one that reaches it ends the recording.
inline constexpr int kMaxRecordedEvents = 62;

// Whether a recorded key name can be played by the mouse: a name of the key-name table with a
// device code.
bool MacroKeyPlayable(std::string_view key_name);

// How a recording ended, for the manager to tell the user.
struct RecordingEnd {
  int events = 0;              // key events the recording holds
  bool full = false;           // it ended because no further event fits the macro
  bool keys_left_out = false;  // keys the mouse cannot play were pressed and not recorded
};

// WM_MACRO_KEY_EVENT: one recorded key event, posted by the capture handler to the manager.
struct MacroKeyEvent {
  std::string key_name;    // from the key-name table
  bool released = false;   // the message's first parameter: 0 press, 1 release
  uint32_t time_ms = 0;    // monotonic clock when the key was captured
  int number = 0;          // 1 for the first event of a recording, 2 for the next, ...
  uint64_t recording = 0;  // the recording it belongs to
};

// Milliseconds of a monotonic clock, wrapping at 32 bits like a tick count.
using MillisecondClock = std::function<uint32_t()>;
uint32_t SteadyClockMilliseconds();

// What the recorder needs from the macro manager window.
class MacroRecorderView {
 public:
  virtual ~MacroRecorderView() = default;
  virtual std::optional<std::string> SelectedMacroName() const = 0;  // nullopt: none selected
  virtual bool RecordDelaysOption() const = 0;
  virtual std::string LoopFieldText() const = 0;
  virtual void ClearEventList() = 0;
  virtual void AppendEventLine(const std::string& line) = 0;
  virtual void SelectLastEventLine() = 0;
  virtual void UpdateLoopFieldEnabled() = 0;  // enabled when the loops box is ticked
  virtual void SaveSelectedMacro() = 0;       // the manager's save of the selected macro
  // A recording that ended because another macro was selected: the macro it was started in
  // takes its option, loop text and lines (the list already shows the other macro).
  virtual void StoreRecording(const MacroRecord& recording) = 0;
  virtual void SetRecordButtonLatched(bool recording) = 0;   // caption, repaint, latched look
  // The number of key events recorded so far, while a recording runs (0 at its start).
  virtual void ShowRecordedEvents(int events) = 0;
  // A recording has ended (after its lines were saved or handed back).
  virtual void RecordingEnded(const RecordingEnd& end) = 0;
  virtual void ShowMessageBox(const std::string& text) = 0;  // no caption, an OK button
  virtual void PostMacroKeyEvent(MacroKeyEvent event) = 0;   // back to OnMacroKeyEvent, later
};

class MacroRecorder {
 public:
  explicit MacroRecorder(KeyCapture& capture, MillisecondClock clock = SteadyClockMilliseconds);
  ~MacroRecorder();
  MacroRecorder(const MacroRecorder&) = delete;
  MacroRecorder& operator=(const MacroRecorder&) = delete;

  // The manager window that receives the events (set when it opens, nullptr when it is gone).
  void SetTarget(MacroRecorderView* view);

  // The record button: starts when not recording, stops otherwise.
  void ToggleRecording();

  // Clears the event list and starts capturing into the selected macro. Without a selection
  // nothing happens; when the capture cannot be installed the user is told
  // "JournalRecordHook Install error code :<code>" and nothing is recorded.
  void StartRecording();

  // Ends a recording and saves the selected macro through the manager.
  void StopRecording();

  // Ends a recording after the user selected another macro: the recorded lines go to the manager
  // under the macro that was being recorded, not the newly selected one.
  void StopRecordingOnSelectionChange();

  // The capture handler. Returns true when the key is swallowed; a key that repeats the
  // previous one exactly (auto-repeat) and a key the mouse cannot play are not recorded and
  // handed on.
  bool JournalRecordHook(const CapturedKey& key);

  // WM_MACRO_KEY_EVENT as the manager receives it.
  void OnMacroKeyEvent(const MacroKeyEvent& event);

  bool Recording() const { return recording_; }
  int EventCount() const { return event_count_; }

  // The macro being recorded: name, option and loop text at the start, and every line added.
  const MacroRecord& RecordingBuffer() const { return buffer_; }

 private:
  enum class PressState { kNoPress, kPressed, kStopped };

  // Steps shared by both ways of stopping, around the save.
  bool EndCapture();
  void FinishStop();
  // Ends the recording because the macro is full.
  void StopFull();
  // Whether one more key event can still fit after the lines recorded so far.
  bool RoomForAnotherEvent() const;

  KeyCapture& capture_;
  MillisecondClock clock_;
  MacroRecorderView* view_ = nullptr;

  bool recording_ = false;
  uint64_t recording_id_ = 0;
  int event_count_ = 0;     // events posted by the capture handler
  int recorded_events_ = 0;  // key events added to the recording
  bool full_ = false;
  bool keys_left_out_ = false;
  // Remembered across recordings.
  uint32_t last_key_ = 0;
  uint32_t last_key_state_ = 0;
  uint32_t last_event_time_ = 0;
  PressState press_state_ = PressState::kNoPress;
  MacroRecord buffer_;
};

}  // namespace qm
