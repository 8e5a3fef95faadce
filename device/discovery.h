#pragma once
// Finds the mouse among the HID collections and opens its event and command collections.
#include <cstdint>

namespace qm {

class HidLink;

inline constexpr uint16_t kMouseVendorId = 0x04D9;
inline constexpr uint16_t kMouseProductId = 0xA116;
inline constexpr uint16_t kEventUsagePage = 0xFF01;
inline constexpr uint16_t kEventUsage = 0x0001;
inline constexpr uint16_t kCommandUsagePage = 0xFF00;
inline constexpr uint16_t kCommandUsage = 0xFF00;
inline constexpr uint16_t kCommandFeatureLength = 9;

// Walks the collections in the platform's order. The event collection (when listed before the
// command collection) replaces the link's input handle, records EventInputLength and signals the
// ReaderEvent; the command collection replaces CommandHandle, records its lengths, sets Connected
// to 1 and ends the walk with 1. Returns 0 when no command collection could be opened; the
// command handle is then unchanged. A collection that cannot be opened is passed over.
// Every call records in HidLink::LastDiscovery what it found: the mouse, no listing, no mouse,
// or the first command collection of the mouse that could not be opened and why.
int DiscoverDevice(HidLink& link);

}  // namespace qm
