#pragma once
// The hidraw nodes sysfs lists, with their device IDs and report descriptors:
// <sysfs root>/class/hidraw/hidrawN/device/{uevent,report_descriptor}. Reading them needs no
// access to the device nodes themselves.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct HidrawNode {
  std::string name;  // "hidraw3"
  uint16_t bus = 0;
  uint16_t vendor_id = 0;
  uint16_t product_id = 0;
  std::vector<uint8_t> descriptor;
};

// Every node with a readable uevent (carrying HID_ID) and report descriptor, ordered by node
// number. Nodes that vanish or are unreadable while being listed are left out. nullopt only
// when the class folder exists but cannot be listed; a missing folder means no HID devices.
std::optional<std::vector<HidrawNode>> ListHidrawNodes(const std::filesystem::path& sysfs_root);

// One node by name ("hidraw3"); nullopt when it is gone or unreadable.
std::optional<HidrawNode> ReadHidrawNode(const std::filesystem::path& sysfs_root,
                                         std::string_view name);

// Parses the HID_ID line of a uevent text ("HID_ID=0003:000004D9:0000A116").
bool ParseHidId(std::string_view uevent, uint16_t& bus, uint16_t& vendor_id,
                uint16_t& product_id);

}  // namespace qm
