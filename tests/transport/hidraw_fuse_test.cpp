// The hidraw backend's real open/ioctl/read/write/poll calls against device nodes served over
// FUSE, answered by the emulated mouse's firmware, with a fake sysfs tree for enumeration.
#include <gtest/gtest.h>

#include <cerrno>
#include <numeric>
#include <thread>

#include "device/device_command.h"
#include "device/discovery.h"
#include "device/hid_link.h"
#include "emulator/emulator_clock.h"
#include "emulator/mouse_firmware.h"
#include "platform/linux/hidraw_platform.h"
#include "tests/transport/fake_sysfs.h"
#include "tests/transport/firmware_nodes.h"
#include "tests/transport/fuse_hid_server.h"
#include "tests/transport/scripted_sys_calls.h"

namespace qm::test {
namespace {

using Status = HidReadResult::Status;
using Bytes = std::vector<uint8_t>;
using namespace std::chrono_literals;

// Another vendor's keyboard listed before the mouse (boot keyboard descriptor).
const Bytes kOtherKeyboard = {
    0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7, 0x15, 0x00,
    0x25, 0x01, 0x75, 0x01, 0x95, 0x08, 0x81, 0x02, 0x95, 0x01, 0x75, 0x08, 0x81, 0x01,
    0x95, 0x06, 0x75, 0x08, 0x15, 0x00, 0x25, 0x65, 0x19, 0x00, 0x29, 0x65, 0x81, 0x00, 0xC0};

// A device that stalls every request (its node is never expected to be used).
class StallingNode final : public FuseNodeBackend {
 public:
  // Open and TakeInput keep the base defaults, so the node opens and never fails a read, while
  // every transfer answers EPIPE.
  int SetFeature(uint64_t, std::span<const uint8_t>) override { return -EPIPE; }
  int GetFeature(uint64_t, std::span<uint8_t>) override { return -EPIPE; }
  int Write(uint64_t, std::span<const uint8_t>) override { return -EPIPE; }
};

// Serves hidraw0 as the other vendor's keyboard and the mouse's interfaces from hidraw1 on, as
// FirmwareNodes was given 1, with a fake sysfs tree describing each so HidrawPlatform enumerates
// them under the mount folder.
class HidrawOverFuse : public ::testing::Test {
 protected:
  // Order matters: the nodes are mounted before Attach starts forwarding reports to them, and the
  // platform is made last, from sysfs_.Root(), server_->Folder() and sys_.
  void SetUp() override {
    std::vector<FuseHidServer::Node> nodes = {{"hidraw0", &other_}};
    for (const auto& node : mouse_.Nodes()) nodes.push_back(node);
    std::string why_not;
    server_ = FuseHidServer::Mount(nodes, &why_not);
    // Without root or /dev/fuse the test is skipped, not failed.
    if (!server_) GTEST_SKIP() << "FUSE-served device nodes are not available: " << why_not;
    mouse_.Attach(*server_);
    // A vendor ID other than the mouse's, so PathOf never picks this collection.
    sysfs_.AddNode("hidraw0", 0x046D, 0xC31C, kOtherKeyboard);
    for (int i = 0; i < kMouseInterfaceCount; ++i) {
      sysfs_.AddNode(mouse_.NodeName(i), 0x04D9, 0xA116, MouseReportDescriptor(i));
    }
    platform_ = std::make_unique<HidrawPlatform>(
        HidrawSettings{sysfs_.Root(), server_->Folder(), &sys_});
  }

  // Also runs after a skipped SetUp, hence the null check; if the test already vanished the
  // server, the second Vanish finds nothing left to do.
  void TearDown() override {
    // Stop the server before the backends it calls go away.
    if (server_) server_->Vanish();
  }

  // Path of the mouse's collection with this usage page (from enumeration).
  std::string PathOf(uint16_t usage_page, uint16_t usage) {
    // Filters on the mouse's vendor ID; on no match it records a failure and returns an empty
    // path.
    const auto list = platform_->Enumerate();
    if (list) {
      for (const HidCollectionInfo& c : *list) {
        if (c.vendor_id == 0x04D9 && c.usage_page == usage_page && c.usage == usage) return c.path;
      }
    }
    ADD_FAILURE() << "no collection " << usage_page << ":" << usage;
    return {};
  }

