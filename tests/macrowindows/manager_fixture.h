#pragma once
// The macro manager over an editing session on the emulated mouse, in a temporary program folder
// holding the built store files and skins, with a key capture the test types into and message
// boxes collected instead of shown.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "device/hid_link.h"
#include "emulator/mouse_emulator.h"
#include "macrowindows/macro_manager_window.h"
#include "platform/key_capture.h"
#include "session/editing_session.h"
#include "skin/bitmap_button.h"
#include "skin/lb_editor_wnd.h"
#include "skin/list_box_ex.h"
#include "tests/support/recording_pointer_settings.h"
#include "tests/session/scripted_profile_window.h"
#include "tests/support/temp_folder.h"

namespace qm::test {

// Keys typed by the test, delivered as the X11 capture would.
class ScriptedKeyCapture final : public KeyCapture {
 public:
  int Install(KeyCaptureHandler handler) override;
  void Uninstall() override { handler_ = nullptr; }
  bool Installed() const override { return handler_ != nullptr; }
  // A press and a release of the key.
  void Type(uint32_t virtual_key);

 private:
  KeyCaptureHandler handler_;
};

struct Message {
  std::string caption;
  std::string text;
};

class ManagerFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The window, opened (non-blocking) on the store as it is; `capture` may be nullptr.
  MacroManagerWindow& Open(KeyCapture* capture);
  MacroManagerWindow& Open() { return Open(&capture_); }
  // Writes record.ini.
  void WriteStore(const std::string& text) const;
  std::filesystem::path Store() const { return folder_ / "record.ini"; }

  // Presses a painted button or box.
  void Click(MacroManagerWindow::Area area);
  void ClickRecord();
  // Lets posted events (key events, edit ends) and deferred deletions through.
  static void Settle();

  std::vector<std::string> Names() const;
  std::vector<std::string> Lines() const;
  // Opens the in-place editor of a row by double clicks, as the user does.
  CLBEditorWnd* DoubleClickRow(CListBoxEx* list, int row);
  CLBEditorWnd* OpenEditor() const;

  TempFolder folder_;
  std::filesystem::path saved_folder_;
  MouseEmulator mouse_;
  HidLink link_{mouse_.Platform(), mouse_.Clock()};
  RecordingPointerSettings pointer_;
  ScriptedProfileWindow profile_window_;
  std::unique_ptr<EditingSession> session_;
  ScriptedKeyCapture capture_;
  std::unique_ptr<MacroManagerWindow> dialog_;
  std::vector<Message> messages_;
};

}  // namespace qm::test
