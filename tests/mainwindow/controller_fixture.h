#pragma once
// The controller on the emulated mouse (virtual time), with pacing that a test can stop in the
// middle of an upload and a recording double for the desktop's pointer settings.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "app/main_window_controller.h"
#include "emulator/mouse_emulator.h"
#include "platform/pointer_settings.h"
#include "session/profile_window.h"
#include "tests/support/recording_pointer_settings.h"
#include "tests/mainwindow/program_fixture.h"

namespace qm::test {

// Drives the popup menu that is about to open: picks the item with `text` (no such item:
// dismisses the menu).
void PickFromNextMenu(const QString& text);

// Answers the questions (message boxes run modally) that open while it lives, in order, each with
// the button its answer picks, and keeps their texts. A question beyond the answers is dismissed
// with its escape button and fails the test, so an unexpected question cannot hang it. Boxes that
// only inform (opened without waiting for them) are left alone.
class MessageBoxAnswers {
 public:
  using Answer = std::function<QAbstractButton*(QMessageBox& box)>;
  static Answer Press(QMessageBox::StandardButton button);
  // The question about unapplied edits, answered by the role of the choice's button.
  static Answer Choose(UnappliedChoice choice);

  explicit MessageBoxAnswers(std::vector<Answer> answers = {});
  ~MessageBoxAnswers();
  MessageBoxAnswers(const MessageBoxAnswers&) = delete;
  MessageBoxAnswers& operator=(const MessageBoxAnswers&) = delete;

  // The text of every question seen, answered or not.
  const QStringList& Texts() const { return texts_; }
  // The buttons of every question seen, by their text.
  const std::vector<QStringList>& Buttons() const { return buttons_; }

 private:
  void Poll();

  std::vector<Answer> answers_;
  size_t next_ = 0;
  QStringList texts_;
  std::vector<QStringList> buttons_;
  QPointer<QMessageBox> last_;
  QTimer timer_;
};

// Passes pauses on; while closed, the next pause waits until the latch opens again.
class LatchSleeper final : public Sleeper {
 public:
  explicit LatchSleeper(Sleeper& inner) : inner_(inner) {}
  void Sleep(std::chrono::milliseconds duration) override;
  void Close();
  void Open();
  // Waits (for real, up to `timeout`) until a pause is held at the latch.
  bool WaitUntilHeld(std::chrono::milliseconds timeout);

 private:
  Sleeper& inner_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool closed_ = false;
  int held_ = 0;
};

class ControllerFixture {
 public:
  ControllerFixture();
  ~ControllerFixture();

  // Builds and initialises the controller; shows the window as the program does.
  MainWindowController& Start(WindowPlugins plugins = {});
  // Whether the desktop is said to have a tray (true unless a test says otherwise).
  void SetTrayAvailable(bool available) { tray_available_ = available; }
  MainWindowController& Controller() { return *controller_; }
  MouseEmulator& Emulator() { return emulator_; }
  LatchSleeper& Pacing() { return pacing_; }
  test::RecordingPointerSettings& Pointer() { return pointer_; }
  ProgramFixture& Folder() { return folder_; }

  // Clicks Apply and waits for the upload's end; the result.
  bool ApplyAndWait();

 private:
  ProgramFixture folder_;
  MouseEmulator emulator_{MouseEmulator::Time::kVirtual};
  LatchSleeper pacing_{emulator_.Clock()};
  test::RecordingPointerSettings pointer_;
  static inline bool tray_available_ = true;
  std::unique_ptr<MainWindowController> controller_;
};

}  // namespace qm::test
