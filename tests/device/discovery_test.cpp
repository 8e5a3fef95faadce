// Discovery over a scripted list of HID collections, and over the emulated mouse.
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <optional>

#include "base/trace.h"
#include "device/discovery.h"
#include "device/hid_link.h"
#include "emulator/mouse_emulator.h"

namespace qm {
namespace {

// A handle that only remembers which collection it came from. Any I/O on it is a test failure:
// discovery opens, it never talks.
class InertDevice final : public HidDevice {
 public:
  // Keeps the collection path so the fixture can tell, by downcasting a handle, which collection
  // discovery opened it from.
  explicit InertDevice(std::string opened_path) : path(std::move(opened_path)) {}
  // Each I/O override fails the test through Unexpected. ADD_FAILURE records the failure and lets
  // the test run on, and returning false hands discovery an ordinary error.
  bool SetFeature(std::span<const uint8_t>) override { return Unexpected(); }
  bool GetFeature(std::span<uint8_t>) override { return Unexpected(); }
  bool WriteOutput(std::span<const uint8_t>) override { return Unexpected(); }
  HidReadResult ReadInput(std::span<uint8_t>, std::chrono::milliseconds) override {
    Unexpected();
    return {};
  }
  HidReadResult ReadInputUntilWoken(std::span<uint8_t>, ReaderEvent&) override {
    Unexpected();
    return {};
  }
  void DiscardQueuedInput() override { Unexpected(); }
  // Read by InputPath and CommandPath; "previous" and "old-commands" mark handles installed by the
  // tests rather than opened by discovery.
  const std::string path;

 private:
  static bool Unexpected() {
    ADD_FAILURE() << "discovery must not do I/O";
    return false;
  }
};

// Replays a listing set by the test. An empty optional stands for a listing that could not be
// made. Open records each attempt with its access mode, failed ones included. It then returns the
// errno scripted in open_errors with no device, or a new InertDevice with error 0.
class ScriptedPlatform final : public HidPlatform {
 public:
  std::optional<std::vector<HidCollectionInfo>> Enumerate() override { return collections; }
  HidOpenResult Open(const std::string& path, HidAccess access) override {
    // Recorded before the error lookup, so an empty `opened` proves discovery never tried to open
    // anything, not just that nothing opened.
    opened.push_back({path, access});
    if (auto it = open_errors.find(path); it != open_errors.end()) return {nullptr, it->second};
    return {std::make_unique<InertDevice>(path), 0};
  }
  // No reader event exists here, and the fixture never sets link.ReaderEvent, so discovery in
  // these tests has nothing to signal.
  std::unique_ptr<ReaderEvent> CreateReaderEvent() override { return nullptr; }

  std::optional<std::vector<HidCollectionInfo>> collections;
  // Keyed by collection path. A path that is absent opens successfully.
  std::map<std::string, int> open_errors;
  std::vector<std::pair<std::string, HidAccess>> opened;
};

// Argument order follows HidCollectionInfo: ids, usage page and usage, then input, output and
// feature report lengths. The value after the product id is fixed at 0x0100, and node defaults to
// empty.
HidCollectionInfo Collection(std::string path, uint16_t vid, uint16_t pid, uint16_t page,
                             uint16_t usage, uint16_t in, uint16_t out, uint16_t feature,
                             std::string node = {}) {
  return {std::move(path), vid, pid, 0x0100, page, usage, in, out, feature, std::move(node)};
}

// The sane mouse: other devices first, then its collections in interface order.
const std::vector<HidCollectionInfo> kSystem = {
    Collection("keyboard", 0x046D, 0xC31C, 0x0001, 0x0006, 9, 2, 0),
    Collection("other-vendor-cmd", 0x1234, 0xA116, 0xFF00, 0xFF00, 65, 65, 9),
    Collection("other-product-cmd", 0x04D9, 0x1234, 0xFF00, 0xFF00, 65, 65, 9),
    Collection("mouse", 0x04D9, 0xA116, 0x0001, 0x0002, 8, 0, 0),
    Collection("mouse-keyboard", 0x04D9, 0xA116, 0x0001, 0x0006, 9, 2, 0),
    Collection("events", 0x04D9, 0xA116, 0xFF01, 0x0001, 8, 0, 0),
    Collection("commands", 0x04D9, 0xA116, 0xFF00, 0xFF00, 65, 65, 9),
};

class DiscoveryTest : public ::testing::Test {
 protected:
  // Installs a handle that discovery did not open, so a test can check whether discovery replaced
  // the input handle. The returned pointer is compared by identity.
  std::shared_ptr<HidDevice> PreviousInput() {
    auto previous = std::make_shared<InertDevice>("previous");
    link.SetInputHandle(previous);
    return previous;
  }
  // Every handle in this fixture comes from ScriptedPlatform, PreviousInput or a test's own
  // InertDevice, so the downcast holds. An absent handle reads as "".
  std::string InputPath() {
    auto input = link.InputHandle();
    return input ? static_cast<InertDevice&>(*input).path : "";
  }
  std::string CommandPath() {
    return link.CommandHandle ? static_cast<InertDevice&>(*link.CommandHandle).path : "";
  }

