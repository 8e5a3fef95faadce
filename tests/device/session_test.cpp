// The device session's notice and event tables, start-up and hidden paints, on the emulated mouse.
#include <gtest/gtest.h>

#include <cerrno>

#include "base/trace.h"
#include "config/device_image.h"
#include "config/profile_settings.h"
#include "session/device_session.h"
#include "device/hid_link.h"
#include "emulator/mouse_emulator.h"
#include "session_fakes.h"
#include "catalogue/text_catalogue.h"

namespace qm {
namespace {

// The device session's slot reports land in `record`, as they land in the editing session's.
DeviceSession::DeviceSlotSink SlotInto(ProfileSettings& record) {
  // Captures by reference: `record` has to outlive the session holding the sink. The fixtures
  // declare `session` after `live`, so it is destroyed first.
  return [&record](std::uint8_t slot) { record.DeviceSlot = slot; };
}


using test::Balloon;

// Notices are fed by hand in these tests.
class ManualNotices final : public DeviceNoticeSource {
 public:
  // Accepts the handler without keeping it, so no notice ever arrives by itself. Tests call
  // OnDeviceChange directly.
  bool Start(UiPoster&, Handler) override { return true; }
  void Stop() override {}
};

class SessionTest : public ::testing::Test {
 protected:
  // The English catalogue makes balloon texts match the literals below. In DeviceEvents each
  // expected DPI is the stage value times 50, for example 48 gives 2400 and 216 gives 10800. Slot
  // 3's page is filled with 0x33 so reads of it can be recognised.
  SessionTest() {
    BuildCatalogue("EN");
    const uint8_t stages[7] = {8, 16, 48, 72, 100, 150, 216};
    std::copy(std::begin(stages), std::end(stages), applied.StageDpi);
    FirmwareState state = emulator.Firmware().State();
    state.active_slot = 3;
    state.slot_memory[3].config.fill(0x33);
    emulator.Firmware().SetState(state);
  }

  // Unplugging happens before the session is built, so start-up discovery already finds no mouse.
  // The log is cleared afterwards, so Commands() shows only what followed start-up.
  void Start(bool mouse_present = true) {
    if (!mouse_present) emulator.Firmware().Unplug();
    session = std::make_unique<DeviceSession>(link, owner, ui, &notices, image, SlotInto(live), applied);
    ASSERT_TRUE(session->StartSession());
    emulator.Firmware().ClearLog();
  }

  // Command codes the mouse received since the log was last cleared.
  std::vector<uint8_t> Commands() {
    std::vector<uint8_t> codes;
    for (const auto& entry : emulator.Firmware().Log())
      if (entry.kind == TransferKind::kSetFeature) codes.push_back(entry.bytes.at(1));
    return codes;
  }

