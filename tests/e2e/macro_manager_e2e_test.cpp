// The macro manager in the real program, on an X server of its own with the emulated mouse: a
// new macro, "abc" recorded by typing with xdotool (through the program's X11 key capture), a
// delay inserted with the context menu and edited in place, three loops, OK; the macro given to
// a button through the macro choice dialog, Apply; the mouse's macro slot must then hold exactly
// what `quellmark-cli compile record.ini` prints for it. Screenshots of the window while
// recording and with an open editor go to e2e-artifacts.
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

#include "ini/private_profile.h"
#include "macro/macro_store.h"
#include "tests/e2e/keyboard_probe.h"
#include "tests/e2e/macro_slots.h"
#include "tests/e2e/mouse_memory.h"
#include "tests/e2e/program_test.h"

namespace qm::e2e {
namespace {

using namespace std::chrono_literals;

// Main window.
constexpr QPoint kMacroEntry{141, 151};
constexpr QPoint kAssignHeader{100, 117};
constexpr QPoint kApplyButton{951, 619};
constexpr QPoint kAway{600, 470};
// "Button 5" (row 6): position 4 of the top list, its label and assignment menu.
constexpr int kMacroRow = 6;
constexpr QPoint kRowLabel{185, 162 + 20 * 4};
constexpr QPoint kRowLabelCorner{120, 154 + 20 * 4};
constexpr QPoint kRowMenu{250 + 5, 154 + 20 * 4};
constexpr QPoint kMenuMacroEntry{40, 3 + 20 * 13 + 10};
// The macro choice dialog.
constexpr QSize kChoiceDialog{398, 290};
constexpr QPoint kChoiceNameField{90, 136};
constexpr QPoint kChoiceFirstMacro{80, 146 + 1 + 8};
constexpr QPoint kChoiceOk{279, 262};
// Macro manager window.
constexpr QPoint kNewButton{46, 379};
constexpr QPoint kRecordButton{339, 99};
constexpr QPoint kLoopBox{303, 321};
constexpr QPoint kLoopField{338, 339};
constexpr QPoint kOkButton{325, 408};
constexpr int kEventListLeft = 153;
constexpr int kEventListTop = 82;
constexpr int kEventListBottom = 353;
constexpr QRgb kSelectionFill = 0x481818;

class MacroManagerEndToEnd : public ProgramTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartDesktop(/*tray=*/true)); }

  std::filesystem::path Store() const { return File("record.ini"); }

  // The shown window titled `title` that is `width` pixels wide, or 0.
  unsigned long WindowNamed(const QString& title, int width) const {
    const QStringList ids = run_->Xdo({"search", "--onlyvisible", "--name", "^" + title + "$"})
                                .split('\n', Qt::SkipEmptyParts);
    for (const QString& id : ids) {
      const QString shape = run_->Xdo({"getwindowgeometry", "--shell", id});
      if (shape.contains(QStringLiteral("WIDTH=%1\n").arg(width))) return id.toULong();
    }
    return 0;
  }
  QStringList VisibleWindows() const {
    return run_->Xdo({"search", "--onlyvisible", "."}).split('\n', Qt::SkipEmptyParts);
  }

  // The event list row the selection fill covers, from a screenshot of the manager; -1 for none.
  static int SelectedEventRow(const QImage& shot) {
    const int x = kEventListLeft + 100;  // right of every line's text
    int top = -1;
    int bottom = -1;
    for (int y = kEventListTop; y < kEventListBottom; ++y) {
      if ((shot.pixel(x, y) & 0xFFFFFF) != kSelectionFill) continue;
      if (top < 0) top = y;
      bottom = y;
    }
    if (top < 0) return -1;
    return (top - kEventListTop) / (bottom - top + 1);
  }
  bool ManagerShowsSelectedRow(int row) const {
    return WaitFor([&] {
      const QImage shot = run_->Grab(manager_);
      return !shot.isNull() && SelectedEventRow(shot) == row;
    }, 15s);
  }

  // The middle of event list row `row`, given the row height.
  static QPoint EventRow(int row, int height) {
    return {kEventListLeft + 40, kEventListTop + row * height + height / 2};
  }

  std::vector<std::string> StoredLines() const {
    return ReadMacroSection(Store(), "Macro_1").lines;
  }

  std::string CompileWithCli() const {
    QProcess cli;
    cli.start(QString::fromStdString((built_ / "quellmark-cli").string()),
              {QStringLiteral("compile"), QString::fromStdString(Store().string())});
    if (!cli.waitForFinished(15000)) return {};
    return cli.readAllStandardOutput().toStdString();
  }

  unsigned long manager_ = 0;
};