  std::unique_ptr<HidDevice> OpenCollection(uint16_t usage_page, uint16_t usage,
                                            HidAccess access = HidAccess::kReadWrite) {
    // A failed open is only a non-fatal expectation and yields nullptr, so callers still
    // ASSERT_TRUE the result.
    HidOpenResult opened = platform_->Open(PathOf(usage_page, usage), access);
    EXPECT_TRUE(opened.device) << "open failed: " << opened.error;
    return std::move(opened.device);
  }

  // The transfers the host made on the command interface, in order (set feature, output).
  std::vector<std::pair<TransferKind, Bytes>> HostTransfers() const {
    // Get-feature answers and input reports are left out, so a command followed by its answer
    // counts as one transfer.
    std::vector<std::pair<TransferKind, Bytes>> out;
    for (const TransferLogEntry& e : firmware_.Log()) {
      if (e.interface == kCommandInterface &&
          (e.kind == TransferKind::kSetFeature || e.kind == TransferKind::kOutput)) {
        out.emplace_back(e.kind, e.bytes);
      }
    }
    return out;
  }

  // Declared in dependency order: firmware_ takes clock_ and mouse_ takes firmware_; members are
  // destroyed in reverse, so platform_ and server_ go before the backends and the firmware they
  // call.
  VirtualClock clock_;
  MouseFirmware firmware_{clock_};
  FirmwareNodes mouse_{firmware_, 1};
  StallingNode other_;
  FakeSysfs sysfs_;
  ScriptedSysCalls sys_;
  std::unique_ptr<FuseHidServer> server_;
  std::unique_ptr<HidrawPlatform> platform_;
};

// 128 bytes counting up from seed and wrapping at 256; Page(0x10) holds 0x10 to 0x8F and
// Page(0x80) holds 0x80 to 0xFF.
Bytes Page(uint8_t seed) {
  Bytes page(128);
  std::iota(page.begin(), page.end(), seed);
  return page;
}

// The other keyboard comes first and alone, then the mouse's collections in MouseCollections()
// order; each path is the node's file under the mount folder, '#', and the collection's index on
// that node.
TEST_F(HidrawOverFuse, EnumerationFindsEveryCollectionWithItsLengths) {
  const auto list = platform_->Enumerate();
  ASSERT_TRUE(list.has_value());
  const auto& expected = MouseCollections();
  ASSERT_EQ(list->size(), 1 + expected.size());

  EXPECT_EQ((*list)[0].vendor_id, 0x046D);
  EXPECT_EQ((*list)[0].path, (server_->Folder() / "hidraw0").string() + "#0");
  EXPECT_EQ((*list)[0].input_report_length, 9);
  for (size_t i = 0; i < expected.size(); ++i) {
    const HidCollectionInfo& got = (*list)[i + 1];
    const EmulatedCollection& want = expected[i];
    SCOPED_TRACE(std::string(want.name));
    EXPECT_EQ(got.vendor_id, 0x04D9);
    EXPECT_EQ(got.product_id, 0xA116);
    EXPECT_EQ(got.usage_page, want.usage_page);
    EXPECT_EQ(got.usage, want.usage);
    EXPECT_EQ(got.input_report_length, want.input_length);
    EXPECT_EQ(got.output_report_length, want.output_length);
    EXPECT_EQ(got.feature_report_length, want.feature_length);
    EXPECT_EQ(got.path, (server_->Folder() / mouse_.NodeName(want.interface)).string() + "#" +
                            std::to_string(want.index));
  }
}

// Slot 3 makes the answer byte recognizable, and the answer buffer is prefilled with 0xCC apart
// from its report ID, so the checks only pass if GetFeature overwrote it.
TEST_F(HidrawOverFuse, FeatureReportsTravelWithTheReportIdByteFirst) {
  FirmwareState state = firmware_.State();
  state.active_slot = 3;
  firmware_.SetState(state);
  auto command = OpenCollection(0xFF00, 0xFF00);
  ASSERT_TRUE(command);

  // Report ID 0 first, then the eight command bytes; the firmware must log exactly these nine
  // bytes.
  const Bytes get_active_slot = {0x00, 0x82, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7D};
  ASSERT_TRUE(command->SetFeature(get_active_slot));
  Bytes answer(9, 0xCC);
  answer[0] = 0;
  ASSERT_TRUE(command->GetFeature(answer));
  EXPECT_EQ(answer[0], 0x00);
  EXPECT_EQ(answer[1], 0x82);
  EXPECT_EQ(answer[2], 3);  // the active slot in byte 1 of the answer

  const auto transfers = HostTransfers();
  ASSERT_EQ(transfers.size(), 1u);
  EXPECT_EQ(transfers[0].second, get_active_slot);
}

// All three handles are opened before any report is sent, since a report only reaches descriptors
// already open; keyboard and events share kEventInterface, and each handle sees only its own
// collection's report, skipping the other.
TEST_F(HidrawOverFuse, InputReportsAreSplitByCollectionAndLaidOutWithTheirId) {
  auto keyboard = OpenCollection(0x0001, 0x0006, HidAccess::kRead);
  auto events = OpenCollection(0xFF01, 0x0001, HidAccess::kRead);
  auto pointer = OpenCollection(0x0001, 0x0002, HidAccess::kRead);
  ASSERT_TRUE(keyboard && events && pointer);

  firmware_.SendInput(kEventInterface, {0x01, 0x00, 0x00, 0x04, 0, 0, 0, 0, 0});  // key 'a'
  // Expected to arrive on the events collection as 0x06 0x07 0x01 0x03 and four zero bytes.
  firmware_.SendEvent(0x01, 0x03);
  firmware_.SendInput(kBootMouseInterface, {0x00, 0x01, 0x05, 0x00, 0xFB, 0xFF, 0x00, 0x00});

  // Larger than every report here, so read.length is the report's own length.
  Bytes buffer(40, 0);
  HidReadResult read = events->ReadInput(buffer, 1000ms);
  ASSERT_EQ(read.status, Status::kData);
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + read.length),
            (Bytes{0x06, 0x07, 0x01, 0x03, 0, 0, 0, 0}));
  EXPECT_EQ(events->ReadInput(buffer, 0ms).status, Status::kTimedOut);  // keyboard report skipped

