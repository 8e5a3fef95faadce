/*
 * Builds hidraw entries under the fake root. AddNode formats a uevent from the ids and name and
 * passes it to AddRawNode. AddRawNode creates class/hidraw/<name>/device and writes uevent and the
 * raw descriptor there. RemoveNode deletes the entry.
 */
#include "tests/transport/fake_sysfs.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace qm::test {

FakeSysfs::FakeSysfs() { std::filesystem::create_directories(Root() / "class" / "hidraw"); }

void FakeSysfs::AddNode(const std::string& name, uint16_t vendor_id, uint16_t product_id,
                        std::span<const uint8_t> descriptor, const std::string& hid_name) {
  char uevent[256];
  // %08X zero-pads each id to eight hex digits, so 0x04D9 becomes 000004D9; snprintf cuts text
  // beyond 255 characters.
  std::snprintf(uevent, sizeof uevent,
                "DRIVER=hid-generic\nHID_ID=0003:%08X:%08X\nHID_NAME=%s\n"
                "HID_PHYS=usb-0000:00:14.0-1/input0\nHID_UNIQ=\n"
                "MODALIAS=hid:b0003g0001v%08Xp%08X\n",
                vendor_id, product_id, hid_name.c_str(), vendor_id, product_id);
  AddRawNode(name, uevent, descriptor);
}

void FakeSysfs::AddRawNode(const std::string& name, const std::string& uevent,
                           std::span<const uint8_t> descriptor) {
  const std::filesystem::path device = Root() / "class" / "hidraw" / name / "device";
  std::filesystem::create_directories(device);
  std::ofstream(device / "uevent", std::ios::binary) << uevent;
  std::ofstream(device / "report_descriptor", std::ios::binary)
      .write(reinterpret_cast<const char*>(descriptor.data()),
             static_cast<std::streamsize>(descriptor.size()));
}

void FakeSysfs::RemoveNode(const std::string& name) {
  std::error_code ignored;
  // Errors are ignored, so removing a node that is not there does nothing.
  std::filesystem::remove_all(Root() / "class" / "hidraw" / name, ignored);
}

}  // namespace qm::test
