#include "emulator/mouse_descriptor.h"

#include <array>

namespace qm {
namespace {

// Boot-compatible mouse: 8 buttons, 16-bit X and Y, wheel, horizontal pan. 7 bytes of input.
constexpr uint8_t kBootMouse[] = {
    0x05, 0x01,        // Usage Page (Generic Desktop)
    0x09, 0x02,        // Usage (Mouse)
    0xA1, 0x01,        // Collection (Application)
    0x09, 0x01,        //   Usage (Pointer)
    0xA1, 0x00,        //   Collection (Physical)
    0x05, 0x09,        //     Usage Page (Button)
    0x19, 0x01,        //     Usage Minimum (1)
    0x29, 0x08,        //     Usage Maximum (8)
    0x15, 0x00,        //     Logical Minimum (0)
    0x25, 0x01,        //     Logical Maximum (1)
    0x95, 0x08,        //     Report Count (8)
    0x75, 0x01,        //     Report Size (1)
    0x81, 0x02,        //     Input (Data, Variable, Absolute)
    0x05, 0x01,        //     Usage Page (Generic Desktop)
    0x09, 0x30,        //     Usage (X)
    0x09, 0x31,        //     Usage (Y)
    0x16, 0x01, 0x80,  //     Logical Minimum (-32767)
    0x26, 0xFF, 0x7F,  //     Logical Maximum (32767)
    0x75, 0x10,        //     Report Size (16)
    0x95, 0x02,        //     Report Count (2)
    0x81, 0x06,        //     Input (Data, Variable, Relative)
    0x09, 0x38,        //     Usage (Wheel)
    0x15, 0x81,        //     Logical Minimum (-127)
    0x25, 0x7F,        //     Logical Maximum (127)
    0x75, 0x08,        //     Report Size (8)
    0x95, 0x01,        //     Report Count (1)
    0x81, 0x06,        //     Input (Data, Variable, Relative)
    0x05, 0x0C,        //     Usage Page (Consumer)
    0x0A, 0x38, 0x02,  //     Usage (AC Pan)
    0x95, 0x01,        //     Report Count (1)
    0x81, 0x06,        //     Input (Data, Variable, Relative)
    0xC0,              //   End Collection
    0xC0,              // End Collection
};

// Keyboard, consumer and system control for button functions, plus the vendor event collection.
constexpr uint8_t kKeysAndEvents[] = {
    0x05, 0x01,              // Usage Page (Generic Desktop)
    0x09, 0x06,              // Usage (Keyboard)
    0xA1, 0x01,              // Collection (Application)
    0x85, 0x01,              //   Report ID (1)
    0x05, 0x07,              //   Usage Page (Keyboard)
    0x19, 0xE0,              //   Usage Minimum (Left Control)
    0x29, 0xE7,              //   Usage Maximum (Right GUI)
    0x15, 0x00,              //   Logical Minimum (0)
    0x25, 0x01,              //   Logical Maximum (1)
    0x75, 0x01,              //   Report Size (1)
    0x95, 0x08,              //   Report Count (8)
    0x81, 0x02,              //   Input (Data, Variable, Absolute): modifiers
    0x95, 0x01,              //   Report Count (1)
    0x75, 0x08,              //   Report Size (8)
    0x81, 0x01,              //   Input (Constant): reserved byte
    0x05, 0x08,              //   Usage Page (LEDs)
    0x19, 0x01,              //   Usage Minimum (Num Lock)
    0x29, 0x05,              //   Usage Maximum (Kana)
    0x95, 0x05,              //   Report Count (5)
    0x75, 0x01,              //   Report Size (1)
    0x91, 0x02,              //   Output (Data, Variable, Absolute)
    0x95, 0x01,              //   Report Count (1)
    0x75, 0x03,              //   Report Size (3)
    0x91, 0x01,              //   Output (Constant): padding
    0x05, 0x07,              //   Usage Page (Keyboard)
    0x19, 0x00,              //   Usage Minimum (0)
    0x2A, 0xFF, 0x00,        //   Usage Maximum (255)
    0x15, 0x00,              //   Logical Minimum (0)
    0x26, 0xFF, 0x00,        //   Logical Maximum (255)
    0x75, 0x08,              //   Report Size (8)
    0x95, 0x06,              //   Report Count (6)
    0x81, 0x00,              //   Input (Data, Array): six keys
    0xC0,                    // End Collection
    0x05, 0x0C,              // Usage Page (Consumer)
    0x09, 0x01,              // Usage (Consumer Control)
    0xA1, 0x01,              // Collection (Application)
    0x85, 0x02,              //   Report ID (2)
    0x15, 0x00,              //   Logical Minimum (0)
    0x26, 0xFF, 0x03,        //   Logical Maximum (1023)
    0x19, 0x00,              //   Usage Minimum (0)
    0x2A, 0xFF, 0x03,        //   Usage Maximum (1023)
    0x75, 0x10,              //   Report Size (16)
    0x95, 0x01,              //   Report Count (1)
    0x81, 0x00,              //   Input (Data, Array)
    0xC0,                    // End Collection
    0x05, 0x01,              // Usage Page (Generic Desktop)
    0x09, 0x80,              // Usage (System Control)
    0xA1, 0x01,              // Collection (Application)
    0x85, 0x03,              //   Report ID (3)
    0x19, 0x81,              //   Usage Minimum (System Power Down)
    0x29, 0x83,              //   Usage Maximum (System Wake Up)
    0x15, 0x00,              //   Logical Minimum (0)
    0x25, 0x01,              //   Logical Maximum (1)
    0x75, 0x01,              //   Report Size (1)
    0x95, 0x03,              //   Report Count (3)
    0x81, 0x02,              //   Input (Data, Variable, Absolute)
    0x95, 0x05,              //   Report Count (5)
    0x81, 0x01,              //   Input (Constant): padding
    0xC0,                    // End Collection
    0x06, 0x01, 0xFF,        // Usage Page (Vendor 0xFF01)
    0x09, 0x01,              // Usage (0x01)
    0xA1, 0x01,              // Collection (Application)
    0x85, 0x06,              //   Report ID (6)
    0x09, 0x01,              //   Usage (0x01)
    0x15, 0x00,              //   Logical Minimum (0)
    0x26, 0xFF, 0x00,        //   Logical Maximum (255)
    0x75, 0x08,              //   Report Size (8)
    0x95, 0x07,              //   Report Count (7)
    0x81, 0x02,              //   Input (Data, Variable, Absolute): 07 kind value, 4 spare
    0xC0,                    // End Collection
};

// The command collection: 8-byte commands as feature reports, 64-byte blocks both ways.
constexpr uint8_t kCommand[] = {
    0x06, 0x00, 0xFF,  // Usage Page (Vendor 0xFF00)
    0x0A, 0x00, 0xFF,  // Usage (0xFF00)
    0xA1, 0x01,        // Collection (Application)
    0x15, 0x00,        //   Logical Minimum (0)
    0x26, 0xFF, 0x00,  //   Logical Maximum (255)
    0x75, 0x08,        //   Report Size (8)
    0x09, 0x01,        //   Usage (0x01)
    0x95, 0x08,        //   Report Count (8)
    0xB1, 0x02,        //   Feature (Data, Variable, Absolute): the command
    0x09, 0x02,        //   Usage (0x02)
    0x95, 0x40,        //   Report Count (64)
    0x81, 0x02,        //   Input (Data, Variable, Absolute): a block from the mouse
    0x09, 0x03,        //   Usage (0x03)
    0x91, 0x02,        //   Output (Data, Variable, Absolute): a block to the mouse (64 bytes)
    0xC0,              // End Collection
};

}  // namespace

std::span<const uint8_t> MouseReportDescriptor(int interface) {
  switch (interface) {
    case kBootMouseInterface: return kBootMouse;
    case kEventInterface: return kKeysAndEvents;
    case kCommandInterface: return kCommand;
    default: return {};
  }
}

const std::vector<EmulatedCollection>& MouseCollections() {
  static const std::vector<EmulatedCollection> collections = {
      {kBootMouseInterface, 0, 0x0001, 0x0002, {}, 8, 0, 0, "mouse"},
      {kEventInterface, 0, 0x0001, 0x0006, {1}, 9, 2, 0, "keyboard"},
      {kEventInterface, 1, 0x000C, 0x0001, {2}, 3, 0, 0, "consumer"},
      {kEventInterface, 2, 0x0001, 0x0080, {3}, 2, 0, 0, "system"},
      {kEventInterface, 3, 0xFF01, 0x0001, {kEventReportId}, 8, 0, 0, "events"},
      {kCommandInterface, 0, 0xFF00, 0xFF00, {}, 65, 65, 9, "commands"},
  };
  return collections;
}

}  // namespace qm