  read = keyboard->ReadInput(buffer, 1000ms);
  ASSERT_EQ(read.status, Status::kData);
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + read.length),
            (Bytes{0x01, 0x00, 0x00, 0x04, 0, 0, 0, 0, 0}));
  EXPECT_EQ(keyboard->ReadInput(buffer, 0ms).status, Status::kTimedOut);  // event skipped

  // The boot mouse has no report IDs: hidraw hands over 7 bytes, the handle prepends ID 0.
  read = pointer->ReadInput(buffer, 1000ms);
  ASSERT_EQ(read.status, Status::kData);
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + read.length),
            (Bytes{0x00, 0x01, 0x05, 0x00, 0xFB, 0xFF, 0x00, 0x00}));
}

// A 300-byte report read into 8 bytes: the server sends only 8 and drops the rest, so the next
// read starts at the following event, and buffer[8] staying 0 shows the handle kept to the span it
// was given.
TEST_F(HidrawOverFuse, LongReportsAreCutToTheBufferAndTheirRestDiscarded) {
  auto events = OpenCollection(0xFF01, 0x0001, HidAccess::kRead);
  ASSERT_TRUE(events);
  Bytes hostile(300, 0x5A);
  hostile[0] = kEventReportId;
  hostile[1] = 0x07;
  firmware_.SendInput(kEventInterface, hostile);
  firmware_.SendEvent(0x09, 0x02);

  Bytes buffer(40, 0);
  HidReadResult read = events->ReadInput(std::span(buffer).first(8), 1000ms);
  ASSERT_EQ(read.status, Status::kData);
  EXPECT_EQ(read.length, 8u);
  EXPECT_EQ(buffer[8], 0) << "wrote past the buffer it was given";
  read = events->ReadInput(std::span(buffer).first(8), 1000ms);
  ASSERT_EQ(read.status, Status::kData);
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 4), (Bytes{0x06, 0x07, 0x09, 0x02}));
}

