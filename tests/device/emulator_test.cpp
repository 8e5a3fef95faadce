// The emulated mouse's own behaviour: checksums, memory kept in a state file, unplugged handles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/file_io.h"
#include "device/device_command.h"
#include "device/discovery.h"
#include "device/hid_link.h"
#include "device/mouse_commands.h"
#include "emulator/mouse_emulator.h"
#include "tests/support/temp_folder.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

using test::TempFolder;

TEST(Emulator, CommandsWithABadChecksumAreCountedAndIgnored) {
  MouseEmulator emulator;
  HidLink link(emulator.Platform(), emulator.Clock());
  ASSERT_EQ(DiscoverDevice(link), 1);
  // Bypass the sealing: a raw feature report with a wrong last byte.
  const uint8_t report[9] = {0x00, 0x02, 0x04, 0, 0, 0, 0, 0, 0x00};
  EXPECT_TRUE(link.CommandHandle->SetFeature(report));
  EXPECT_EQ(emulator.Firmware().BadChecksums(), 1);
  EXPECT_EQ(emulator.Firmware().State().active_slot, 0);

  EXPECT_TRUE(SetActiveSlot(link, 4));
  EXPECT_EQ(emulator.Firmware().State().active_slot, 4);
  EXPECT_EQ(emulator.Firmware().BadChecksums(), 1);
}

TEST(Emulator, MemoryLivesInTheStateFile) {
  TempFolder folder;
  const fs::path file = folder / "mouse.state";
  std::array<uint8_t, 128> macro{};
  macro.fill(0x42);
  {
    MouseEmulator emulator;
    ASSERT_TRUE(emulator.UseStateFile(file));  // missing: factory memory, created on first write
    EXPECT_FALSE(FileExists(file));
    HidLink link(emulator.Platform(), emulator.Clock());
    ASSERT_EQ(DiscoverDevice(link), 1);
    EXPECT_TRUE(SetReportRate(link, 2, 8));
    EXPECT_TRUE(WriteMacro(link, 12, macro));
  }
  MouseEmulator reloaded;
  ASSERT_TRUE(reloaded.UseStateFile(file));
  const FirmwareState state = reloaded.Firmware().State();
  EXPECT_EQ(state.slot_memory[2].report_rate, 8);
  EXPECT_EQ(state.macros[11], macro);
  EXPECT_EQ(state.slot_memory[0].config, FactoryFirmwareState().slot_memory[0].config);
}

// The file is rewritten (new modification time) only by commands that change the memory; its time
// is set far back so that a rewrite always shows, whatever the clock's grain.
TEST(Emulator, CommandsThatChangeNothingLeaveTheStateFileAlone) {
  TempFolder folder;
  const fs::path file = folder / "mouse.state";
  const auto long_ago = fs::file_time_type(std::chrono::hours(24 * 365 * 30));
  {
    MouseEmulator first;
    ASSERT_TRUE(first.UseStateFile(file));
    HidLink link(first.Platform(), first.Clock());
    ASSERT_EQ(DiscoverDevice(link), 1);
    ASSERT_TRUE(SetActiveSlot(link, 3));
    ASSERT_TRUE(FileExists(file));
  }
  MouseEmulator emulator;  // a new start: what the file holds is learnt from the file
  ASSERT_TRUE(emulator.UseStateFile(file));
  HidLink link(emulator.Platform(), emulator.Clock());
  ASSERT_EQ(DiscoverDevice(link), 1);
  const struct {
    uint8_t slot;
    bool rewrites;
  } steps[] = {{3, false}, {3, false}, {1, true}, {1, false}};
  for (const auto& step : steps) {
    SCOPED_TRACE(int(step.slot));
    fs::last_write_time(file, long_ago);
    ASSERT_TRUE(SetActiveSlot(link, step.slot));
    EXPECT_EQ(fs::last_write_time(file) != long_ago, step.rewrites);
  }
  MouseEmulator reloaded;
  ASSERT_TRUE(reloaded.UseStateFile(file));
  EXPECT_EQ(reloaded.Firmware().State().active_slot, 1);
}

TEST(Emulator, AMalformedStateFileIsRefusedAndLeftAlone) {
  TempFolder folder;
  const std::string good = FormatFirmwareState(FactoryFirmwareState());
  const std::string cases[] = {
      "",
      "not a state\n",
      "quellmark-emulator-state 2\n",
      "quellmark-emulator-state 1\nactive_slot 6\n",
      "quellmark-emulator-state 1\nslot 0 report_rate 3\n",
      "quellmark-emulator-state 1\nslot 0 config 00ff\n",
      "quellmark-emulator-state 1\nmacro 13 " + std::string(256, '0') + "\n",
      "quellmark-emulator-state 1\nslot 0 buttons " + std::string(255, '0') + "g\n",
      good + "unknown_key 1\n",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 40));
    const fs::path file = folder / "bad.state";
    std::ofstream(file, std::ios::binary) << text;
    MouseEmulator emulator;
    FirmwareState before = emulator.Firmware().State();
    before.active_slot = 5;
    emulator.Firmware().SetState(before);
    EXPECT_FALSE(emulator.UseStateFile(file));
    EXPECT_EQ(emulator.Firmware().State(), before);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);  // not overwritten
  }
  FirmwareState parsed;
  EXPECT_TRUE(ParseFirmwareState(good, &parsed));
  EXPECT_EQ(parsed, FactoryFirmwareState());
}

TEST(Emulator, HandlesFromBeforeAnUnplugStayDead) {
  MouseEmulator emulator;
  HidLink link(emulator.Platform(), emulator.Clock());
  ASSERT_EQ(DiscoverDevice(link), 1);
  emulator.Firmware().Unplug();
  emulator.Firmware().Plug();
  DeviceCommand command = DeviceCommand::Make(kGetActiveSlot);
  EXPECT_FALSE(SendCommand(link, command));
  std::array<uint8_t, 65> report{};
  EXPECT_EQ(link.InputHandle()->ReadInput(report, std::chrono::milliseconds(10)).status,
            HidReadResult::Status::kFailed);
  ASSERT_EQ(DiscoverDevice(link), 1);
  EXPECT_TRUE(SendCommand(link, command));
}

// The program runs the emulator on real time: answers wait on a condition variable, and a block
// that never comes ends the read after its time-out instead of hanging.
TEST(Emulator, RealTimeAnswersArriveLateOrNever) {
  MouseEmulator emulator(MouseEmulator::Time::kReal);
  HidLink link(emulator.Platform(), emulator.Clock());
  ASSERT_EQ(DiscoverDevice(link), 1);
  std::array<uint8_t, 128> page{};
  uint8_t announced = 0;

  emulator.Firmware().SetFaults({.answer_delay = std::chrono::milliseconds(20)});
  EXPECT_TRUE(ReadConfigPage(link, 0, page, &announced));
  EXPECT_EQ(page, emulator.Firmware().State().slot_memory[0].config);

  emulator.Firmware().SetFaults({.blocks_sent = 1});
  EXPECT_FALSE(ReadConfigPage(link, 0, page, &announced));
}

}  // namespace
}  // namespace qm
