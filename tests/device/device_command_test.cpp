// Command frames, block transfers and pacing, checked on the emulated mouse's transfer log.
#include <gtest/gtest.h>

#include <numeric>

#include "base/trace.h"
#include "device/device_command.h"
#include "device/discovery.h"
#include "device/hid_link.h"
#include "device/mouse_commands.h"
#include "emulator/mouse_emulator.h"

namespace qm {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using Bytes = std::vector<uint8_t>;

// Each test starts with one discovered emulated mouse and an empty transfer log, so the log holds
// only the test's own transfers.
class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // DiscoverDevice returns the number of mice found, and exactly one must be found before any
    // command is sent. Clearing the log afterwards drops discovery's own transfers.
    ASSERT_EQ(DiscoverDevice(link), 1);
    firmware().ClearLog();
  }

  MouseFirmware& firmware() { return emulator.Firmware(); }

  // This returns the log entries of one kind, in the order they were logged.
  std::vector<TransferLogEntry> Transfers(TransferKind kind) {
    std::vector<TransferLogEntry> out;
    for (auto& entry : firmware().Log())
      if (entry.kind == kind) out.push_back(entry);
    return out;
  }
  // The log without notes, as "kind" names, for order checks.
  std::vector<TransferKind> Kinds() {
    std::vector<TransferKind> out;
    for (auto& entry : firmware().Log())
      if (entry.kind != TransferKind::kNote && entry.kind != TransferKind::kInputQueued)
        out.push_back(entry.kind);
    return out;
  }

  MouseEmulator emulator;
  // emulator is declared before link, so it is constructed first and its platform and clock exist
  // when the link is built from them.
  HidLink link{emulator.Platform(), emulator.Clock()};
};

// The checksum is the complement of the low byte of the sum of bytes 0 to 6. For example, 0x01 +
// 0x7C = 0x7D gives 0x82, and 0x8C + 0x01 + 0x80 = 0x10D keeps 0x0D, which gives 0xF2.
TEST(CommandChecksum, IsTheComplementOfTheByteSum) {
  struct Case {
    std::array<uint8_t, 8> command;
    uint8_t checksum;
  } cases[] = {
      {{0x01, 0x7C, 0, 0, 0, 0, 0, 0}, 0x82},
      {{0x8C, 0x01, 0x80, 0, 0, 0, 0, 0}, 0xF2},  // sum 0x10D wraps
      {{0x8C, 0, 0, 0, 0, 0, 0, 0}, 0x73},
      {{0, 0, 0, 0, 0, 0, 0, 0}, 0xFF},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x12}, 0x06},  // byte 7 not summed
  };
  for (const Case& c : cases) EXPECT_EQ(CommandChecksum(c.command), c.checksum);
}

// SendCommand writes the checksum into byte 7 of the caller's command as well. The feature report
// puts report ID 0 in front of the 8 bytes, making 9 in all.
TEST_F(CommandTest, CallersByteSevenNeverReachesTheMouse) {
  DeviceCommand command{{0x01, 0x7C, 0, 0, 0, 0, 0, 0x55}};
  EXPECT_TRUE(SendCommand(link, command));
  const auto sent = Transfers(TransferKind::kSetFeature);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].bytes, (Bytes{0x00, 0x01, 0x7C, 0, 0, 0, 0, 0, 0x82}));
  EXPECT_EQ(command[7], 0x82);
  EXPECT_EQ(firmware().BadChecksums(), 0);
  EXPECT_EQ(firmware().State().function_option, 0x7C);
}

