/*
 * Serves each emulated mouse interface as a FUSE device node. Each Interface forwards opens,
 * feature reports, writes and input to MouseFirmware for its interface number, returning byte
 * counts or negative errno values the way hidraw does. FirmwareNodes owns one Interface per
 * interface and names them hidraw<first_number + i>. After Attach it observes the firmware,
 * queuing its input reports on the server and marking nodes gone when the mouse leaves. Attach
 * must come before any firmware callback, since those use server_.
 */
#include "tests/transport/firmware_nodes.h"

#include <algorithm>
#include <atomic>
#include <cerrno>

namespace qm::test {

// An interface is numbered when any of its collections has report IDs.
bool InterfaceIsNumbered(int interface) {
  for (const EmulatedCollection& c : MouseCollections()) {
    if (c.interface == interface && !c.report_ids.empty()) return true;
  }
  return false;
}

class FirmwareNodes::Interface final : public FuseNodeBackend {
 public:
  Interface(MouseFirmware& firmware, int interface)
      : firmware_(firmware), interface_(interface), numbered_(InterfaceIsNumbered(interface)) {}

  int Open(uint64_t& token) override {
    // The refusal is checked before presence, so a set errno wins even when the mouse is absent.
    if (const int error = refused_.load(); error != 0) return -error;
    if (!firmware_.Present()) return -ENODEV;
    // The token records the firmware generation at open, so later calls can tell a re-plugged
    // mouse apart.
    token = firmware_.Generation();
    return 0;
  }
  int SetFeature(uint64_t token, std::span<const uint8_t> report) override {
    return firmware_.SetFeature(token, interface_, report) ? Size(report) : Failure(token);
  }
  int GetFeature(uint64_t token, std::span<uint8_t> report) override {
    return firmware_.GetFeature(token, interface_, report) ? Size(report) : Failure(token);
  }
  int Write(uint64_t token, std::span<const uint8_t> report) override {
    return firmware_.WriteOutput(token, interface_, report) ? Size(report) : Failure(token);
  }
  int TakeInput(uint64_t token, std::span<const uint8_t> report) override {
    std::vector<uint8_t> host;
    // An unnumbered interface gets a leading zero report ID byte before the firmware sees the
    // data.
    if (!numbered_) host.push_back(0);
    host.insert(host.end(), report.begin(), report.end());
    return firmware_.TakeInput(token, interface_, host) ? 0 : -ENODEV;
  }

  // errno every open answers with; 0 when opens are served.
  std::atomic<int> refused_{0};

 private:
  static int Size(std::span<const uint8_t> report) { return static_cast<int>(report.size()); }
  // A gone or re-plugged mouse answers as hidraw does for a removed device; a present one that
  // refuses a report stalls, as USB does.
  int Failure(uint64_t token) const {
    // With token 3 and generation 4, or an absent mouse, the result is -ENODEV; a present mouse
    // with the same generation gives -EPIPE.
    return !firmware_.Present() || firmware_.Generation() != token ? -ENODEV : -EPIPE;
  }

  MouseFirmware& firmware_;
  int interface_;
  bool numbered_;
};

void FirmwareNodes::RefuseOpen(int interface, int error) {
  // at() throws for an interface number outside the owned interfaces.
  interfaces_.at(static_cast<size_t>(interface))->refused_ = error;
}

FirmwareNodes::FirmwareNodes(MouseFirmware& firmware, int first_number)
    : firmware_(firmware), first_number_(first_number) {
  for (int i = 0; i < kMouseInterfaceCount; ++i) {
    interfaces_.push_back(std::make_unique<Interface>(firmware, i));
  }
}

FirmwareNodes::~FirmwareNodes() {
  // The observer is only added in Attach, so it is only removed when Attach set server_.
  if (server_ != nullptr) firmware_.RemoveObserver(this);
}

std::string FirmwareNodes::NodeName(int interface) const {
  return "hidraw" + std::to_string(first_number_ + interface);
}

std::vector<FuseHidServer::Node> FirmwareNodes::Nodes() {
  std::vector<FuseHidServer::Node> nodes;
  // The raw pointers stay valid for as long as interfaces_ owns the Interface objects.
  for (int i = 0; i < kMouseInterfaceCount; ++i) nodes.push_back({NodeName(i), interfaces_[i].get()});
  return nodes;
}

void FirmwareNodes::Attach(FuseHidServer& server) {
  server_ = &server;
  firmware_.AddObserver(this);
}

// Reports are queued at once; `ready_at` (the slow-answer fault) is not honoured here.
void FirmwareNodes::OnInputReport(int interface, const std::vector<uint8_t>& report,
                                  std::chrono::microseconds) {
  // Reports for an unknown interface, and empty reports, are dropped.
  if (interface < 0 || interface >= kMouseInterfaceCount || report.empty()) return;
  // hidraw hands over an unnumbered report without the (zero) report ID byte.
  const bool numbered = InterfaceIsNumbered(interface);
  const size_t skip = numbered ? 0 : 1;
  // An unnumbered report of one byte would be empty after the ID byte is skipped, so it is
  // dropped.
  if (report.size() <= skip) return;  // hid core never passes an empty report on
  std::vector<uint8_t> raw(report.size() - skip);
  std::copy(report.begin() + static_cast<std::ptrdiff_t>(skip), report.end(), raw.begin());
  server_->QueueInput(NodeName(interface), std::move(raw));
}

void FirmwareNodes::OnPresenceChanged(bool present, uint64_t) {
  // Every node is marked gone or back together, following the mouse's presence.
  for (int i = 0; i < kMouseInterfaceCount; ++i) server_->SetGone(NodeName(i), !present);
}

}  // namespace qm::test
