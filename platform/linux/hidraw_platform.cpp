/*
 * Maps hidraw nodes to HID collections and opens them. Enumerate parses each node's report
 * descriptor and emits one entry per collection, with the path "<device folder>/hidrawN#i". Open
 * splits such a path back into a node name and an index, reads and parses the descriptor from
 * sysfs again, and opens the device node non-blocking. It then hands the fd, the report-ID flag
 * and the collection's input report IDs to a HidrawDevice. Every system call goes through sys_,
 * which the settings may replace.
 */
#include "platform/linux/hidraw_platform.h"

#include <fcntl.h>

#include <cerrno>
#include <charconv>

#include "base/trace.h"
#include "platform/linux/eventfd_reader_event.h"
#include "platform/linux/hidraw_device.h"
#include "platform/linux/hidraw_nodes.h"
#include "platform/report_descriptor.h"

namespace qm {
namespace {

// A nonzero ID in any collection marks the whole node as numbered, since all of a node's
// collections share its one report stream.
bool UsesReportIds(const ReportDescriptorInfo& info) {
  for (const ReportCollection& c : info.Collections) {
    for (uint8_t id : c.ReportIds) {
      if (id != 0) return true;
    }
  }
  return false;
}

// Splits "<folder>/hidrawN#index" into the node name and the collection index.
bool SplitPath(const std::string& path, std::string& node, size_t& index) {
  // rfind takes the last '#', so a '#' earlier in the folder part stays on the node side.
  // "/dev/hidraw3#0" gives node "hidraw3" and index 0. Empty digits, "1a", "-1" or an out-of-range
  // number fail.
  const size_t hash = path.rfind('#');
  if (hash == std::string::npos) return false;
  const std::string_view digits = std::string_view(path).substr(hash + 1);
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return false;
  // Only the file name is kept. Open rebuilds the path from device_folder, so
  // "/elsewhere/hidraw3#1" opens <device folder>/hidraw3.
  node = std::filesystem::path(path.substr(0, hash)).filename().string();
  return !node.empty();
}

}  // namespace

HidrawPlatform::HidrawPlatform(HidrawSettings settings)
    : settings_(std::move(settings)), sys_(settings_.sys ? *settings_.sys : RealSysCalls()) {}

std::optional<std::vector<HidCollectionInfo>> HidrawPlatform::Enumerate() {
  const auto nodes = ListHidrawNodes(settings_.sysfs_root);
  if (!nodes) return std::nullopt;
  std::vector<HidCollectionInfo> list;
  for (const HidrawNode& node : *nodes) {
    const ReportDescriptorInfo info = ParseReportDescriptor(node.descriptor);
    // One unusable descriptor drops that node only; enumeration goes on with the others.
    if (!info.Ok()) {
      TraceF("hidraw: %s: report descriptor not usable (%s)", node.name.c_str(),
             info.Error.c_str());
      continue;
    }
    const std::string node_path = (settings_.device_folder / node.name).string();
    for (size_t i = 0; i < info.Collections.size(); ++i) {
      const ReportCollection& c = info.Collections[i];
      HidCollectionInfo entry;
      // The index is the position in Collections; Open depends on the same descriptor parsing into
      // the same order.
      entry.path = node_path + "#" + std::to_string(i);
      entry.vendor_id = node.vendor_id;
      entry.product_id = node.product_id;
      entry.usage_page = c.UsagePage;
      entry.usage = c.Usage;
      entry.input_report_length = c.InputReportByteLength;
      entry.output_report_length = c.OutputReportByteLength;
      entry.feature_report_length = c.FeatureReportByteLength;
      entry.device_node = node_path;
      list.push_back(std::move(entry));
    }
  }
  return list;
}

HidOpenResult HidrawPlatform::Open(const std::string& path, HidAccess access) {
  HidOpenResult result;
  std::string name;
  size_t index = 0;
  if (!SplitPath(path, name, index)) {
    result.error = EINVAL;
    return result;
  }
  // The descriptor is read again: the node number may belong to another device by now.
  const auto node = ReadHidrawNode(settings_.sysfs_root, name);
  if (!node) {
    result.error = ENOENT;
    return result;
  }
  const ReportDescriptorInfo info = ParseReportDescriptor(node->descriptor);
  // If the descriptor has changed so that the index no longer exists, Open reports ENOENT, just as
  // for a missing node.
  if (!info.Ok() || index >= info.Collections.size()) {
    result.error = ENOENT;
    return result;
  }
  // O_NONBLOCK is required because HidrawDevice reads until EAGAIN to detect an empty queue.
  const int flags = (access == HidAccess::kRead ? O_RDONLY : O_RDWR) | O_NONBLOCK | O_CLOEXEC;
  const std::string node_path = (settings_.device_folder / name).string();
  int fd = sys_.Open(node_path.c_str(), flags);
  // Up to 100 retries on EINTR; the errno of the last attempt is the one reported.
  for (int i = 0; fd < 0 && errno == EINTR && i < 100; ++i) fd = sys_.Open(node_path.c_str(), flags);
  if (fd < 0) {
    result.error = errno;
    return result;
  }
  // The HidrawDevice owns fd from here on and closes it in its destructor.
  result.device = std::make_unique<HidrawDevice>(sys_, fd, UsesReportIds(info),
                                                 info.Collections[index].InputReportIds);
  return result;
}

// The wake event uses the same sys_ as the devices, so a test seam sees its calls too.
std::unique_ptr<ReaderEvent> HidrawPlatform::CreateReaderEvent() {
  return EventFdReaderEvent::Create(sys_);
}

}  // namespace qm