  // Declared before link, so the platform is built first and destroyed last, outliving the HidLink
  // that holds it.
  ScriptedPlatform platform;
  HidLink link{platform};
};

// Of the seven kSystem entries, only the two with vendor 04D9, product A116 and usage pages FF01
// and FF00 are opened. Events are opened read-only and commands read-write. Their lengths 8, 65
// and 9 are copied into the link.
TEST_F(DiscoveryTest, OpensOnlyTheEventAndCommandCollectionsOfTheMouse) {
  platform.collections = kSystem;
  TraceCapture trace;
  EXPECT_EQ(DiscoverDevice(link), 1);
  using Opened = std::vector<std::pair<std::string, HidAccess>>;
  EXPECT_EQ(platform.opened, (Opened{{"events", HidAccess::kRead}, {"commands", HidAccess::kReadWrite}}));
  EXPECT_EQ(InputPath(), "events");
  EXPECT_EQ(CommandPath(), "commands");
  EXPECT_EQ(link.EventInputLength, 8);
  EXPECT_EQ(link.CommandInputLength, 65);
  EXPECT_EQ(link.FeatureLength, 9);
  EXPECT_EQ(link.Connected, 1);
  EXPECT_TRUE(trace.Contains("Find our hid device.Success\n"));
  // The trace prints lengths in hex: 0x41 is the 65-byte input and output reports, and 0x0009 is
  // the 9-byte feature report.
  EXPECT_TRUE(trace.Contains("DevicePath:commands,\nUsage:0xff00\n, UsagePage:0xff00\n,"
                             "FeatureReportByteLength:0x0009\n,InputReportByteLength:0x41\n,"
                             "OutputReportByteLength:0x41\n"));
}

// A feature length of 8 instead of 9, or an input length of 0, rejects a collection before Open is
// reached. Since nothing is opened, the old input handle survives and no command handle appears.
TEST_F(DiscoveryTest, RefusesCollectionsWithTheWrongReportLengths) {
  // A command collection with an 8-byte feature report and an event collection without input.
  platform.collections = {
      Collection("events", 0x04D9, 0xA116, 0xFF01, 0x0001, 0, 0, 0),
      Collection("commands", 0x04D9, 0xA116, 0xFF00, 0xFF00, 65, 65, 8),
  };
  auto previous = PreviousInput();
  EXPECT_EQ(DiscoverDevice(link), 0);
  EXPECT_TRUE(platform.opened.empty());
  EXPECT_EQ(link.InputHandle(), previous);
  EXPECT_EQ(link.CommandHandle, nullptr);
  EXPECT_EQ(link.Connected, 0);
}

// With the command collection listed first, discovery returns 1 after opening it and never opens
// the event collection listed after it. The previous input handle stays in place.
TEST_F(DiscoveryTest, CommandCollectionFirstLeavesTheInputHandleAlone) {
  platform.collections = {kSystem[6], kSystem[5]};
  auto previous = PreviousInput();
  EXPECT_EQ(DiscoverDevice(link), 1);
  EXPECT_EQ(link.InputHandle(), previous);
  EXPECT_EQ(CommandPath(), "commands");
  EXPECT_EQ(platform.opened.size(), 1u);
}

// locked-commands is inserted at index 3, ahead of the real command collection. Its EACCES does
// not end discovery, which goes on to open "commands". The event collection's failure leaves the
// old input handle untouched.
TEST_F(DiscoveryTest, ACollectionThatCannotBeOpenedIsPassedOver) {
  // Two command collections listed (the mouse seen through two nodes, one not ours to open).
  platform.collections = kSystem;
  platform.collections->insert(platform.collections->begin() + 3,
                               Collection("locked-commands", 0x04D9, 0xA116, 0xFF00, 0xFF00, 65, 65, 9));
  platform.open_errors["locked-commands"] = EACCES;
  platform.open_errors["events"] = EACCES;
  auto previous = PreviousInput();
  EXPECT_EQ(DiscoverDevice(link), 1);
  EXPECT_EQ(CommandPath(), "commands");
  EXPECT_EQ(link.InputHandle(), previous);
}

// The second list holds only kSystem's first three entries. "other-vendor-cmd" matches the product
// but not the vendor, and "other-product-cmd" the reverse, so both ids must match. In both runs,
// existing input and command handles are kept.
TEST_F(DiscoveryTest, NoMouseOrNoListLeavesBothHandles) {
  for (auto list : {std::optional<std::vector<HidCollectionInfo>>(),
                    std::optional(std::vector<HidCollectionInfo>(kSystem.begin(), kSystem.begin() + 3))}) {
    platform.collections = list;
    auto previous = PreviousInput();
    link.CommandHandle = std::make_unique<InertDevice>("old-commands");
    EXPECT_EQ(DiscoverDevice(link), 0);
    EXPECT_EQ(link.InputHandle(), previous);
    EXPECT_EQ(CommandPath(), "old-commands");
  }
}

// Traced from the table: a list with only the event collection still counts as no mouse. When both
// collections fail, the reported node is the command collection's /dev/hidraw5. With two failing
// command collections, the first one's node and EBUSY are kept, not the later EACCES. NoPermission
// is true for EACCES and EPERM only.
TEST_F(DiscoveryTest, TheOutcomeSaysWhyThereIsNoMouse) {
  using Result = DiscoveryOutcome::Result;
  const HidCollectionInfo events = Collection("events", 0x04D9, 0xA116, 0xFF01, 0x0001, 8, 0, 0, "/dev/hidraw4");
  const HidCollectionInfo commands = Collection("commands", 0x04D9, 0xA116, 0xFF00, 0xFF00, 65, 65, 9, "/dev/hidraw5");
  const HidCollectionInfo spare = Collection("spare-commands", 0x04D9, 0xA116, 0xFF00, 0xFF00, 65, 65, 9, "/dev/hidraw7");
  const struct Case {
    const char* what;
    std::optional<std::vector<HidCollectionInfo>> list;
    std::map<std::string, int> open_errors;
    Result result;
    std::string node;
    int error;
    bool no_permission;
  } cases[] = {
      {"no listing", std::nullopt, {}, Result::kNoListing, "", 0, false},
      {"other devices only", std::vector(kSystem.begin(), kSystem.begin() + 3), {}, Result::kNoMouse, "", 0, false},
      {"only the event collection", std::vector{events}, {}, Result::kNoMouse, "", 0, false},
      {"no permission", std::vector{events, commands}, {{"events", EACCES}, {"commands", EACCES}},
       Result::kCannotOpen, "/dev/hidraw5", EACCES, true},
      {"not permitted", std::vector{commands}, {{"commands", EPERM}}, Result::kCannotOpen, "/dev/hidraw5", EPERM, true},
      {"busy", std::vector{commands}, {{"commands", EBUSY}}, Result::kCannotOpen, "/dev/hidraw5", EBUSY, false},
      {"first of two fails", std::vector{commands, spare}, {{"commands", EBUSY}, {"spare-commands", EACCES}},
       Result::kCannotOpen, "/dev/hidraw5", EBUSY, false},
      {"a second one opens", std::vector{commands, spare}, {{"commands", EACCES}}, Result::kConnected, "", 0, false},
  };
  for (const Case& c : cases) {
    platform.collections = c.list;
    platform.open_errors = c.open_errors;
    // A stale outcome is planted before each run, so each case shows that discovery rewrites the
    // result, node and error, down to an empty node and error 0.
    link.LastDiscovery = {Result::kCannotOpen, "stale", EIO};
    DiscoverDevice(link);
    EXPECT_EQ(link.LastDiscovery.result, c.result) << c.what;
    EXPECT_EQ(link.LastDiscovery.node, c.node) << c.what;
    EXPECT_EQ(link.LastDiscovery.error, c.error) << c.what;
    EXPECT_EQ(link.LastDiscovery.NoPermission(), c.no_permission) << c.what;
  }
}

TEST(DiscoveryOnTheEmulator, FindsTheMouseBehindAnotherDeviceAndSignalsTheReader) {
  MouseEmulator emulator;
  emulator.Platform().AddForeignCollection(
      Collection("foreign", 0x046D, 0xC077, 0x0001, 0x0002, 5, 0, 0));
  HidLink link(emulator.Platform(), emulator.Clock());
  // The reader event has to be on the link before discovery, because a successful discovery sets
  // it for the reader.
  link.ReaderEvent = emulator.Platform().CreateReaderEvent();
  EXPECT_EQ(DiscoverDevice(link), 1);
  EXPECT_TRUE(link.ReaderEvent->IsSet());
  EXPECT_EQ(link.EventInputLength, 8);
  EXPECT_EQ(link.CommandInputLength, 65);
  EXPECT_EQ(link.FeatureLength, 9);
  // Two handles means the foreign collection was not opened, only the event and command
  // collections.
  EXPECT_EQ(emulator.Platform().OpenHandles(), 2);

  // The emulated mouse names the node of the command collection's interface.
  emulator.Platform().FailOpen("MI_02", EACCES);
  EXPECT_EQ(DiscoverDevice(link), 0);
  EXPECT_TRUE(link.LastDiscovery.NoPermission());
  EXPECT_EQ(link.LastDiscovery.node, "emulator:VID_04D9&PID_A116&MI_02");

  // Once unplugged, the emulator lists no mouse collections, so the result is kNoMouse rather than
  // kCannotOpen.
  emulator.Firmware().Unplug();
  EXPECT_EQ(DiscoverDevice(link), 0);
  EXPECT_EQ(link.LastDiscovery.result, DiscoveryOutcome::Result::kNoMouse);
}

}  // namespace
}  // namespace qm
