/*
 * Tests UploadDeviceImage against an emulated mouse. It checks the pages built into the image,
 * what ends up in the mouse's memory, the order of transfers and the pauses between them on both
 * the virtual and the real clock, stopping at the first failed transfer, and saving the profile
 * files whether or not anything was sent. HostTransfers reduces the emulator's log to command
 * codes and 64-byte blocks, and ExpectOrderAndPauses compares that list with the fixed schedule of
 * commands, blocks and pauses.
 */
#include "session/upload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "../store/store_fixture.h"
#include "base/trace.h"
#include "device/discovery.h"
#include "device/hid_link.h"
#include "emulator/mouse_emulator.h"
#include "store/profile_store.h"

namespace qm {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// One host-to-mouse transfer of the command collection, as the emulator logged it.
struct Sent {
  TransferKind kind;
  uint8_t code;  // command code of a feature report; 0 for a block
  std::vector<uint8_t> block;
  microseconds time;
};

// Keeps feature reports of at least two bytes, taking byte 1 as the command code. Keeps output
// reports of at least 65 bytes, taking bytes 1..64 as the block. Every other log entry is skipped.
std::vector<Sent> HostTransfers(const MouseFirmware& firmware) {
  std::vector<Sent> sent;
  for (const TransferLogEntry& e : firmware.Log()) {
    if (e.kind == TransferKind::kSetFeature && e.bytes.size() >= 2)
      sent.push_back({e.kind, e.bytes[1], {}, e.time});
    else if (e.kind == TransferKind::kOutput && e.bytes.size() >= 65)
      sent.push_back({e.kind, 0, std::vector<uint8_t>(e.bytes.begin() + 1, e.bytes.begin() + 65), e.time});
  }
  return sent;
}

class UploadTest : public test::StoreFolderTest {
 protected:
  // Discovery must find exactly one device. The log is then cleared so that transfers made during
  // discovery do not count against the upload checks.
  void Connect(MouseEmulator& mouse, std::unique_ptr<HidLink>& link) {
    link = std::make_unique<HidLink>(mouse.Platform(), mouse.Clock());
    ASSERT_EQ(DiscoverDevice(*link), 1);
    mouse.Firmware().ClearLog();
  }

