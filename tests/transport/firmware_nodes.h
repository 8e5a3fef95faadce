#pragma once
// Serves the emulated mouse's USB interfaces as hidraw-like nodes: one FuseNodeBackend per
// interface answers from the firmware model, and the firmware's input reports are queued on the
// matching node in hidraw's layout (no report ID byte for an interface without report IDs).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "emulator/mouse_firmware.h"
#include "tests/transport/fuse_hid_server.h"

namespace qm::test {

class FirmwareNodes final : public FirmwareObserver {
 public:
  // The interfaces become nodes "hidraw<first_number>", "hidraw<first_number + 1>", ...
  FirmwareNodes(MouseFirmware& firmware, int first_number);
  ~FirmwareNodes() override;

  std::string NodeName(int interface) const;
  // Opens of the interface's node fail with `error` (0: they work again), as the kernel refuses
  // a node the user has no rights to; root, who runs the tests, would pass any file mode.
  void RefuseOpen(int interface, int error);
  std::vector<FuseHidServer::Node> Nodes();
  // Starts forwarding input reports and plug state to the server's nodes.
  void Attach(FuseHidServer& server);

  void OnInputReport(int interface, const std::vector<uint8_t>& report,
                     std::chrono::microseconds ready_at) override;
  void OnPresenceChanged(bool present, uint64_t generation) override;

 private:
  class Interface;
  MouseFirmware& firmware_;
  int first_number_;
  std::vector<std::unique_ptr<Interface>> interfaces_;
  FuseHidServer* server_ = nullptr;
};

// Whether the interface's reports carry a report ID byte on hidraw.
bool InterfaceIsNumbered(int interface);

}  // namespace qm::test
