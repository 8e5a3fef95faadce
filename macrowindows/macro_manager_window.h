#pragma once
// MacroManagerWindow: the "Macro Manager" window, modal and frameless. The user creates,
// renames and deletes macros, records keystrokes into them, edits their lines and delays and sets
// their loop count and recording option. The window shows a working copy of the macro library,
// read from the store at each opening, and every edit changes only that copy. OK hands the copy
// to the editing session, which writes it into the store and makes every record follow it; when
// the store cannot be written the user is told and the window stays open. Every other way out
// drops the copy, so the store and the profiles stay as they were.
//
// Names read from an older store that the store's rules refuse are listed and can be renamed;
// OK names the first such macro and why, selects it and stays open. A store file that cannot
// be read opens as an empty list, which the window says; OK then writes a clean store in its
// place. While recording, the number of key events recorded shows under the record button; a
// recording that filled the macro, or left out keys the mouse cannot play, says so when it ends.
//
// One instance serves the program's whole run: the last double-clicked delay line (m_cursel)
// carries over from one opening to the next; everything else is loaded at each opening.
#include <QDialog>
#include <QFont>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "macro/macro_library.h"
#include "macro/macro_list_rules.h"
#include "macro/macro_recorder.h"
#include "macrowindows/macro_manager_texts.h"

class QLineEdit;

namespace qm {

class CBitmapBtn;
class CListBoxEx;
class EditingSession;
class KeyCapture;

class MacroManagerWindow : public QDialog, private MacroRecorderView {
  Q_OBJECT

 public:
  // Context-menu commands of the event list.
  static constexpr int kCmdDeleteLine = 32771;
  static constexpr int kCmdInsertLeft = 32772;
  static constexpr int kCmdInsertMiddle = 32773;
  static constexpr int kCmdInsertRight = 32774;
  static constexpr int kCmdInsertDelay = 32786;

  // The painted buttons and tick boxes.
  enum class Area { kNone, kClose, kOk, kCancel, kNew, kDelete, kDelayBox, kLoopBox };

  // Shows a message box: caption (possibly empty) and text, with an OK button.
  using MessageSink = std::function<void(const QString& caption, const QString& text)>;

  // `session` commits the edits at OK and makes every record follow them. `capture` is
  // the global key capture recordings run on, or nullptr where the desktop has none (Wayland):
  // the record button then tells why it cannot record.
  MacroManagerWindow(EditingSession& session, KeyCapture* capture, QWidget* parent = nullptr);
  ~MacroManagerWindow() override;

  // Both load the window from the store first.
  int exec() override;
  void open() override;

  // Message boxes go here instead of to the screen (tests).
  void SetMessageSink(MessageSink sink) { m_messages = std::move(sink); }

  // What the window shows, for tests and the program's own checks.
  CListBoxEx* NameList() const { return m_nameList; }
  CListBoxEx* EventList() const { return m_eventList; }
  QLineEdit* LoopField() const { return m_loopField; }
  CBitmapBtn* RecordButton() const { return m_recordButton; }
  bool RecordDelays() const { return m_recordDelays; }
  bool LoopsTicked() const { return m_loopsTicked; }
  bool Hovered(Area area) const { return area != Area::kNone && m_hover == area; }
  int CurSel() const { return m_cursel; }
  bool Recording() const { return m_recorder.Recording(); }
  // The count shown under the record button; empty while not recording.
  QString RecordedEventsText() const;
  static QRect AreaRect(Area area);

  // The event list's context-menu commands, as the menu runs them.
  void RunEventCommand(int command);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Q_DISABLE_COPY_MOVE(MacroManagerWindow)

  // MacroRecorderView
  std::optional<std::string> SelectedMacroName() const override;
  bool RecordDelaysOption() const override { return m_recordDelays; }
  std::string LoopFieldText() const override;
  void ClearEventList() override;
  void AppendEventLine(const std::string& line) override;
  void SelectLastEventLine() override;
  void UpdateLoopFieldEnabled() override;
  void SaveSelectedMacro() override { SaveSelectedIntoLibrary(); }
  void StoreRecording(const MacroRecord& recording) override;
  void SetRecordButtonLatched(bool recording) override;
  void ShowRecordedEvents(int events) override;
  void RecordingEnded(const RecordingEnd& end) override;
  void ShowMessageBox(const std::string& text) override;
  void PostMacroKeyEvent(MacroKeyEvent event) override;

  // Opening and set-up.
  void PrepareOpening();
  void CreateControls();
  void LoadStore();

  // The edits, all made on the working copy.
  void SaveSelectedIntoLibrary();  // the selected macro as the window shows it
  void OnMacroNameListSelchange();
  void OnLoopCountChanged();
  void SetLoopFieldText(const QString& text);
  void OnOk();
  // Ends a recording without telling how it ended: the window is going away.
  void StopRecordingQuietly();
  void OnNewMacro();
  void OnDeleteMacro();
  void OnNameDoubleClicked(int row);
  void OnEventDoubleClicked(int row);
  void OnNameEditEnded(int row);
  void OnEventEditEnded(int row);
  void OnRecordClicked();
  void ShowEventMenu(const QPoint& screen_pos);
  void ApplyLineEdit(LineEditResult result, const std::vector<std::string>& lines, int selection);

  // Helpers.
  std::vector<std::string> EventLines() const;
  void SetEventLines(const std::vector<std::string>& lines, int selection);
  void SelectName(int row);
  void Notice(const QString& caption, const QString& text);
  void NoticeSlot(int catalogue_slot);
  void SetLoopsTicked(bool ticked);
  void SetHover(Area area);
  Area AreaAt(const QPoint& pos) const;
  bool NameFitsRow(std::string_view name) const;

  EditingSession& m_session;
  std::unique_ptr<KeyCapture> m_noCapture;  // stands in where the desktop has no capture
  bool m_captureAvailable;
  MacroRecorder m_recorder;
  MacroLibrary m_library;  // the working copy, read at each opening
  const MacroManagerTexts& m_texts;
  QFont m_font;
  MessageSink m_messages;

  CListBoxEx* m_nameList = nullptr;
  CListBoxEx* m_eventList = nullptr;
  QLineEdit* m_loopField = nullptr;
  CBitmapBtn* m_recordButton = nullptr;
  bool m_controlsCreated = false;
  bool m_backgroundLoaded = false;

  int m_recordedEvents = -1;  // -1 while not recording
  bool m_quietStop = false;
  bool m_recordDelays = false;
  bool m_loopsTicked = false;
  int m_cursel = 0;
  Area m_hover = Area::kNone;

  // The text a row had when its in-place edit began.
  QString m_nameBeforeEdit;
  QString m_lineBeforeEdit;

  bool m_manualMove = false;
  QPoint m_moveOffset;
};

}  // namespace qm