  // A record that exercises every page: odd stages, a macro button, a multimedia button, macros.
  ProfileSettings Edited() {
    ProfileSettings r = Defaults();
    // DeviceSlot 3, and ImageSlot 5 in the first test, are nonzero on purpose: after the upload
    // both are expected to read 0.
    r.DeviceSlot = 3;
    r.ReportRate = 4;
    r.StageDpi[0] = 1;  // 50 DPI: the mouse gets 1, not 0
    r.StageDpi[1] = 13;
    r.StageEnabled[2] = 0;
    r.LightMode = 2;
    r.ButtonType[6] = kFnMacro;
    r.ButtonMacroIndex[6] = 4;
    r.ButtonMacroMode[6] = 2;
    r.ButtonType[9] = kFnMultimedia;
    r.Reserved106[1] = 0xE2;
    r.Reserved106[5] = 1;
    // Each byte is n * 16 + i, so the macro slots hold different contents and a slot written to
    // the wrong place would show up in the comparison.
    for (int n = 0; n < kMacroSlotCount; ++n)
      for (int i = 0; i < kMacroSlotSize; ++i) r.MacroSlots[n][i] = static_cast<uint8_t>(n * 16 + i);
    return r;
  }
};

TEST_F(UploadTest, MouseMemoryEqualsTheBuiltImageAndTheProfileIsSaved) {
  MouseEmulator mouse;
  std::unique_ptr<HidLink> link;
  Connect(mouse, link);
  ProfileSettings record = Edited();
  ProfileStore store(record);
  store.SetCurrentProfileIndex(1);
  ButtonLabels labels;
  labels.fill("label");
  store.SetAssignmentLabels(labels);
  DeviceImage image;
  image.ImageSlot = 5;

  // The profile index is set to 1 and every assignment label to "label" beforehand, so the saved
  // files can be checked against them later.
  ASSERT_TRUE(UploadDeviceImage(*link, image, record, store).sent);

  EXPECT_EQ(record.DeviceSlot, 0);
  EXPECT_EQ(image.ImageSlot, 0);
  EXPECT_EQ(image.ConfigPages[0], BuildConfigPage(record));
  EXPECT_EQ(image.ButtonPage, BuildButtonPage(record));
  // The first stage's StageDpi of 1 shows up in the built config page at offset 0x54.
  EXPECT_EQ(image.ConfigPages[0][0x54], 1);
  // The button page holds four bytes per button: button 6's macro mode is at 4 * 6 + 1, and button
  // 9, a multimedia button, carries Reserved106[1] at 4 * 9 + 2.
  EXPECT_EQ(image.ButtonPage[4 * 6 + 1], 2);  // macro mode
  EXPECT_EQ(image.ButtonPage[4 * 9 + 2], 0xE2);

  const FirmwareState state = mouse.Firmware().State();
  EXPECT_EQ(state.active_slot, 0);
  EXPECT_EQ(state.slot_memory[0].report_rate, 4);
  EXPECT_TRUE(std::equal(state.slot_memory[0].config.begin(), state.slot_memory[0].config.end(),
                         image.ConfigPages[0].begin()));
  EXPECT_TRUE(std::equal(state.slot_memory[0].buttons.begin(), state.slot_memory[0].buttons.end(),
                         image.ButtonPage.begin()));
  for (int n = 0; n < kMacroSlotCount; ++n) {
    // The emulator's macro memory is compared over 128 bytes per slot against the record's slot.
    EXPECT_EQ(std::memcmp(state.macros[n].data(), record.MacroSlots[n], 128), 0) << "macro " << n;
    EXPECT_EQ(std::memcmp(image.MacroArea[n], record.MacroSlots[n], kMacroSlotSize), 0);
  }
  EXPECT_EQ(mouse.Firmware().BadChecksums(), 0);
  EXPECT_EQ(mouse.Firmware().RejectedCommands(), 0);

  // Profile index 1 selects config1.bin and str1.ini. Reading the ini back into a fresh store
  // returns the label stored for button 11.
  EXPECT_EQ(ReadBytes(File("config1.bin")), SettingsFileBytes(record, 1));
  ProfileSettings read_record{};
  ProfileStore reader(read_record);
  reader.ReadProfileIni(File("str1.ini"));
  EXPECT_EQ(reader.AssignmentLabels()[11], "label");
}

// The transfers and the pauses between them as the mouse saw them.
void ExpectOrderAndPauses(const std::vector<Sent>& sent, bool exact) {
  struct Step { uint8_t code; int blocks; int pause_ms; };
  // The schedule is 0x02 and 0x03 alone, each followed by a 50 ms pause. Then 0x0C with two blocks
  // and a 10 ms pause, 0x0D with two blocks and a 2 ms pause, and twelve 0x0F commands with two
  // blocks and 50 ms each. That makes 16 commands and 28 blocks.
  std::vector<Step> steps = {{0x02, 0, 50}, {0x03, 0, 50}, {0x0C, 2, 10}, {0x0D, 2, 2}};
  for (int n = 0; n < 12; ++n) steps.push_back({0x0F, 2, 50});
  size_t i = 0;
  for (const Step& step : steps) {
    ASSERT_LT(i, sent.size());
    ASSERT_EQ(sent[i].kind, TransferKind::kSetFeature) << "transfer " << i;
    EXPECT_EQ(sent[i].code, step.code) << "transfer " << i;
    microseconds at = sent[i].time;
    ++i;
    for (int b = 0; b < step.blocks; ++b, ++i) {
      ASSERT_LT(i, sent.size());
      EXPECT_EQ(sent[i].kind, TransferKind::kOutput) << "transfer " << i;
      microseconds gap = sent[i].time - at;
      // The first block follows its command at once, each later block 100 ms after the last.
      microseconds want = b == 0 ? microseconds(0) : milliseconds(100);
      if (exact) EXPECT_EQ(gap, want) << "transfer " << i; else EXPECT_GE(gap, want) << "transfer " << i;
      at = sent[i].time;
    }
    if (i < sent.size()) {
      // The pause is measured from the step's last transfer. A step with blocks adds 100 ms, so
      // 0x0C's second block is followed 110 ms later by 0x0D. After the last transfer there is
      // nothing left to time.
      microseconds want = milliseconds(step.pause_ms + (step.blocks ? 100 : 0));
      microseconds gap = sent[i].time - at;
      if (exact) EXPECT_EQ(gap, want) << "before transfer " << i; else EXPECT_GE(gap, want) << "before transfer " << i;
    }
  }
  // The upload may send nothing beyond the schedule.
  EXPECT_EQ(i, sent.size());
}

TEST_F(UploadTest, TransferOrderAndPausesOnTheVirtualClock) {
  MouseEmulator mouse;
  std::unique_ptr<HidLink> link;
  Connect(mouse, link);
  ProfileSettings record = Edited();
  ProfileStore store(record);
  DeviceImage image;
  const microseconds start = mouse.Clock().Now();
  ASSERT_TRUE(UploadDeviceImage(*link, image, record, store).sent);
  ExpectOrderAndPauses(HostTransfers(mouse.Firmware()), /*exact=*/true);
  // On the virtual clock the whole upload takes exactly kUploadPacingMs.
  EXPECT_EQ(mouse.Clock().Now() - start, milliseconds(kUploadPacingMs));
  // The blocks carry the pages in order.
  std::vector<Sent> sent = HostTransfers(mouse.Firmware());
  // Transfers 3 and 4 are the two blocks after 0x0C (indices 0..2 are 0x02, 0x03 and 0x0C), and
  // they carry the two 64-byte halves of the first config page.
  EXPECT_TRUE(std::equal(sent[3].block.begin(), sent[3].block.end(), image.ConfigPages[0].begin()));
  EXPECT_TRUE(std::equal(sent[4].block.begin(), sent[4].block.end(), image.ConfigPages[0].begin() + 64));
}

TEST_F(UploadTest, RealSleeperKeepsTheOrderAndAtLeastThePauses) {
  MouseEmulator mouse(MouseEmulator::Time::kReal);
  std::unique_ptr<HidLink> link;
  Connect(mouse, link);
  ProfileSettings record = Defaults();
  ProfileStore store(record);
  DeviceImage image;
  ASSERT_TRUE(UploadDeviceImage(*link, image, record, store).sent);
  // Real sleeps can run long, so only the order and the lower bounds of the gaps are checked.
  ExpectOrderAndPauses(HostTransfers(mouse.Firmware()), /*exact=*/false);
}

TEST_F(UploadTest, StopsAtTheFirstFailedTransferAndStillSaves) {
  // The emulated device vanishes after 0, 1, 4 or 20 transfers, which covers a failure at the very
  // first command, inside the early steps and in the middle of the block steps.
  for (int vanish_after : {0, 1, 4, 20}) {
    MouseEmulator mouse;
    std::unique_ptr<HidLink> link;
    Connect(mouse, link);
    FirmwareFaults faults;
    faults.vanish_after_transfers = vanish_after;
    mouse.Firmware().SetFaults(faults);
    ProfileSettings record = Edited();
    ProfileStore store(record);
    store.SetCurrentProfileIndex(2);
    DeviceImage image;
    TraceCapture trace;
    const microseconds start = mouse.Clock().Now();
    EXPECT_FALSE(UploadDeviceImage(*link, image, record, store).sent) << vanish_after;
    // Carrying on would have kept every later pause; stopping keeps the time short.
    EXPECT_LT(mouse.Clock().Now() - start, milliseconds(kUploadPacingMs - 250)) << vanish_after;
    EXPECT_TRUE(trace.Contains("Upload stopped")) << vanish_after;
    // Nothing after the failed attempt: the host gave up at once.
    EXPECT_LE(HostTransfers(mouse.Firmware()).size(), static_cast<size_t>(vanish_after)) << vanish_after;
    // Profile index 2 selects config2.bin, and the file is written even though the upload failed.
    EXPECT_EQ(ReadBytes(File("config2.bin")), SettingsFileBytes(record, 1)) << vanish_after;
    EXPECT_EQ(image.ButtonPage, BuildButtonPage(record));
  }
}

TEST_F(UploadTest, WithoutACommandHandleNothingIsSentButTheFilesAreSaved) {
  MouseEmulator mouse;
  HidLink link(mouse.Platform(), mouse.Clock());
  ProfileSettings record = Edited();
  ProfileStore store(record);
  DeviceImage image;
  // The link is made without discovery, so there is no command handle. The upload reports nothing
  // sent and logs no transfers, and the store's unset profile index saves to config0.bin.
  EXPECT_FALSE(UploadDeviceImage(link, image, record, store).sent);
  EXPECT_TRUE(HostTransfers(mouse.Firmware()).empty());
  EXPECT_EQ(ReadBytes(File("config0.bin")), SettingsFileBytes(record, 1));
}

}  // namespace
}  // namespace qm
