/*
 * Walks the platform's list of HID collections and skips those of other devices. It opens the
 * mouse's event collection for reading and its command collection for reading and writing. Opening
 * the command collection fills the link's lengths and Connected, then stops the walk; failures go
 * into LastDiscovery while the walk goes on.
 */
#include "device/discovery.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "base/trace.h"
#include "device/hid_link.h"

namespace qm {

bool DiscoveryOutcome::NoPermission() const {
  // Only a failed open counts, and only with errno EACCES or EPERM; any other error or result
  // gives false.
  return result == Result::kCannotOpen && (error == EACCES || error == EPERM);
}

int DiscoverDevice(HidLink& link) {
  DiscoveryOutcome& outcome = link.LastDiscovery;
  // Starts at kNoMouse, which stays the result when the walk neither opens nor fails on a command
  // collection.
  outcome = {};
  auto collections = link.Platform().Enumerate();
  if (!collections) {
    outcome.result = DiscoveryOutcome::Result::kNoListing;
    return 0;
  }

  for (const HidCollectionInfo& info : *collections) {
    // Set before the vendor check, so it ends holding the last collection examined, whether or not
    // that collection belongs to the mouse.
    link.DevicePath = info.path;
    if (info.vendor_id != kMouseVendorId || info.product_id != kMouseProductId) continue;
    Trace("Find our hid device.Success\n");
    TraceF("DevicePath:%s,\nUsage:0x%04x\n, UsagePage:0x%04x\n,FeatureReportByteLength:0x%04x\n"
           ",InputReportByteLength:0x%x\n,OutputReportByteLength:0x%x\n",
           info.path.c_str(), info.usage, info.usage_page, info.feature_report_length,
           info.input_report_length, info.output_report_length);

    if (info.usage == kEventUsage && info.usage_page == kEventUsagePage &&
        info.input_report_length != 0) {
      HidOpenResult opened = link.Platform().Open(info.path, HidAccess::kRead);
      if (!opened.device) {
        // Another collection may still be usable; a node we may not open must not end the walk.
        TraceF("Cannot open %s (error %d).\n", info.path.c_str(), opened.error);
        continue;
      }
      link.SetInputHandle(std::shared_ptr<HidDevice>(std::move(opened.device)));
      link.EventInputLength = info.input_report_length;
      if (link.ReaderEvent) link.ReaderEvent->Set();
      continue;
    }

    if (info.usage == kCommandUsage && info.usage_page == kCommandUsagePage &&
        info.feature_report_length == kCommandFeatureLength) {
      HidOpenResult opened = link.Platform().Open(info.path, HidAccess::kReadWrite);
      if (!opened.device) {
        TraceF("Cannot open %s (error %d).\n", info.path.c_str(), opened.error);
        // Only the first failure is kept; later failures do not overwrite its node and error.
        if (outcome.result != DiscoveryOutcome::Result::kCannotOpen) {
          outcome.result = DiscoveryOutcome::Result::kCannotOpen;
          outcome.node = info.device_node.empty() ? info.path : info.device_node;
          outcome.error = opened.error;
        }
        continue;
      }
      link.CommandHandle = std::move(opened.device);
      link.CommandInputLength = info.input_report_length;
      link.FeatureLength = info.feature_report_length;
      link.Connected = 1;
      // Replaced whole, so a failure recorded earlier in the walk does not linger after a later
      // success.
      outcome = {DiscoveryOutcome::Result::kConnected, {}, 0};
      return 1;
    }
  }
  return 0;
}

}  // namespace qm
