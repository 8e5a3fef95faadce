// Report descriptors come from devices and files: any bytes must parse without a crash, a hang
// or an out-of-range read, and whatever collections come out must be self-consistent.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/report_descriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const qm::ReportDescriptorInfo info =
      qm::ParseReportDescriptor(std::span<const uint8_t>(data, size));
  // Every top-level collection takes at least two bytes (Collection, End Collection).
  if (info.Collections.size() > size / 2) std::abort();
  for (const qm::ReportCollection& c : info.Collections) {
    for (size_t i = 1; i < c.ReportIds.size(); ++i) {
      if (c.ReportIds[i - 1] >= c.ReportIds[i]) std::abort();
    }
    if (c.InputReportByteLength == 0 && !c.InputReportIds.empty()) std::abort();
    if (c.InputReportByteLength != 0 && c.InputReportIds.empty()) std::abort();
  }
  return 0;
}