// The block count is the length divided by 64, rounded up: 0x80 = 128 gives 2, 0x82 = 130 gives 3,
// 0xFF = 255 gives 4, and 0 gives none.
TEST_F(CommandTest, WriteSendsOneOutputReportPerBlockFollowedBy100ms) {
  struct Case {
    uint8_t length;
    size_t blocks;
  } cases[] = {{0x00, 0}, {0x80, 2}, {0x82, 3}, {0xFF, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    firmware().ClearLog();
    Bytes buffer(256);
    // Counting up from 1 gives each byte a distinct value, so a block taken from the wrong offset
    // shows up as a mismatch.
    std::iota(buffer.begin(), buffer.end(), uint8_t{1});
    DeviceCommand command = DeviceCommand::Make(kWriteConfigPage, 0, c.length);
    EXPECT_TRUE(SendCommandWithBlocks(link, command, buffer));

    const auto log = firmware().Log();
    ASSERT_GE(log.size(), 1u);
    EXPECT_EQ(log[0].kind, TransferKind::kSetFeature);
    const auto outputs = Transfers(TransferKind::kOutput);
    ASSERT_EQ(outputs.size(), c.blocks);
    microseconds previous = log[0].time;
    for (size_t b = 0; b < outputs.size(); ++b) {
      // Each output report is report ID 0 followed by the 64 buffer bytes starting at b × 64.
      Bytes expected = {0x00};
      expected.insert(expected.end(), buffer.begin() + b * 64, buffer.begin() + (b + 1) * 64);
      EXPECT_EQ(outputs[b].bytes, expected) << "block " << b;
      // The first block follows the command at once, each later one 100 ms after the previous.
      EXPECT_EQ(outputs[b].time - previous, b == 0 ? microseconds(0) : milliseconds(100));
      previous = outputs[b].time;
    }
    // The pause after the last block also elapses before the call returns, so the total is 100 ms
    // per block, and 0 when there are no blocks.
    EXPECT_EQ(emulator.Clock().Now() - log[0].time, milliseconds(100) * c.blocks);
  }
  EXPECT_EQ(firmware().BadChecksums(), 0);
}

// The buffer holds 70 bytes but length 0x80 asks for two blocks. The second block therefore
// carries bytes 64 to 69 and then 58 zeros.
TEST_F(CommandTest, WriteOfAShortBufferPadsTheLastBlockWithZeros) {
  Bytes buffer(70, 0xAB);
  DeviceCommand command = DeviceCommand::Make(kWriteMacro, 1, 0x80);
  EXPECT_TRUE(SendCommandWithBlocks(link, command, buffer));
  const auto outputs = Transfers(TransferKind::kOutput);
  ASSERT_EQ(outputs.size(), 2u);
  Bytes second(65, 0);
  std::fill_n(second.begin() + 1, 6, 0xAB);
  EXPECT_EQ(outputs[1].bytes, second);
}

TEST_F(CommandTest, ReadTakesTheAnswerThenTheAnnouncedBlocksWith50msPauses) {
  FirmwareState state = firmware().State();
  std::iota(state.slot_memory[2].config.begin(), state.slot_memory[2].config.end(), uint8_t{0x10});
  firmware().SetState(state);

  // The buffer is longer than the 128-byte page, so buffer[128] staying 0 shows that nothing
  // beyond the announced length was written.
  Bytes buffer(140, 0);
  DeviceCommand command = DeviceCommand::Make(kReadConfigPage, 2, 0);
  EXPECT_TRUE(SendCommandWithBlocks(link, command, buffer));

  EXPECT_EQ(Kinds(), (std::vector<TransferKind>{TransferKind::kSetFeature, TransferKind::kGetFeature,
                                                TransferKind::kInputRead, TransferKind::kInputRead}));
  // The checksum follows from 0x8C + 0x02 = 0x8E, whose complement is 0x71.
  EXPECT_EQ(Transfers(TransferKind::kSetFeature)[0].bytes,
            (Bytes{0x00, 0x8C, 0x02, 0, 0, 0, 0, 0, 0x71}));
  // The answer replaces the command: the page length is in byte 2.
  EXPECT_EQ(command[0], 0x8C);
  EXPECT_EQ(command[1], 2);
  EXPECT_EQ(command[2], 0x80);
  EXPECT_TRUE(std::equal(state.slot_memory[2].config.begin(), state.slot_memory[2].config.end(), buffer.begin()));
  EXPECT_EQ(buffer[128], 0);
  const auto reads = Transfers(TransferKind::kInputRead);
  // There is 50 ms between the blocks and another 50 ms after the last one.
  EXPECT_EQ(reads[1].time - reads[0].time, milliseconds(50));
  EXPECT_EQ(emulator.Clock().Now() - reads[1].time, milliseconds(50));
}

TEST_F(CommandTest, ReadAnnouncingLengthZeroReadsNoBlocks) {
  // With an announced length of 0, no block is read and the buffer keeps its 0x5A fill.
  firmware().SetFaults({.announced_length = 0});
  Bytes buffer(140, 0x5A);
  DeviceCommand command = DeviceCommand::Make(kReadConfigPage, 0, 0);
  EXPECT_TRUE(SendCommandWithBlocks(link, command, buffer));
  EXPECT_TRUE(Transfers(TransferKind::kInputRead).empty());
  EXPECT_EQ(buffer, Bytes(140, 0x5A));
}

TEST_F(CommandTest, MissingAnswerReadsAsZerosAndNoBlocks) {
  // The mouse vanishes after taking the command: the answer never comes.
  firmware().SetFaults({.vanish_after_transfers = 1});
  Bytes buffer(128, 0x5A);
  DeviceCommand command = DeviceCommand::Make(kReadConfigPage, 0, 0);
  EXPECT_FALSE(SendCommandWithBlocks(link, command, buffer));
  // The command is overwritten with the absent answer's zeros, so a caller reading byte 2 sees a
  // length of 0.
  EXPECT_EQ(command.bytes, (std::array<uint8_t, 8>{}));
  EXPECT_EQ(buffer, Bytes(128, 0x5A));
}

// 255 announced bytes round up to 4 blocks, and every one of them is read from the mouse, but only
// the 128 bytes that fit in the buffer are kept.
TEST_F(CommandTest, AnnouncedLengthBeyondTheBufferIsClamped) {
  firmware().SetFaults({.announced_length = 255});
  Bytes buffer(128, 0);  // exactly the page: anything more would be written out of bounds
  DeviceCommand command = DeviceCommand::Make(kReadConfigPage, 0, 0);
  EXPECT_TRUE(SendCommandWithBlocks(link, command, buffer));
  EXPECT_EQ(command[2], 255);
  EXPECT_EQ(Transfers(TransferKind::kInputRead).size(), 4u);  // every announced block is taken
  const auto page = firmware().State().slot_memory[0].config;
  EXPECT_TRUE(std::equal(page.begin(), page.end(), buffer.begin()));

  uint8_t announced = 0;
  std::array<uint8_t, 128> image_page{};
  // ReadConfigPage passes the announced length out unclamped, while the page it fills holds
  // exactly the 128 bytes.
  EXPECT_TRUE(ReadConfigPage(link, 0, image_page, &announced));
  EXPECT_EQ(announced, 255);
  EXPECT_EQ(image_page, page);
}

// With vanish_after_transfers = 3, the command, the answer and the first block read are the three
// transfers allowed. A 300 ms answer delay still falls within the wait, while 1500 ms does not, so
// no block is taken.
TEST_F(CommandTest, BlockReadsEndWhenTheMouseStopsAnswering) {
  struct Case {
    const char* name;
    FirmwareFaults faults;
    size_t blocks_taken;
    bool ok;
  } cases[] = {
      {"vanishes after the first block", {.vanish_after_transfers = 3}, 1, false},
      {"sends one block of two", {.blocks_sent = 1}, 1, false},
      {"answers slowly", {.answer_delay = milliseconds(300)}, 2, true},
      {"answers too slowly", {.answer_delay = milliseconds(1500)}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case replugs the mouse and rediscovers it, since the case before may have left it
    // vanished.
    firmware().Plug();
    link.CloseHandles();
    ASSERT_EQ(DiscoverDevice(link), 1);
    firmware().SetFaults(c.faults);
    firmware().ClearLog();
    Bytes buffer(128, 0);
    DeviceCommand command = DeviceCommand::Make(kReadConfigPage, 0, 0);
    EXPECT_EQ(SendCommandWithBlocks(link, command, buffer), c.ok);
    EXPECT_EQ(Transfers(TransferKind::kInputRead).size(), c.blocks_taken);
    // The faults are reset so that the next case's replug and discovery run against a normal
    // mouse.
    firmware().SetFaults({});
  }
}

// Block reads wait for each block to arrive. With a 300 ms delay, the blocks land 300 and 600 ms
// after the command instead of at the 50 ms pacing.
TEST_F(CommandTest, SlowBlocksAreTakenWhenTheyArrive) {
  firmware().SetFaults({.answer_delay = milliseconds(300)});
  Bytes buffer(128, 0);
  DeviceCommand command = DeviceCommand::Make(kReadConfigPage, 0, 0);
  EXPECT_TRUE(SendCommandWithBlocks(link, command, buffer));
  const auto sent = Transfers(TransferKind::kSetFeature);
  const auto reads = Transfers(TransferKind::kInputRead);
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[0].time - sent[0].time, milliseconds(300));
  EXPECT_EQ(reads[1].time - sent[0].time, milliseconds(600));
}

TEST_F(CommandTest, ShortBlockReportsLeaveTheRestOfTheBlockZero) {
  // A 10-byte report is report ID 0 plus 9 data bytes. Each block therefore fills 9 bytes and
  // zeros the other 55, replacing the 0x77 fill.
  firmware().SetFaults({.block_report_length = 10});
  Bytes buffer(128, 0x77);
  DeviceCommand command = DeviceCommand::Make(kReadConfigPage, 0, 0);
  EXPECT_TRUE(SendCommandWithBlocks(link, command, buffer));
  const auto page = firmware().State().slot_memory[0].config;
  EXPECT_TRUE(std::equal(page.begin(), page.begin() + 9, buffer.begin()));
  EXPECT_TRUE(std::all_of(buffer.begin() + 9, buffer.begin() + 64, [](uint8_t b) { return b == 0; }));
  EXPECT_TRUE(std::equal(page.begin() + 64, page.begin() + 73, buffer.begin() + 64));
}

TEST_F(CommandTest, StaleReportsOnTheCommandCollectionAreDiscardedBeforeARead) {
  // Left over from an aborted transfer: would shift every block of the next read by one.
  firmware().SendInput(kCommandInterface, Bytes(65, 0xAA));
  Bytes buffer(128, 0);
  DeviceCommand command = DeviceCommand::Make(kReadConfigPage, 0, 0);
  EXPECT_TRUE(SendCommandWithBlocks(link, command, buffer));
  const auto page = firmware().State().slot_memory[0].config;
  EXPECT_TRUE(std::equal(page.begin(), page.end(), buffer.begin()));
}

TEST_F(CommandTest, WithoutACommandHandleNothingIsSent) {
  // Closing the handles leaves no command handle, so each call fails before any transfer and the
  // log stays empty.
  link.CloseHandles();
  DeviceCommand command = DeviceCommand::Make(kGetActiveSlot);
  Bytes buffer(128);
  EXPECT_FALSE(SendCommand(link, command));
  EXPECT_FALSE(SendCommandWithBlocks(link, command, buffer));
  EXPECT_FALSE(SetActiveSlot(link, 0));
  EXPECT_TRUE(firmware().Log().empty());
}

TEST_F(CommandTest, ReadCommandTracesTheFirstTwoAnswerBytes) {
  FirmwareState state = firmware().State();
  state.active_slot = 3;
  firmware().SetState(state);
  TraceCapture trace;
  uint8_t slot = 0;
  EXPECT_TRUE(GetActiveSlot(link, &slot));
  EXPECT_EQ(slot, 3);
  // The answer bytes are traced as two hex digits each, so an active slot of 3 appears as
  // Buffer[2]:03.
  EXPECT_TRUE(trace.Contains("Buffer[1]:82,Buffer[2]:03."));

  EXPECT_TRUE(SetFunctionOption(link));
  EXPECT_TRUE(trace.Contains("SetFunctionOption:7c-00\n"));
}

// The upload's command sequence: every page arrives in the mouse, in order, with the pacing the
// mouse needs between transfers (3.512 s of pauses in all).
TEST_F(CommandTest, UploadShapedSequenceArrivesInOrderWithItsPauses) {
  std::array<uint8_t, 128> config{}, buttons{};
  std::iota(config.begin(), config.end(), uint8_t{0});
  std::iota(buttons.begin(), buttons.end(), uint8_t{0x80});
  const microseconds start = emulator.Clock().Now();

  EXPECT_TRUE(SetActiveSlot(link, 0));
  EXPECT_TRUE(SetReportRate(link, 0, 4));
  EXPECT_TRUE(WriteConfigPage(link, 0, config));
  EXPECT_TRUE(WriteButtonPage(link, 0, buttons));
  std::array<std::array<uint8_t, 128>, 12> macros{};
  for (uint8_t n = 1; n <= 12; ++n) {
    macros[n - 1].fill(n);
    EXPECT_TRUE(WriteMacro(link, n, macros[n - 1]));
  }

  // The 16 commands are separated by 50 + 50 + 210 + 202 + 11 × 250 = 3262 ms. Adding the 250 ms
  // after the last macro gives 3512 ms.
  EXPECT_EQ(emulator.Clock().Now() - start, milliseconds(3512));
  const FirmwareState state = firmware().State();
  EXPECT_EQ(state.slot_memory[0].config, config);
  EXPECT_EQ(state.slot_memory[0].buttons, buttons);
  EXPECT_EQ(state.slot_memory[0].report_rate, 4);
  EXPECT_EQ(state.macros, macros);
  EXPECT_EQ(firmware().BadChecksums(), 0);

  // Command codes in order, and the time from each command to the next.
  const auto commands = Transfers(TransferKind::kSetFeature);
  std::vector<uint8_t> codes;
  for (const auto& c : commands) codes.push_back(c.bytes[1]);
  // The codes are the active slot (0x02), the report rate (0x03), the config page (0x0C), the
  // button page (0x0D) and then one 0x0F per macro.
  std::vector<uint8_t> expected_codes = {0x02, 0x03, 0x0C, 0x0D};
  expected_codes.insert(expected_codes.end(), 12, 0x0F);
  EXPECT_EQ(codes, expected_codes);
  const milliseconds gaps[] = {milliseconds(50), milliseconds(50), milliseconds(210), milliseconds(202)};
  for (size_t i = 0; i + 1 < commands.size(); ++i) {
    const milliseconds expected = i < 4 ? gaps[i] : milliseconds(250);
    EXPECT_EQ(commands[i + 1].time - commands[i].time, expected) << "after command " << i;
  }
  // This is the frame for macro 1: code 0x0F, macro number 1 and length 0x80. The checksum is the
  // complement of 0x0F + 0x01 + 0x80 = 0x90, which is 0x6F.
  EXPECT_EQ(commands[4].bytes, (Bytes{0x00, 0x0F, 0x01, 0x80, 0, 0, 0, 0, 0x6F}));
  EXPECT_EQ(Transfers(TransferKind::kOutput).size(), 28u);  // 2 + 2 + 12 x 2 blocks
}

}  // namespace
}  // namespace qm
