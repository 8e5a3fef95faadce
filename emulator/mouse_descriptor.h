#pragma once
// The emulated mouse's USB HID interfaces: their report descriptors (the bytes a real mouse hands
// the host) and the top-level collections those descriptors declare.
//
//   interface 0: boot mouse (no report IDs)
//   interface 1: keyboard (ID 1), consumer control (ID 2), system control (ID 3) and the
//                event collection, usage page 0xFF01 usage 0x0001 (ID 6)
//   interface 2: the command collection, usage page 0xFF00 usage 0xFF00 (no report IDs):
//                8-byte feature, 64-byte input and 64-byte output reports
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace qm {

inline constexpr int kMouseInterfaceCount = 3;
inline constexpr int kBootMouseInterface = 0;
inline constexpr int kEventInterface = 1;
inline constexpr int kCommandInterface = 2;
inline constexpr uint8_t kEventReportId = 0x06;

struct EmulatedCollection {
  int interface = 0;
  int index = 0;  // top-level collection number within its interface, from 0
  uint16_t usage_page = 0;
  uint16_t usage = 0;
  std::vector<uint8_t> report_ids;  // empty: the interface has no report IDs
  // Largest report of each kind plus the report ID byte, as the host's HID parser counts them.
  uint16_t input_length = 0;
  uint16_t output_length = 0;
  uint16_t feature_length = 0;
  std::string_view name;
};

// The report descriptor of one interface (0..kMouseInterfaceCount-1); empty for other numbers.
std::span<const uint8_t> MouseReportDescriptor(int interface);

// Every top-level collection, interface by interface, in descriptor order.
const std::vector<EmulatedCollection>& MouseCollections();

}  // namespace qm
