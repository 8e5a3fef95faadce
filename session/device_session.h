#pragma once
// The device session: connects at start-up, follows plug and unplug notices, runs the event
// reader and turns the mouse's events and every change of connection into tray balloons.
// Everything here runs on the UI thread except the reader, which only posts.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "device/event_reader.h"
#include "platform/device_notices.h"
#include "platform/ui_poster.h"

namespace qm {

class HidLink;
struct DeviceImage;
struct ProfileSettings;

// What the session asks of the window that owns it. Called on the UI thread.
class SessionOwner {
 public:
  virtual ~SessionOwner() = default;
  // A tray balloon with the information icon.
  virtual void ShowBalloon(std::string_view title, std::string_view text, int timeout_ms) = 0;
  virtual void HideMainWindow() = 0;
  // Reload the current profile's record and its text file from the store.
  virtual void ReloadCurrentProfile() = 0;
  // A plug notice's discovery has ended (arrival, removal or a change of access rights).
  // HidLink::Connected holds its result; HidLink::LastDiscovery says why a failed one failed.
  virtual void ConnectionChecked(bool connected) = 0;
};

// Device event kinds the program posts itself.
inline constexpr uint8_t kEventMouseDetected = 14;
inline constexpr uint8_t kEventMouseNotDetected = 15;

class DeviceSession {
 public:
  // Where the slot the mouse plays goes (the editing session's SetDeviceSlot).
  using DeviceSlotSink = std::function<void(std::uint8_t slot)>;

  // Every reference must outlive the session. `image` and `applied` are the editing session's
  // device image and applied copy.
  DeviceSession(HidLink& link, SessionOwner& owner, UiPoster& ui, DeviceNoticeSource* notices,
                DeviceImage& image, DeviceSlotSink device_slot, const ProfileSettings& applied);
  ~DeviceSession();  // Shutdown()
  DeviceSession(const DeviceSession&) = delete;
  DeviceSession& operator=(const DeviceSession&) = delete;

  // Discovery, the reader's event and thread, the device notices. False when the window's
  // initialisation must be abandoned (no event could be created, or notices cannot be watched).
  bool StartSession();

  // A device-change notice (event 0x8000 arrival, 0x8004 removal complete; while no mouse is
  // connected, kDeviceAccessChanged retries discovery quietly). Always returns 1.
  int OnDeviceChange(uint32_t event, uint32_t device_type, std::string_view interface_name);
  int OnDeviceChange(const DeviceNotice& notice) {
    return OnDeviceChange(notice.event, notice.device_type, notice.interface_name);
  }

  // A device event (reported by the mouse, or posted by the session). Returns 0.
  int OnDeviceEvent(uint32_t kind, uint32_t value);

  // The window's non-client paint: true when it should paint normally. While no mouse is
  // connected, the first HiddenPaints of these hide the window instead.
  bool OnNonClientPaint();
  uint32_t HiddenPaints() const { return hidden_paints_; }

  // Stops the notices and the reader and closes both handles. Safe to call twice.
  void Shutdown();

 private:
  void Post(uint8_t kind, uint8_t value);
  void OnArrival();
  void OnRemoval();
  void OnAccessChanged();
  // The mouse was found on a notice: set it up as a freshly plugged one.
  void TakeArrivedMouse();
  void WakeReader();

  HidLink& link_;
  SessionOwner& owner_;
  UiPoster& ui_;
  DeviceNoticeSource* notices_;
  DeviceImage& image_;
  DeviceSlotSink device_slot_;
  const ProfileSettings& applied_;
  uint32_t hidden_paints_ = 2;
  std::unique_ptr<EventReader> reader_;
  // Tasks posted to the UI thread hold this weakly; they do nothing once the session is gone.
  std::shared_ptr<DeviceSession*> self_;
};

}  // namespace qm