TEST_F(HidrawOverFuse, ReadsTimeOutWhenNothingArrives) {
  auto command = OpenCollection(0xFF00, 0xFF00);
  ASSERT_TRUE(command);
  Bytes buffer(65);
  // The command node has nothing queued, so both the 30 ms wait and the immediate check time out.
  EXPECT_EQ(command->ReadInput(buffer, 30ms).status, Status::kTimedOut);
  EXPECT_EQ(command->ReadInput(buffer, 0ms).status, Status::kTimedOut);
}

TEST_F(HidrawOverFuse, BlockedReaderWakesOnItsEventAndOnAReport) {
  auto events = OpenCollection(0xFF01, 0x0001, HidAccess::kRead);
  auto wake = platform_->CreateReaderEvent();
  ASSERT_TRUE(events && wake);
  Bytes buffer(40);

  // Woken while blocked in poll(): the other thread waits until the reader really waits.
  std::thread waker([&] {
    sys_.WaitForBlockingPolls(1);
    wake->Set();
  });
  EXPECT_EQ(events->ReadInputUntilWoken(buffer, *wake).status, Status::kWoken);
  waker.join();
  // A set event keeps waking until it is reset.
  EXPECT_EQ(events->ReadInputUntilWoken(buffer, *wake).status, Status::kWoken);

  // A report arriving while the reader waits wakes it through the file system's poll notice.
  wake->Reset();
  // The report is sent only once the reader blocks again, so it must come in through the poll
  // notice, not a queue already holding it.
  std::thread mouse([&] {
    sys_.WaitForBlockingPolls(2);
    firmware_.SendEvent(0x02, 0x04);
  });
  const HidReadResult read = events->ReadInputUntilWoken(buffer, *wake);
  mouse.join();
  ASSERT_EQ(read.status, Status::kData);
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 4), (Bytes{0x06, 0x07, 0x02, 0x04}));
}

// Discovery opens the command and input handles; the write then sends one set-feature command and
// two 64-byte output blocks, each block prefixed with report ID 0, and only the page's 128 bytes
// of the 140-byte buffer are sent.
TEST_F(HidrawOverFuse, UploadShapedTransferArrivesByteExactAndReadsBack) {
  HidLink link(*platform_, clock_);
  ASSERT_EQ(DiscoverDevice(link), 1);
  EXPECT_EQ(link.FeatureLength, 9);
  EXPECT_EQ(link.CommandInputLength, 65);
  EXPECT_NE(link.InputHandle(), nullptr);

  const Bytes page = Page(0x10);
  Bytes buffer(140, 0);
  std::copy(page.begin(), page.end(), buffer.begin());
  DeviceCommand write = DeviceCommand::Make(0x0C, 0, 0x80);
  write[7] = 0x55;  // replaced by the checksum
  // Drops the discovery traffic so HostTransfers holds only this write.
  firmware_.ClearLog();
  ASSERT_TRUE(SendCommandWithBlocks(link, write, buffer));

  EXPECT_TRUE(std::equal(page.begin(), page.end(), firmware_.State().slot_memory[0].config.begin()));
  const auto transfers = HostTransfers();
  ASSERT_EQ(transfers.size(), 3u);
  EXPECT_EQ(transfers[0].first, TransferKind::kSetFeature);
  // The report is the ID byte and the eight command bytes, so write[7] lands in the last byte, now
  // holding the checksum instead of the 0x55.
  EXPECT_EQ(transfers[0].second, (Bytes{0x00, 0x0C, 0x00, 0x80, 0, 0, 0, 0, 0x73}));
  for (int block = 0; block < 2; ++block) {
    Bytes expected = {0x00};
    // Block 0 carries page[0..63], 0x10 to 0x4F, and block 1 page[64..127], 0x50 to 0x8F.
    expected.insert(expected.end(), page.begin() + block * 64, page.begin() + block * 64 + 64);
    EXPECT_EQ(transfers[1 + block].first, TransferKind::kOutput);
    EXPECT_EQ(transfers[1 + block].second, expected) << "block " << block;
  }
  EXPECT_EQ(firmware_.BadChecksums(), 0);

  Bytes back(140, 0);
  DeviceCommand read = DeviceCommand::Make(0x8C, 0, 0);
  ASSERT_TRUE(SendCommandWithBlocks(link, read, back));
  EXPECT_EQ(read[2], 0x80);
  EXPECT_TRUE(std::equal(page.begin(), page.end(), back.begin()));
}

