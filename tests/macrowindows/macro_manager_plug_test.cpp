// The program's macro manager plug behind the main window's macro entry: one window for the
// program's run, whose OK commits the store and compiles it into the live record's slots and
// whose Cancel leaves both alone.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "app/macro_manager_plug.h"
#include "macro/macro_compiler.h"
#include "macrowindows/macro_manager_window.h"
#include "mainwindow/main_window.h"
#include "skin/bitmap_button.h"
#include "tests/macro/macro_test_files.h"
#include "tests/mainwindow/controller_fixture.h"

namespace qm {
namespace {

using Area = MacroManagerWindow::Area;
using Control = MainWindow::Control;

class MacroManagerPlugTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.Folder().WriteSkin("MacroManagement/MacroManagement.png", 490, 440, 0xFF303030);
    WriteStore({{"Macro_1", "3", {"A   Dn", "120 ms", "A   Up"}}});
    WindowPlugins plugins;
    plugins.run_macro_manager = MacroManagerPlug();
    fx_.Start(std::move(plugins));
  }

  void WriteStore(const std::vector<test::StoreMacro>& macros) {
    test::WriteText(fx_.Folder().File("record.ini"), test::StoreText(macros));
  }

  // Opens the manager from the main window and presses `area` in it once it is up; the window
  // that was shown.
  MacroManagerWindow* RunAndPress(Area area) {
    MacroManagerWindow* shown = nullptr;
    QTimer presser;
    QObject::connect(&presser, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<MacroManagerWindow*>(QApplication::activeModalWidget());
      if (!dialog || !dialog->isVisible()) return;
      presser.stop();
      shown = dialog;
      QTest::mouseClick(dialog, Qt::LeftButton, {}, MacroManagerWindow::AreaRect(area).center());
    });
    presser.start(5);
    QTest::mouseClick(fx_.Controller().Window().ControlButton(Control::kMacroHeader),
                      Qt::LeftButton);
    return shown;
  }

  const ProfileSettings& Live() { return fx_.Controller().Editing().Record(); }
  // Whether the live record's slots are what the store compiles to.
  bool LiveSlotsHoldTheStore() {
    ProfileSettings compiled{};
    CompileMacrosIntoClearedSlots(fx_.Folder().File("record.ini"),
                                  MacroSlotBytes(&compiled.MacroSlots[0][0], kMacroAllSlotsSize));
    return std::memcmp(Live().MacroSlots, compiled.MacroSlots, sizeof compiled.MacroSlots) == 0;
  }

  test::ControllerFixture fx_;
};

TEST_F(MacroManagerPlugTest, OkCompilesTheStoreIntoTheRecordAndCancelLeavesIt) {
  MacroManagerWindow* first = RunAndPress(Area::kOk);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Live().MacroSlots[0][1], 3);
  EXPECT_TRUE(LiveSlotsHoldTheStore());

  // Cancel: the record keeps its slots though the store has changed since.
  const ProfileSettings before = Live();
  auto slots_kept = [&] {
    return std::memcmp(Live().MacroSlots, before.MacroSlots, sizeof before.MacroSlots) == 0;
  };
  WriteStore({{"Macro_1", "7", {"B   Dn"}}});
  MacroManagerWindow* second = RunAndPress(Area::kCancel);
  EXPECT_EQ(second, first) << "one window for the program's run";
  EXPECT_TRUE(slots_kept());

  // The close button is a Cancel as well; OK takes the new store.
  EXPECT_EQ(RunAndPress(Area::kClose), first);
  EXPECT_TRUE(slots_kept());
  RunAndPress(Area::kOk);
  EXPECT_EQ(Live().MacroSlots[0][1], 7);
  EXPECT_TRUE(LiveSlotsHoldTheStore());
}

}  // namespace
}  // namespace qm
