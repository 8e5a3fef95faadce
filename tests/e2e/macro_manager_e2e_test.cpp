// The macro manager in the real program, on an X server of its own with the emulated mouse: a
// new macro, "abc" recorded by typing with xdotool (through the program's X11 key capture), a
// delay inserted with the context menu and edited in place, three loops, OK; the macro given to
// a button through the macro choice dialog, Apply; the mouse's macro slot must then hold exactly
// what `quellmark-cli compile record.ini` prints for it. The manager edits a working copy: the
// store is written only at OK, and Cancel after edits leaves every file and the mouse as they
// were. A macro made in the manager, then the main window's Cancel, then Apply still reaches
// the mouse. Screenshots of the window while recording and with an open editor go to
// e2e-artifacts.
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>

#include "base/file_io.h"
#include "ini/private_profile.h"
#include "macro/macro_store.h"
#include "store/profile_store.h"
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
constexpr QPoint kCancelButton{381, 408};
constexpr QPoint kDeleteButton{106, 379};
constexpr int kNameListLeft = 21;
constexpr QPoint kMainCancelButton{888, 619};
constexpr int kEventListLeft = 153;
constexpr int kEventListTop = 82;
constexpr int kEventListBottom = 353;
constexpr QRgb kSelectionFill = 0x481818;