TEST_F(HidrawOverFuse, StaleInputIsDrainedBeforeAReadCommand) {
  HidLink link(*platform_, clock_);
  ASSERT_EQ(DiscoverDevice(link), 1);
  FirmwareState state = firmware_.State();
  const Bytes page = Page(0x40);
  std::copy(page.begin(), page.end(), state.slot_memory[0].config.begin());
  firmware_.SetState(state);

  // An answer block left over from an aborted transfer is waiting on the command node.
  Bytes stale(65, 0xAB);
  stale[0] = 0;
  // The link's command descriptor has been open since discovery, so the stale report is queued on
  // it.
  firmware_.SendInput(kCommandInterface, stale);
  ASSERT_EQ(server_->QueuedReports(mouse_.NodeName(kCommandInterface)), 1u);

  Bytes back(140, 0);
  DeviceCommand read = DeviceCommand::Make(0x8C, 0, 0);
  ASSERT_TRUE(SendCommandWithBlocks(link, read, back));
  EXPECT_TRUE(std::equal(page.begin(), page.end(), back.begin()));
  // Zero shows the stale report was taken off the queue before the answer blocks were read, which
  // the matching page confirms.
  EXPECT_EQ(server_->QueuedReports(mouse_.NodeName(kCommandInterface)), 0u);
}

TEST_F(HidrawOverFuse, InterruptedCallsAreRepeated) {
  HidLink link(*platform_, clock_);
  ASSERT_EQ(DiscoverDevice(link), 1);
  // The interruptions come from sys_, and the check below expects each report to reach the
  // firmware once: the command plus two blocks make 3.
  sys_.Fail(ScriptedSysCalls::kIoctl, EINTR, 2);
  sys_.Fail(ScriptedSysCalls::kWrite, EINTR, 1, 1);  // the second block's write
  const Bytes page = Page(0x80);
  Bytes buffer(page);
  DeviceCommand write = DeviceCommand::Make(0x0C, 0, 0x80);
  ASSERT_TRUE(SendCommandWithBlocks(link, write, buffer));
  EXPECT_EQ(HostTransfers().size(), 3u);  // each report went out exactly once

  // The read-back has poll and read interrupted as well and must still return the page just
  // written.
  sys_.Fail(ScriptedSysCalls::kPoll, EINTR, 1);
  sys_.Fail(ScriptedSysCalls::kRead, EINTR, 2);
  Bytes back(140, 0);
  DeviceCommand read = DeviceCommand::Make(0x8C, 0, 0);
  ASSERT_TRUE(SendCommandWithBlocks(link, read, back));
  EXPECT_TRUE(std::equal(page.begin(), page.end(), back.begin()));
}

TEST_F(HidrawOverFuse, UnplugMidTransferFailsAndLaterCallsFailAtOnce) {
  HidLink link(*platform_, clock_);
  ASSERT_EQ(DiscoverDevice(link), 1);
  FirmwareFaults faults;
  // The third transfer makes the firmware vanish, so the second block's write is the first to
  // fail.
  faults.vanish_after_transfers = 2;  // the command and the first block get through
  firmware_.SetFaults(faults);

  Bytes buffer(140, 0x11);
  DeviceCommand write = DeviceCommand::Make(0x0C, 0, 0x80);
  const int writes_before = sys_.Count(ScriptedSysCalls::kWrite);
  EXPECT_FALSE(SendCommandWithBlocks(link, write, buffer));
  EXPECT_FALSE(firmware_.Present());
  // The second block failed with ENODEV; the third write never reached the kernel.
  EXPECT_EQ(sys_.Count(ScriptedSysCalls::kWrite), writes_before + 2);

  const int ioctls_before = sys_.Count(ScriptedSysCalls::kIoctl);
  DeviceCommand read = DeviceCommand::Make(0x82, 0, 0);
  // The failed transfer left the handles dead, so the command fails without any new ioctl reaching
  // the kernel and its answer stays zero.
  EXPECT_FALSE(SendCommand(link, read));
  EXPECT_EQ(read[1], 0);  // the zero-filled answer
  EXPECT_EQ(sys_.Count(ScriptedSysCalls::kIoctl), ioctls_before);

  // After a re-plug the old handles stay dead; a new discovery opens working ones.
  firmware_.Plug();
  // The handles opened before the unplug still fail; only the handles a new discovery opens work.
  EXPECT_FALSE(SendCommand(link, read));
  ASSERT_EQ(DiscoverDevice(link), 1);
  read = DeviceCommand::Make(0x82, 0, 0);
  EXPECT_TRUE(SendCommand(link, read));
}