TEST_F(MacroManagerEndToEnd, RecordEditApplyAndTheMouseHoldsTheCompiledSlot) {
  ASSERT_TRUE(run_->Start(Artifact("quellmark-macro.log")));
  const int main_width = Skin("main.png").width();
  ASSERT_TRUE(WaitFor([&] { return (window_ = WindowNamed("Quellmark", main_width)) != 0; }, 20s))
      << "the main window did not appear";
  const QPoint main_at = run_->WindowPosition(window_);

  // The manager opens empty; New makes Macro_1.
  run_->Click(main_at, kMacroEntry);
  const int manager_width = Skin("MacroManagement/MacroManagement.png").width();
  ASSERT_TRUE(WaitFor([&] { return (manager_ = WindowNamed("Macro Manager", manager_width)) != 0; }, 15s))
      << "the macro manager did not open";
  const QPoint at = run_->WindowPosition(manager_);
  run_->Click(at, kNewButton);
  // The new macro's loop count is its first trace in the store.
  ASSERT_TRUE(WaitFor([&] { return GetPrivateProfileString("Macro_1", "MacroLoopTimes", "", Store()) == "1"; }, 10s))
      << "New made no macro";

  // Record "abc": the keys go to the capture, not to any window.
  const std::string display = x_.Display().toStdString();
  EXPECT_FALSE(KeyboardHeldByAnotherClient(display));
  run_->Click(at, kRecordButton);
  ASSERT_TRUE(WaitFor([&] { return KeyboardHeldByAnotherClient(display); }, 15s))
      << "recording did not take the keyboard";
  run_->MoveTo(at, {kEventListLeft + 40, kEventListBottom - 10});
  run_->Xdo({"type", "--delay", "60", "abc"});
  ASSERT_TRUE(ManagerShowsSelectedRow(5)) << "the six lines of a, b and c did not arrive";
  Save("macro-manager-recording.png", manager_);
  run_->Click(at, kRecordButton);
  ASSERT_TRUE(WaitFor([&] { return StoredLines().size() == 6; }, 10s)) << "the recording was not saved";
  EXPECT_TRUE(WaitFor([&] { return !KeyboardHeldByAnotherClient(display); }, 15s))
      << "the keyboard was not let go";
  EXPECT_EQ(StoredLines(), (std::vector<std::string>{"A   Dn", "A   Up", "B   Dn", "B   Up",
                                                     "C   Dn", "C   Up"}));

  // The row height, from the selection of the last line.
  const QImage shot = run_->Grab(manager_);
  int top = -1;
  int bottom = -1;
  for (int y = kEventListTop; y < kEventListBottom; ++y) {
    if ((shot.pixel(kEventListLeft + 100, y) & 0xFFFFFF) != kSelectionFill) continue;
    if (top < 0) top = y;
    bottom = y;
  }
  ASSERT_GT(bottom, top);
  const int row_height = bottom - top + 1;

  // A delay between the press and the release of A, through the context menu.
  run_->Click(at, EventRow(1, row_height));
  ASSERT_TRUE(ManagerShowsSelectedRow(1));
  const QStringList before = VisibleWindows();
  const QPoint up_line = at + EventRow(1, row_height);
  run_->Xdo({"mousemove", QString::number(up_line.x()), QString::number(up_line.y()), "click", "3"});
  unsigned long menu = 0;
  ASSERT_TRUE(WaitFor([&] {
    for (const QString& id : VisibleWindows()) {
      if (!before.contains(id) && id.toULong() != manager_) menu = id.toULong();
    }
    return menu != 0;
  }, 10s)) << "the context menu did not open";
  // "Inset Delay", the fifth item: 3-pixel border, items 20 pixels high.
  run_->Click(run_->WindowPosition(menu), {60, 3 + 4 * 20 + 10});
  ASSERT_TRUE(WaitFor([&] { return StoredLines().size() == 7; }, 10s)) << "no delay was inserted";
  EXPECT_EQ(StoredLines().at(1), "50 ms");

  // The first double click on the delay marks it, the second opens the editor.
  const QPoint delay_line = at + EventRow(1, row_height);
  const QStringList double_click = {"mousemove", QString::number(delay_line.x()),
                                    QString::number(delay_line.y()), "click", "--repeat", "2",
                                    "--delay", "80", "1"};
  const auto editor_open = [&] {
    // The editor is white where the row was grey.
    const QImage s = run_->Grab(manager_);
    return !s.isNull() && (s.pixel(kEventListLeft + 100, kEventListTop + row_height + row_height / 2) & 0xFFFFFF) == 0xFFFFFF;
  };
  // A busy machine may stretch a double click into two single ones, which do nothing here:
  // double-click until the editor is up.
  bool opened = false;
  for (int attempt = 0; attempt < 8 && !opened; ++attempt) {
    run_->Xdo(double_click);
    opened = WaitFor(editor_open, 2s);
  }
  ASSERT_TRUE(opened) << "the delay editor did not open";
  run_->Xdo({"type", "--delay", "60", "150"});
  Save("macro-manager-editor.png", manager_);
  run_->Xdo({"key", "Return"});
  ASSERT_TRUE(WaitFor([&] { return StoredLines().size() == 7 && StoredLines()[1] == "150 ms"; }, 10s))
      << "the edited delay was not saved";

  // Three loops.
  run_->Click(at, kLoopBox);
  run_->Click(at, kLoopField);
  run_->Xdo({"key", "ctrl+a"});
  run_->Xdo({"type", "3"});
  ASSERT_TRUE(WaitFor([&] { return GetPrivateProfileString("Macro_1", "MacroLoopTimes", "", Store()) == "3"; }, 10s))
      << "the loop count was not stored";
  Save("macro-manager-done.png", manager_);

  // OK, then the macro goes to "Button 5" through the macro choice dialog.
  run_->Click(at, kOkButton);
  ASSERT_TRUE(WaitFor([&] { return WindowNamed("Macro Manager", manager_width) == 0; }, 10s))
      << "OK did not close the manager";
  run_->Click(main_at, kAssignHeader);
  const QImage label = Skin("ButtonAssignment/DropdownBox-normal.png").convertToFormat(QImage::Format_RGB32);
  ASSERT_TRUE(WaitFor([&] {
    const QImage s = run_->Grab(window_);
    return !s.isNull() && (s.pixel(kRowLabelCorner + QPoint(1, 1)) & 0xFFFFFF) == (label.pixel(1, 1) & 0xFFFFFF);
  }, 15s)) << "the button rows did not appear";
  run_->Click(main_at, kRowLabel);
  run_->Click(main_at, kRowMenu + kMenuMacroEntry);
  unsigned long choice = 0;
  ASSERT_TRUE(WaitFor([&] { return (choice = WindowSized(kChoiceDialog)) != 0; }, 15s))
      << "the macro choice dialog did not open";
  const QPoint choice_at = run_->WindowPosition(choice);
  run_->Click(choice_at, kChoiceNameField);
  ASSERT_TRUE(WaitFor([&] {
    const QImage s = run_->Grab(choice);
    return !s.isNull() && (s.pixel(kChoiceFirstMacro + QPoint(40, 0)) & 0xFFFFFF) == 0x282828;
  }, 15s)) << "the macro list did not drop down";
  run_->Click(choice_at, kChoiceFirstMacro);
  run_->Click(choice_at, kChoiceOk);
  ASSERT_TRUE(WaitFor([&] { return WindowSized(kChoiceDialog) == 0; }, 15s));

  // Apply: the mouse gets the compiled slot and the button that plays it.
  run_->Click(main_at, kApplyButton);
  run_->MoveTo(main_at, kAway);

  const std::optional<SlotBytes> compiled = CompiledSlot(CompileWithCli(), 1);
  ASSERT_TRUE(compiled) << "quellmark-cli compile printed no slot1";
  EXPECT_EQ((*compiled)[0], 0x00);
  EXPECT_EQ((*compiled)[1], 0x03);
  std::string why;
  ASSERT_TRUE(WaitFor([&] {
    const auto stored = ReadSettingsFile(run_->ProgramFolder() / "config0.bin");
    const auto slot = MouseMacroSlot(run_->EmulatorState(), 1);
    return stored && slot && *slot == *compiled && MouseHolds(run_->EmulatorState(), *stored, &why);
  }, 30s)) << "after Apply the mouse does not hold the compiled macro " << why;
  const auto stored = ReadSettingsFile(run_->ProgramFolder() / "config0.bin");
  EXPECT_EQ(stored->ButtonType[kMacroRow], kFnMacro);
  EXPECT_EQ(stored->ButtonMacroIndex[kMacroRow], 0);
  EXPECT_EQ(GetPrivateProfileString("Setting-EN", "Item7", "", run_->ProgramFolder() / "str0.ini"),
            "Macro:Macro_1");

  EXPECT_EQ(run_->Stop(15s), 0);
}

}  // namespace
}  // namespace qm::e2e
