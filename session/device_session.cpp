/*
 * Connects to a HID mouse at start-up, follows plug, unplug and access-change notices, and turns
 * device events into tray balloons. StartSession runs discovery, creates the reader's event,
 * starts an EventReader whose callback only posts to the UI thread, and then subscribes to device
 * notices. Both paths reach the session only through a weak pointer to self_, so tasks that
 * outlive it do nothing. Arrival and a change of access share TakeArrivedMouse, which clears the
 * image, reads the active slot, hands it to the slot sink and reloads the profile before waking
 * the reader. link_.Connected is the shared state that gates the reads, the paints and the
 * reader's wake-ups.
 */
#include "session/device_session.h"

#include <string>

#include "base/trace.h"
#include "config/device_image.h"
#include "config/profile_settings.h"
#include "device/discovery.h"
#include "device/hid_link.h"
#include "device/mouse_commands.h"
#include "catalogue/text_catalogue.h"

namespace qm {
namespace {

constexpr int kEventBalloonTimeout = 5000;
constexpr int kConnectionBalloonTimeout = 100;
constexpr std::string_view kTitleInfo = "Info";
constexpr std::string_view kTitleWarning = "Warning";

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Which reads a DPI stage notice sends before its balloon.
struct StageReads {
  bool active_slot;
  bool config_page;
};

// Stage 3 sends no reads, stage 4 reads only the config page, and any other stage also refreshes
// the active slot first; for example, value 4 gives {false, true}.
StageReads ReadsForStage(uint32_t stage) {
  switch (stage) {
    case 3: return {false, false};
    case 4: return {false, true};
    default: return {true, true};
  }
}

}  // namespace

DeviceSession::DeviceSession(HidLink& link, SessionOwner& owner, UiPoster& ui,
                             DeviceNoticeSource* notices, DeviceImage& image,
                             DeviceSlotSink device_slot, const ProfileSettings& applied)
    : link_(link), owner_(owner), ui_(ui), notices_(notices), image_(image),
      device_slot_(std::move(device_slot)), applied_(applied), self_(std::make_shared<DeviceSession*>(this)) {}

DeviceSession::~DeviceSession() { Shutdown(); }

bool DeviceSession::StartSession() {
  if (DiscoverDevice(link_)) {
    link_.Connected = 1;
    ClearDeviceImage(image_);
    device_slot_(image_.ImageSlot);
    SetFunctionOption(link_);
  } else {
    link_.Connected = 0;
  }

  link_.ReaderEvent = link_.Platform().CreateReaderEvent();
  if (!link_.ReaderEvent) {
    Trace("CreateEvent failed.");
    return false;
  }

  // The reader and notice callbacks capture this weak copy rather than the session itself, so a
  // task that runs after destruction finds the lock empty and returns.
  std::weak_ptr<DeviceSession*> weak = self_;
  reader_ = std::make_unique<EventReader>(link_, [this, weak](uint8_t kind, uint8_t value) {
    // On the reader thread: hand the event to the UI thread and touch nothing else.
    ui_.Post([weak, kind, value] {
      if (auto self = weak.lock()) (*self)->OnDeviceEvent(kind, value);
    });
  });
  reader_->Start();

  if (!notices_ || !notices_->Start(ui_, [weak](const DeviceNotice& notice) {
        if (auto self = weak.lock()) (*self)->OnDeviceChange(notice);
      })) {
    Trace("RegisterDeviceNotification failed!!!");
    return false;
  }
  return true;
}

int DeviceSession::OnDeviceChange(uint32_t event, uint32_t device_type,
                                  std::string_view interface_name) {
  // Notices for other device types are ignored, and every path returns 1.
  if (device_type != kDeviceTypeInterface) return 1;
  // Interface names are matched by substring against the listed spellings of the identifier; the
  // access-changed branch applies only while no mouse is connected.
  if (event == kDeviceArrival &&
      (Contains(interface_name, "VID_04d9&PID_a116") || Contains(interface_name, "VID_04D9&PID_A116")))
    OnArrival();
  else if (event == kDeviceRemoveComplete &&
           (Contains(interface_name, "Vid_04d9&Pid_a116") ||
            Contains(interface_name, "VID_04D9&PID_A116")))
    OnRemoval();
  else if (event == kDeviceAccessChanged && !link_.Connected &&
           Contains(interface_name, "VID_04D9&PID_A116"))
    OnAccessChanged();
  return 1;
}

void DeviceSession::OnArrival() {
  if (!DiscoverDevice(link_)) {
    Post(kEventMouseNotDetected, 0);
    owner_.HideMainWindow();
    link_.Connected = 0;
    owner_.ConnectionChecked(false);
    return;
  }
  TakeArrivedMouse();
}

void DeviceSession::OnAccessChanged() {
  // A mouse that could not be opened may be usable now (its access rule was just installed).
  // Still unusable: nothing to announce, the mouse was missing already.
  if (!DiscoverDevice(link_)) {
    owner_.ConnectionChecked(false);
    return;
  }
  TakeArrivedMouse();
}

void DeviceSession::TakeArrivedMouse() {
  Post(kEventMouseDetected, 0);
  link_.Connected = 1;
  ClearDeviceImage(image_);
  uint8_t slot = 0;
  GetActiveSlot(link_, &slot);
  image_.ImageSlot = slot;
  device_slot_(slot);
  SetFunctionOption(link_);
  owner_.ReloadCurrentProfile();
  // Only now: a reader woken while Connected was still 0 would go back to sleep for good.
  WakeReader();
  owner_.ConnectionChecked(true);
}

void DeviceSession::OnRemoval() {
  // Discovery runs again because a removal notice may concern another interface of a mouse that is
  // still attached.
  if (DiscoverDevice(link_)) {
    // Another collection went away; the mouse is still there (with freshly opened handles).
    link_.Connected = 1;
    WakeReader();
    owner_.ConnectionChecked(true);
    return;
  }
  Trace("The system did not detect the gaming mouse.");
  Post(kEventMouseNotDetected, 0);
  owner_.HideMainWindow();
  link_.Connected = 0;
  owner_.ConnectionChecked(false);
}

int DeviceSession::OnDeviceEvent(uint32_t kind, uint32_t value) {
  switch (kind) {
    case 1:
    case 2:
    case 3: {
      // This check keeps value - 1 within 0..6 for StageDpi and the catalogue offset.
      if (value < 1 || value > 7) break;
      const StageReads reads = ReadsForStage(value);
      if (link_.Connected) {
        if (reads.active_slot) GetActiveSlot(link_, &image_.ImageSlot);
        if (reads.config_page) {
          uint8_t announced = 0;
          ReadConfigPage(link_, image_.ImageSlot, image_.ConfigPages[0], &announced);
        }
      }
      std::string text = CatalogueText(kSlotDpiStageSwitch1 + static_cast<int>(value) - 1);
      // For example, value 2 with StageDpi[1] equal to 16 appends "(800 DPI)".
      text += "(" + std::to_string(applied_.StageDpi[value - 1] * 50) + " DPI)";
      owner_.ShowBalloon(kTitleInfo, text, kEventBalloonTimeout);
      break;
    }
    case 9:
      if (value != 0)
        owner_.ShowBalloon(kTitleInfo, CatalogueText(kSlotSwitchToMacroKey) + std::to_string(value),
                           kEventBalloonTimeout);
      break;
    // Self-posted connection events get the short timeout, while the mouse's own events get the
    // long one.
    case kEventMouseDetected:
      owner_.ShowBalloon(kTitleInfo, CatalogueText(kSlotMouseDetected), kConnectionBalloonTimeout);
      break;
    case kEventMouseNotDetected:
      owner_.ShowBalloon(kTitleWarning, CatalogueText(kSlotMouseNotDetected),
                         kConnectionBalloonTimeout);
      break;
    default:
      break;
  }
  return 0;
}

bool DeviceSession::OnNonClientPaint() {
  if (link_.Connected) return true;
  // hidden_paints_ starts at 2, so the first two non-client paints without a mouse hide the window
  // and later ones just skip normal painting.
  if (hidden_paints_ > 0) {
    --hidden_paints_;
    owner_.HideMainWindow();
  }
  return false;
}

void DeviceSession::Shutdown() {
  // Notices stop first so no new change handling starts, and the reader is stopped and destroyed
  // before the link's handles close; repeated calls find reader_ already null.
  if (notices_) notices_->Stop();
  if (reader_) reader_->Stop();
  reader_.reset();
  link_.CloseHandles();
}

// Self-generated events go through the UI queue like the reader's, so their balloons appear after
// the current handler returns.
void DeviceSession::Post(uint8_t kind, uint8_t value) {
  std::weak_ptr<DeviceSession*> weak = self_;
  ui_.Post([weak, kind, value] {
    if (auto self = weak.lock()) (*self)->OnDeviceEvent(kind, value);
  });
}

void DeviceSession::WakeReader() {
  if (link_.ReaderEvent) link_.ReaderEvent->Set();
}

}  // namespace qm