TEST_F(HidrawOverFuse, AStarvedBlockReadTimesOut) {
  HidLink link(*platform_, clock_);
  ASSERT_EQ(DiscoverDevice(link), 1);
  FirmwareFaults faults;
  faults.blocks_sent = 1;  // announces 128 bytes, sends one block
  // The read-back then waits for a second block that never arrives, and SendCommandWithBlocks
  // reports failure instead of hanging.
  firmware_.SetFaults(faults);
  Bytes back(140, 0);
  DeviceCommand read = DeviceCommand::Make(0x8C, 0, 0);
  EXPECT_FALSE(SendCommandWithBlocks(link, read, back));
}

TEST_F(HidrawOverFuse, UnplugWakesABlockedReaderWithAFailure) {
  auto events = OpenCollection(0xFF01, 0x0001, HidAccess::kRead);
  auto wake = platform_->CreateReaderEvent();
  ASSERT_TRUE(events && wake);
  // The unplug must reach the reader blocked in poll, which then reports kFailed; the later read
  // fails at once.
  std::thread unplug([&] {
    sys_.WaitForBlockingPolls(1);
    firmware_.Unplug();
  });
  Bytes buffer(40);
  EXPECT_EQ(events->ReadInputUntilWoken(buffer, *wake).status, Status::kFailed);
  unplug.join();
  EXPECT_EQ(events->ReadInput(buffer, 0ms).status, Status::kFailed);
}

TEST_F(HidrawOverFuse, DiscoveryNamesTheNodeItMayNotOpenAndPassesItOver) {
  // Only the command node refuses; the event node still opens, so discovery reports 0 devices but
  // keeps the input handle and names the refused node with its errno.
  mouse_.RefuseOpen(kCommandInterface, EACCES);
  HidLink link(*platform_, clock_);
  EXPECT_EQ(DiscoverDevice(link), 0);
  EXPECT_NE(link.InputHandle(), nullptr);  // the event node is still taken
  EXPECT_EQ(link.LastDiscovery.result, DiscoveryOutcome::Result::kCannotOpen);
  EXPECT_EQ(link.LastDiscovery.node, (server_->Folder() / mouse_.NodeName(kCommandInterface)).string());
  EXPECT_EQ(link.LastDiscovery.error, EACCES);
  EXPECT_TRUE(link.LastDiscovery.NoPermission());

  // Clearing the refusal lets the next discovery connect through the same link.
  mouse_.RefuseOpen(kCommandInterface, 0);
  EXPECT_EQ(DiscoverDevice(link), 1);
  EXPECT_EQ(link.LastDiscovery.result, DiscoveryOutcome::Result::kConnected);
}

TEST_F(HidrawOverFuse, AVanishedServerFailsBlockedAndLaterCalls) {
  auto events = OpenCollection(0xFF01, 0x0001, HidAccess::kRead);
  auto command = OpenCollection(0xFF00, 0xFF00);
  auto wake = platform_->CreateReaderEvent();
  ASSERT_TRUE(events && command && wake);
  // The crash happens while the reader blocks in poll; the kernel then fails that poll and every
  // later call on both handles.
  std::thread crash([&] {
    sys_.WaitForBlockingPolls(1);
    server_->Vanish();
  });
  Bytes buffer(65);
  EXPECT_EQ(events->ReadInputUntilWoken(buffer, *wake).status, Status::kFailed);
  crash.join();
  const Bytes report(9, 0);
  EXPECT_FALSE(command->SetFeature(report));
  EXPECT_FALSE(command->WriteOutput(Bytes(65, 0)));
  EXPECT_EQ(command->ReadInput(buffer, 1000ms).status, Status::kFailed);
  // Enumeration reads the fake sysfs tree, so the path is still found; only opening it through the
  // vanished mount fails.
  EXPECT_FALSE(platform_->Open(PathOf(0xFF00, 0xFF00), HidAccess::kReadWrite).device);
}

}  // namespace
}  // namespace qm::test
