#pragma once
// Arrival and removal notices of HID device interfaces, as the device session follows them.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui_poster.h"

namespace qm {

// The event codes of the notices the session examines; a source may deliver others.
inline constexpr uint32_t kDeviceArrival = 0x8000;
inline constexpr uint32_t kDeviceRemoveComplete = 0x8004;
// Not one of Windows' codes: the interface's access rights may have changed (on Linux, udev's
// "change" event, which installing an access rule triggers for present devices).
inline constexpr uint32_t kDeviceAccessChanged = 0x8100;
// Device type of a device-interface notice; only these are examined.
inline constexpr uint32_t kDeviceTypeInterface = 5;

struct DeviceNotice {
  uint32_t event = 0;                        // kDeviceArrival, kDeviceRemoveComplete, ...
  uint32_t device_type = kDeviceTypeInterface;
  // The interface's name. It carries the device's IDs as "VID_xxxx&PID_xxxx" with upper-case hex
  // digits (this mouse: "VID_04D9&PID_A116"), so the session's text search finds them.
  std::string interface_name;
};

class DeviceNoticeSource {
 public:
  using Handler = std::function<void(const DeviceNotice&)>;
  virtual ~DeviceNoticeSource() = default;

  // Starts watching HID interfaces appearing and going away. Each notice reaches `handler` on the
  // UI thread, posted through `ui`, in the order the system reported them; a notice for an
  // interface is delivered after the interface has appeared in (arrival) or left (removal)
  // HidPlatform::Enumerate(). False when watching cannot start (nothing will be delivered).
  virtual bool Start(UiPoster& ui, Handler handler) = 0;

  // Stops delivering; no handler call starts after Stop returns. Safe to call twice, and
  // without a Start before it.
  virtual void Stop() = 0;
};

}  // namespace qm