class MacroManagerEndToEnd : public ProgramTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartDesktop(/*tray=*/true)); }

  std::filesystem::path Store() const { return File("record.ini"); }

  static void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }
  // Every profile file and the store, by name, with their bytes.
  std::map<std::string, std::vector<uint8_t>> ProgramFiles() const {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : std::filesystem::directory_iterator(run_->ProgramFolder())) {
      const std::string ext = entry.path().extension().string();
      if (ext == ".bin" || ext == ".ini") {
        files[entry.path().filename().string()] = ReadFileBytes(entry.path()).value_or(std::vector<uint8_t>{});
      }
    }
    return files;
  }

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

  // The row of a list the selection fill covers, from a screenshot of the manager; -1 for none.
  static int SelectedEventRow(const QImage& shot) { return SelectedRow(shot, kEventListLeft); }
  static int SelectedRow(const QImage& shot, int list_left) {
    const int x = list_left + 100;  // right of every line's text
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
  bool ManagerShowsSelectedRow(int row, int list_left = kEventListLeft) const {
    return WaitFor([&] {
      const QImage shot = run_->Grab(manager_);
      return !shot.isNull() && SelectedRow(shot, list_left) == row;
    }, 15s);
  }
  bool NameListShowsSelectedRow(int row) const { return ManagerShowsSelectedRow(row, kNameListLeft); }

  // Starts the program and opens the manager from the main window.
  void StartAndOpenManager(const char* log) {
    ASSERT_TRUE(run_->Start(Artifact(log)));
    const int main_width = Skin("main.png").width();
    ASSERT_TRUE(WaitFor([&] { return (window_ = WindowNamed("Quellmark", main_width)) != 0; }, 20s))
        << "the main window did not appear";
    main_at_ = run_->WindowPosition(window_);
    OpenManager();
  }
  void OpenManager() {
    run_->Click(main_at_, kMacroEntry);
    ASSERT_TRUE(WaitFor([&] { return (manager_ = WindowNamed("Macro Manager", ManagerWidth())) != 0; }, 15s))
        << "the macro manager did not open";
    at_ = run_->WindowPosition(manager_);
  }
  int ManagerWidth() const { return Skin("MacroManagement/MacroManagement.png").width(); }
  bool ManagerClosed() const {
    return WaitFor([&] { return WindowNamed("Macro Manager", ManagerWidth()) == 0; }, 10s);
  }
  // Records `keys` into the selected macro by typing them.
  void Record(const QString& keys, int last_row) {
    const std::string display = x_.Display().toStdString();
    run_->Click(at_, kRecordButton);
    ASSERT_TRUE(WaitFor([&] { return KeyboardHeldByAnotherClient(display); }, 15s))
        << "recording did not take the keyboard";
    run_->MoveTo(at_, {kEventListLeft + 40, kEventListBottom - 10});
    run_->Xdo({"type", "--delay", "60", keys});
    ASSERT_TRUE(ManagerShowsSelectedRow(last_row)) << "the recorded lines did not arrive";
  }
  void StopRecording() {
    const std::string display = x_.Display().toStdString();
    run_->Click(at_, kRecordButton);
    ASSERT_TRUE(WaitFor([&] { return !KeyboardHeldByAnotherClient(display); }, 15s))
        << "the keyboard was not let go";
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
  QPoint main_at_;  // the main window's and the manager's top-left corners
  QPoint at_;
};

TEST_F(MacroManagerEndToEnd, RecordEditApplyAndTheMouseHoldsTheCompiledSlot) {
  ASSERT_NO_FATAL_FAILURE(StartAndOpenManager("quellmark-macro.log"));
  const QPoint main_at = main_at_;
  const QPoint at = at_;
  const int manager_width = ManagerWidth();

  // The manager opens empty; New makes Macro_1, shown selected.
  run_->Click(at, kNewButton);
  ASSERT_TRUE(NameListShowsSelectedRow(0)) << "New made no macro";

  // Record "abc": the keys go to the capture, not to any window.
  const std::string display = x_.Display().toStdString();
  EXPECT_FALSE(KeyboardHeldByAnotherClient(display));
  ASSERT_NO_FATAL_FAILURE(Record(QStringLiteral("abc"), 5));
  Save("macro-manager-recording.png", manager_);
  ASSERT_NO_FATAL_FAILURE(StopRecording());
  // Edits stay in the window until OK.
  EXPECT_FALSE(std::filesystem::exists(Store()));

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
  // The delay goes before the selected line, which stays selected one row down.
  ASSERT_TRUE(ManagerShowsSelectedRow(2)) << "no delay was inserted";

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
  ASSERT_TRUE(WaitFor([&] { return !editor_open(); }, 10s)) << "the delay editor did not close";

  // Three loops.
  run_->Click(at, kLoopBox);
  run_->Click(at, kLoopField);
  run_->Xdo({"key", "ctrl+a"});
  run_->Xdo({"type", "3"});
  Save("macro-manager-done.png", manager_);
  EXPECT_FALSE(std::filesystem::exists(Store()));

  // OK stores every edit at once, then the macro goes to "Button 5" through the macro choice
  // dialog.
  run_->Click(at, kOkButton);
  ASSERT_TRUE(WaitFor([&] { return WindowNamed("Macro Manager", manager_width) == 0; }, 10s))
      << "OK did not close the manager";
  EXPECT_EQ(StoredLines(), (std::vector<std::string>{"A   Dn", "150 ms", "A   Up", "B   Dn", "B   Up",
                                                     "C   Dn", "C   Up"}));
  EXPECT_EQ(GetPrivateProfileString("Macro_1", "MacroLoopTimes", "", Store()), "3");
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

// New, record "ab", OK in the manager; then the main window's Cancel; then Apply: the mouse's
// first macro slot holds what the store compiles to.
TEST_F(MacroManagerEndToEnd, AMacroMadeBeforeTheMainWindowsCancelReachesTheMouseAtApply) {
  ASSERT_NO_FATAL_FAILURE(StartAndOpenManager("quellmark-macro-cancel.log"));
  run_->Click(at_, kNewButton);
  ASSERT_TRUE(NameListShowsSelectedRow(0)) << "New made no macro";
  ASSERT_NO_FATAL_FAILURE(Record(QStringLiteral("ab"), 3));
  ASSERT_NO_FATAL_FAILURE(StopRecording());
  run_->Click(at_, kOkButton);
  ASSERT_TRUE(ManagerClosed()) << "OK did not close the manager";
  ASSERT_EQ(StoredLines().size(), 4u);

  // Cancel hides the window into the tray; a second start brings it back.
  run_->Click(main_at_, kMainCancelButton);
  ASSERT_TRUE(WaitFor([&] { return run_->VisibleWindow(Skin("main.png").width()) == 0; }, 15s))
      << "Cancel did not hide the window";
  EXPECT_EQ(run_->RunSecondInstance(20s), 0);
  ASSERT_TRUE(WaitFor([&] { return (window_ = run_->VisibleWindow(Skin("main.png").width())) != 0; }, 20s))
      << "the second start did not bring the window back";
  main_at_ = run_->WindowPosition(window_);
  Save("macro-after-cancel-unapplied.png", window_);

  run_->Click(main_at_, kApplyButton);
  run_->MoveTo(main_at_, kAway);
  const std::optional<SlotBytes> compiled = CompiledSlot(CompileWithCli(), 1);
  ASSERT_TRUE(compiled) << "quellmark-cli compile printed no slot1";
  EXPECT_NE((*compiled)[2], 0);  // the recorded events, not an empty slot
  ASSERT_TRUE(WaitFor([&] {
    const auto slot = MouseMacroSlot(run_->EmulatorState(), 1);
    return slot && *slot == *compiled;
  }, 30s)) << "after Apply the mouse does not hold the macro the store compiles to";
  EXPECT_EQ(run_->Stop(15s), 0);
}

// Edits in the manager, then Cancel: the store, every profile file and the mouse stay as they
// were, byte for byte.
TEST_F(MacroManagerEndToEnd, CancelAfterEditsLeavesEveryFileAndTheMouseAsTheyWere) {
  WriteText(Store(),
            "[MacroName]\nMacroCount=2\n0=Jump\n1=Duck\n"
            "[Jump]\nDelayTimeSelStatus=0\nMacroLoopTimes=1\nItemCount=2\nItem0=A   Dn\nItem1=A   Up\n"
            "[Duck]\nDelayTimeSelStatus=0\nMacroLoopTimes=1\nItemCount=2\nItem0=B   Dn\nItem1=B   Up\n");
  // Button 5 plays the first macro, so deleting it would renumber the stored profile.
  auto profile = ReadSettingsFile(File("config0.bin"));
  ASSERT_TRUE(profile);
  profile->ButtonType[kMacroRow] = kFnMacro;
  profile->ButtonMacroIndex[kMacroRow] = 0;
  WriteSettingsFile(File("config0.bin"), *profile);
  ASSERT_NO_FATAL_FAILURE(StartAndOpenManager("quellmark-macro-manager-cancel.log"));
  const auto files = ProgramFiles();
  const auto mouse = ReadFileBytes(run_->EmulatorState());

  // Delete the first macro, make a new one and record into it, then Cancel.
  ASSERT_TRUE(NameListShowsSelectedRow(0));
  run_->Click(at_, kDeleteButton);
  run_->Click(at_, kNewButton);
  ASSERT_TRUE(NameListShowsSelectedRow(1)) << "New made no macro";
  ASSERT_NO_FATAL_FAILURE(Record(QStringLiteral("x"), 1));
  ASSERT_NO_FATAL_FAILURE(StopRecording());
  Save("macro-manager-before-cancel.png", manager_);
  run_->Click(at_, kCancelButton);
  ASSERT_TRUE(ManagerClosed()) << "Cancel did not close the manager";

  EXPECT_EQ(ProgramFiles(), files);
  EXPECT_EQ(ReadFileBytes(run_->EmulatorState()), mouse);
  // Opened again, it shows the store as it is.
  ASSERT_NO_FATAL_FAILURE(OpenManager());
  ASSERT_TRUE(NameListShowsSelectedRow(0));
  Save("macro-manager-reopened.png", manager_);
  run_->Click(at_, kCancelButton);
  ASSERT_TRUE(ManagerClosed());
  EXPECT_EQ(run_->Stop(15s), 0);
}

}  // namespace
}  // namespace qm::e2e