  MouseEmulator emulator;
  HidLink link{emulator.Platform(), emulator.Clock()};
  test::QueuePoster ui;
  test::RecordingOwner owner;
  ManualNotices notices;
  DeviceImage image{};
  ProfileSettings live{};
  ProfileSettings applied{};
  std::unique_ptr<DeviceSession> session;
};

// Built without the fixture's Start, so the log still holds start-up's commands: only 0x01 was
// sent. Start-up also cleared the image's slot and button page and set the live slot to 0.
TEST_F(SessionTest, StartWithAMouseConnectsAndSetsTheFunctionOption) {
  image.ImageSlot = 5;
  image.ButtonPage.fill(0xEE);
  live.DeviceSlot = 5;
  TraceCapture trace;
  session = std::make_unique<DeviceSession>(link, owner, ui, &notices, image, SlotInto(live), applied);
  ASSERT_TRUE(session->StartSession());
  EXPECT_EQ(link.Connected, 1);
  EXPECT_EQ(Commands(), std::vector<uint8_t>{0x01});
  EXPECT_TRUE(trace.Contains("SetFunctionOption:7c-00\n"));
  EXPECT_EQ(image.ImageSlot, 0);
  EXPECT_EQ(image.ButtonPage, DevicePage{});
  EXPECT_EQ(live.DeviceSlot, 0);
  EXPECT_TRUE(session->OnNonClientPaint());
  EXPECT_EQ(owner.hides, 0);
}

// Of three paints without a mouse, each returns false, but only the first two ask the owner to
// hide the window. Afterwards the counter is back at 0 and nothing is posted.
TEST_F(SessionTest, WithoutAMouseTheFirstTwoPaintsHideTheWindow) {
  Start(/*mouse_present=*/false);
  EXPECT_EQ(link.Connected, 0);
  EXPECT_TRUE(Commands().empty());
  for (int paint = 0; paint < 3; ++paint) EXPECT_FALSE(session->OnNonClientPaint());
  EXPECT_EQ(owner.hides, 2);
  EXPECT_EQ(session->HiddenPaints(), 0u);
  EXPECT_EQ(ui.Queued(), 0u);
}

// Covers three failures: no reader event, a notice source whose start fails, and no notice source
// at all. Each makes StartSession return false with its trace. The final count shows no handle
// opened by discovery is left open.
TEST_F(SessionTest, StartStopsWhenTheReaderEventOrTheNoticesCannotBeSetUp) {
  class NoEventPlatform final : public HidPlatform {
   public:
    explicit NoEventPlatform(HidPlatform& inner) : inner_(inner) {}
    std::optional<std::vector<HidCollectionInfo>> Enumerate() override { return inner_.Enumerate(); }
    HidOpenResult Open(const std::string& path, HidAccess access) override {
      return inner_.Open(path, access);
    }
    std::unique_ptr<ReaderEvent> CreateReaderEvent() override { return nullptr; }

   private:
    // Everything but the reader event is forwarded to the emulator's platform, so discovery itself
    // would succeed.
    HidPlatform& inner_;
  } no_event(emulator.Platform());
  {
    HidLink bare(no_event, emulator.Clock());
    TraceCapture trace;
    DeviceSession failing(bare, owner, ui, &notices, image, SlotInto(live), applied);
    EXPECT_FALSE(failing.StartSession());
    EXPECT_TRUE(trace.Contains("CreateEvent failed."));
  }
  emulator.Notices().FailStart(true);
  for (DeviceNoticeSource* source : {static_cast<DeviceNoticeSource*>(&emulator.Notices()),
                                     static_cast<DeviceNoticeSource*>(nullptr)}) {
    HidLink fresh(emulator.Platform(), emulator.Clock());
    TraceCapture trace;
    DeviceSession failing(fresh, owner, ui, source, image, SlotInto(live), applied);
    EXPECT_FALSE(failing.StartSession());
    EXPECT_TRUE(trace.Contains("RegisterDeviceNotification failed!!!"));
  }
  EXPECT_EQ(emulator.Platform().OpenHandles(), 0);
}

// Traced from the table: arrival accepts "VID_04D9&PID_A116" and "VID_04d9&PID_a116" but not
// "Vid_04d9&Pid_a116". Removal accepts upper case and the mixed "Vid_/Pid_" form but not
// lower-case digits alone. Type 3 and event 0x8001 are ignored. Each notice returns 1.
TEST_F(SessionTest, DeviceChangeNotices) {
  const Balloon detected{"Info", "The system detect Quellmark gaming mouse.", 100};
  const Balloon missing{"Warning", "The system did not detect Quellmark gaming mouse!", 100};
  struct Case {
    const char* name;
    bool mouse_present;
    uint32_t event;
    uint32_t type;
    const char* interface_name;
    // Expected:
    bool discovered;
    std::vector<Balloon> balloons;
    int connected;
    int hides;
    int reloads;
    std::vector<bool> checks;  // what the owner heard when the notice's discovery ended
  } cases[] = {
      {"arrival, upper case", true, 0x8000, 5, R"(\\?\HID#VID_04D9&PID_A116&MI_02#7&1)", true,
       {detected}, 1, 0, 1, {true}},
      {"arrival, lower-case digits", true, 0x8000, 5, "HID#VID_04d9&PID_a116&MI_01", true,
       {detected}, 1, 0, 1, {true}},
      {"arrival, mixed case only", true, 0x8000, 5, "HID#Vid_04d9&Pid_a116&MI_01", false, {}, 1, 0, 0, {}},
      {"arrival, mouse not found", false, 0x8000, 5, "HID#VID_04D9&PID_A116", false, {missing}, 0, 1, 0, {false}},
      {"removal, mixed case", false, 0x8004, 5, "HID#Vid_04d9&Pid_a116&MI_00", false, {missing}, 0, 1, 0, {false}},
      {"removal, upper case", false, 0x8004, 5, "HID#VID_04D9&PID_A116&MI_00", false, {missing}, 0, 1, 0, {false}},
      {"removal, lower-case digits only", false, 0x8004, 5, "HID#VID_04d9&PID_a116", false, {}, 1, 0, 0, {}},
      {"removal, mouse still there", true, 0x8004, 5, "HID#VID_04D9&PID_A116&MI_00", true, {}, 1, 0, 0, {true}},
      {"removal of another device", false, 0x8004, 5, "HID#VID_046D&PID_C31C", false, {}, 1, 0, 0, {}},
      {"not an interface notice", false, 0x8004, 3, "HID#VID_04D9&PID_A116", false, {}, 1, 0, 0, {}},
      {"another event", false, 0x8001, 5, "HID#VID_04D9&PID_A116", false, {}, 1, 0, 0, {}},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    emulator.Firmware().Plug();
    // Each case starts plugged and marked connected, so an ignored notice is seen as Connected
    // staying 1 with no balloon.
    link.Connected = 1;
    if (!c.mouse_present) emulator.Firmware().Unplug();
    // Reset by assignment, so counts and balloons from the previous case do not carry over.
    owner = {};
    emulator.Firmware().ClearLog();
    TraceCapture trace;

    EXPECT_EQ(session->OnDeviceChange(c.event, c.type, c.interface_name), 1);
    ui.RunPending();

    EXPECT_EQ(trace.Contains("Find our hid device.Success"), c.discovered);
    EXPECT_EQ(owner.balloons, c.balloons);
    EXPECT_EQ(link.Connected, c.connected);
    EXPECT_EQ(owner.hides, c.hides);
    EXPECT_EQ(owner.reloads, c.reloads);
    EXPECT_EQ(owner.checks, c.checks);
    // The trace line appears only for a removal that hid the window, not for an arrival that
    // failed to find the mouse.
    EXPECT_EQ(trace.Contains("The system did not detect the gaming mouse."),
              c.event == 0x8004 && c.hides == 1);
  }
}

// The first access-change notice finds the mouse still refused: the owner hears false, with no
// balloon and no hide. Once opens succeed, it is handled like an arrival: the balloon, a reload
// and commands 0x82 then 0x01. While connected, a third notice runs no discovery and sends
// nothing.
TEST_F(SessionTest, AnAccessChangeRetriesOnlyAMissingMouse) {
  const Balloon detected{"Info", "The system detect Quellmark gaming mouse.", 100};
  const std::string name = "HID#VID_04D9&PID_A116#0003:04D9:A116.0003#hidraw2";
  emulator.Platform().FailOpen("MI_02", EACCES);  // present, but not ours to open
  Start();
  ASSERT_EQ(link.Connected, 0);
  EXPECT_TRUE(link.LastDiscovery.NoPermission());

  // Still refused: nothing to announce, the mouse was missing already.
  session->OnDeviceChange(kDeviceAccessChanged, kDeviceTypeInterface, name);
  ui.RunPending();
  EXPECT_TRUE(owner.balloons.empty());
  EXPECT_EQ(owner.hides, 0);
  EXPECT_EQ(owner.checks, std::vector<bool>{false});

  // The rule is in place: the mouse is taken as if it had just been plugged in.
  emulator.Platform().ClearOpenFailures();
  session->OnDeviceChange(kDeviceAccessChanged, kDeviceTypeInterface, name);
  ui.RunPending();
  EXPECT_EQ(link.Connected, 1);
  EXPECT_EQ(owner.balloons, std::vector<Balloon>{detected});
  EXPECT_EQ(owner.reloads, 1);
  EXPECT_EQ(owner.checks, (std::vector<bool>{false, true}));
  EXPECT_EQ(Commands(), (std::vector<uint8_t>{0x82, 0x01}));

  // A connected mouse is left alone.
  emulator.Firmware().ClearLog();
  TraceCapture trace;
  session->OnDeviceChange(kDeviceAccessChanged, kDeviceTypeInterface, name);
  EXPECT_FALSE(trace.Contains("Find our hid device"));
  EXPECT_EQ(owner.checks.size(), 2u);
  EXPECT_TRUE(Commands().empty());
}

// On arrival the session sends 0x82 then 0x01. Slot 3, set in the fixture's constructor, ends up
// in both the image and the live settings, and the button page is cleared.
TEST_F(SessionTest, ArrivalReadsTheActiveSlotAndSetsTheFunctionOption) {
  Start();
  image.ButtonPage.fill(0xEE);
  session->OnDeviceChange(0x8000, 5, "VID_04D9&PID_A116");
  EXPECT_EQ(Commands(), (std::vector<uint8_t>{0x82, 0x01}));
  EXPECT_EQ(image.ImageSlot, 3);
  EXPECT_EQ(live.DeviceSlot, 3);
  EXPECT_EQ(image.ButtonPage, DevicePage{});
}

// These cases run in order on one session. Stage values 0 and 8 fall outside the seven stages and
// do nothing. Kind 9 needs a nonzero value. Kinds 14 and 15 give the connection balloons with a
// 100 ms timeout instead of 5000, and each event returns 0.
TEST_F(SessionTest, DeviceEvents) {
  struct Case {
    uint32_t kind;
    uint32_t value;
    std::vector<uint8_t> commands;
    std::vector<Balloon> balloons;
  } cases[] = {
      {1, 3, {}, {{"Info", "Switch DPI into the third stage (2400 DPI)", 5000}}},
      {2, 4, {0x8C}, {{"Info", "Switch DPI into the fourth stage (3600 DPI)", 5000}}},
      {1, 1, {0x82, 0x8C}, {{"Info", "Switch DPI into the first stage (400 DPI)", 5000}}},
      {3, 7, {0x82, 0x8C}, {{"Info", "Switch DPI into the seven stage (10800 DPI)", 5000}}},
      {2, 0, {}, {}},
      {1, 8, {}, {}},
      {9, 0, {}, {}},
      {9, 2, {}, {{"Info", "Switch to macro key2", 5000}}},
      {14, 0, {}, {{"Info", "The system detect Quellmark gaming mouse.", 100}}},
      {15, 0, {}, {{"Warning", "The system did not detect Quellmark gaming mouse!", 100}}},
      {4, 1, {}, {}},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " value " << c.value);
    owner = {};
    emulator.Firmware().ClearLog();
    EXPECT_EQ(session->OnDeviceEvent(c.kind, c.value), 0);
    EXPECT_EQ(Commands(), c.commands);
    EXPECT_EQ(owner.balloons, c.balloons);
  }
}

// The stage-2 notice stores slot 3 and slot 3's page into the image. After the emulated page is
// refilled with 0x44, stage 4 copies the new bytes into ConfigPages[0].
TEST_F(SessionTest, StageNoticeStoresTheReadBackIntoTheImage) {
  Start();
  session->OnDeviceEvent(1, 2);
  EXPECT_EQ(image.ImageSlot, 3);
  EXPECT_EQ(image.ConfigPages[0], emulator.Firmware().State().slot_memory[3].config);

  // Stage 4 reads the page of the slot read last, without asking for the slot again.
  FirmwareState state = emulator.Firmware().State();
  state.slot_memory[3].config.fill(0x44);
  emulator.Firmware().SetState(state);
  session->OnDeviceEvent(1, 4);
  EXPECT_EQ(image.ConfigPages[0], state.slot_memory[3].config);
}

// With no mouse, no command is sent, but the owner still gets exactly one balloon.
TEST_F(SessionTest, StageNoticeWithoutAMouseSendsNothing) {
  Start(/*mouse_present=*/false);
  session->OnDeviceEvent(1, 1);
  EXPECT_TRUE(Commands().empty());
  ASSERT_EQ(owner.balloons.size(), 1u);
}

}  // namespace
}  // namespace qm
