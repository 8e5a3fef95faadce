#pragma once
// A throw-away sysfs tree with hidraw class entries, laid out as the kernel shows them:
// <root>/class/hidraw/hidrawN/device/{uevent,report_descriptor}.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "tests/support/temp_folder.h"

namespace qm::test {

class FakeSysfs {
 public:
  FakeSysfs();
  FakeSysfs(const FakeSysfs&) = delete;
  FakeSysfs& operator=(const FakeSysfs&) = delete;

  const std::filesystem::path& Root() const { return folder_.path(); }

  void AddNode(const std::string& name, uint16_t vendor_id, uint16_t product_id,
               std::span<const uint8_t> descriptor, const std::string& hid_name = "USB HID");
  // Writes a uevent text of the caller's making (for malformed ones).
  void AddRawNode(const std::string& name, const std::string& uevent,
                  std::span<const uint8_t> descriptor);
  void RemoveNode(const std::string& name);

 private:
  TempFolder folder_;
};

}  // namespace qm::test
