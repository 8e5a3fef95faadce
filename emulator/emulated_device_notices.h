#pragma once
// Plug and unplug notices of the emulated mouse: one per collection, named like the collection's
// path, posted to the UI thread when the firmware is plugged in or unplugged.
#include <memory>

#include "emulator/mouse_firmware.h"
#include "platform/device_notices.h"

namespace qm {

class EmulatedDeviceNotices final : public DeviceNoticeSource, private FirmwareObserver {
 public:
  // `mouse` must outlive this source.
  explicit EmulatedDeviceNotices(MouseFirmware& mouse);
  ~EmulatedDeviceNotices() override;

  // Makes the next Start() fail (as a system that refuses the registration would).
  void FailStart(bool fail) { fail_start_ = fail; }

  bool Start(UiPoster& ui, Handler handler) override;
  void Stop() override;

 private:
  struct Delivery;
  void OnInputReport(int, const std::vector<uint8_t>&, std::chrono::microseconds) override {}
  void OnPresenceChanged(bool present, uint64_t generation) override;

  MouseFirmware* mouse_;
  bool fail_start_ = false;
  bool observing_ = false;
  UiPoster* ui_ = nullptr;
  std::shared_ptr<Delivery> delivery_;
};

}  // namespace qm
