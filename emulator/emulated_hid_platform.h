#pragma once
// The emulated mouse as a HID platform: enumeration lists its collections (after those of any
// foreign devices added for a test), Open hands out handles that talk to the firmware, and the
// reader event wakes their blocking reads. Like a real hidraw node, every handle keeps its own
// queue of input reports, filled from the moment it was opened, and a handle opened before an
// unplug fails for good.
#include <memory>
#include <string>
#include <vector>

#include "emulator/mouse_firmware.h"
#include "platform/hid_platform.h"

namespace qm {

struct EmulatedBus;

class EmulatedHidPlatform final : public HidPlatform, private FirmwareObserver {
 public:
  // `mouse` must outlive the platform and every handle it opened.
  explicit EmulatedHidPlatform(MouseFirmware& mouse);
  ~EmulatedHidPlatform() override;
  EmulatedHidPlatform(const EmulatedHidPlatform&) = delete;
  EmulatedHidPlatform& operator=(const EmulatedHidPlatform&) = delete;

  // The path of one of the mouse's collections; it names the device as "VID_04D9&PID_A116".
  static std::string CollectionPath(const EmulatedCollection& collection);
  // The device node of the collection's USB interface (the collection path without "&ColNN").
  static std::string InterfacePath(const EmulatedCollection& collection);

  // A collection of some other device, listed before the mouse's. Opening it fails with EACCES,
  // as another user's device node does.
  void AddForeignCollection(HidCollectionInfo info);
  // Open() fails with `error` for every path containing `fragment`, until ClearOpenFailures.
  void FailOpen(std::string fragment, int error);
  void ClearOpenFailures();
  // Enumerate() answers nullopt while set.
  void FailEnumerate(bool fail);

  // Handles currently open (a closed handle is gone from this count).
  int OpenHandles() const;

  std::optional<std::vector<HidCollectionInfo>> Enumerate() override;
  HidOpenResult Open(const std::string& path, HidAccess access) override;
  std::unique_ptr<ReaderEvent> CreateReaderEvent() override;

 private:
  void OnInputReport(int interface, const std::vector<uint8_t>& report,
                     std::chrono::microseconds ready_at) override;
  void OnPresenceChanged(bool present, uint64_t generation) override;

  MouseFirmware* mouse_;
  std::shared_ptr<EmulatedBus> bus_;
};

}  // namespace qm
