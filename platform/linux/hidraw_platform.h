#pragma once
// HID enumeration and I/O on Linux: collections come from the report descriptors sysfs shows
// for each hidraw node, I/O goes to the node in the device folder. Both folders are settings so
// tests can serve a fake tree and fake nodes.
//
// A collection's path is "<device folder>/hidrawN#<collection index>", e.g. "/dev/hidraw3#0".
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/hid_platform.h"
#include "platform/linux/sys_calls.h"

namespace qm {

struct HidrawSettings {
  std::filesystem::path sysfs_root = "/sys";
  std::filesystem::path device_folder = "/dev";
  SysCalls* sys = nullptr;  // nullptr: the real calls
};

class HidrawPlatform final : public HidPlatform {
 public:
  explicit HidrawPlatform(HidrawSettings settings = {});

  std::optional<std::vector<HidCollectionInfo>> Enumerate() override;
  HidOpenResult Open(const std::string& path, HidAccess access) override;
  std::unique_ptr<ReaderEvent> CreateReaderEvent() override;

 private:
  HidrawSettings settings_;
  SysCalls& sys_;
};

}  // namespace qm
