/*
 * Sends the live record to the mouse as a rebuilt device image and, in the full upload, saves the
 * profile files whether or not the sending succeeded, reporting both results apart.
 */
#include "session/upload.h"

#include <cstring>
#include <span>

#include "base/trace.h"
#include "device/hid_link.h"
#include "device/mouse_commands.h"
#include "store/profile_store.h"

namespace qm {
namespace {

std::span<const uint8_t, kCommandPageSize> Page(const DevicePage& page) {
  return std::span<const uint8_t, kCommandPageSize>(page.data(), kCommandPageSize);
}

}  // namespace

// Both slot numbers are forced to 0 first, so the configuration page is always built into
// ConfigPages[0] and every write targets image slot 0.
bool SendDeviceImage(HidLink& link, DeviceImage& image, ProfileSettings& record) {
  record.DeviceSlot = 0;
  image.ImageSlot = 0;

  // The image is rebuilt whole, even when a transfer fails on the way.
  image.ConfigPages[record.DeviceSlot] = BuildConfigPage(record);
  image.ButtonPage = BuildButtonPage(record);
  std::memcpy(image.MacroArea, record.MacroSlots, sizeof image.MacroArea);

  // Each step runs only while every earlier one succeeded: if SetReportRate fails, neither page is
  // written and the macro loop never starts. Macros are numbered from 1 in the commands but read
  // from MacroArea[n - 1].
  bool ok = SetActiveSlot(link, 0);
  ok = ok && SetReportRate(link, image.ImageSlot, record.ReportRate);
  ok = ok && WriteConfigPage(link, image.ImageSlot, Page(image.ConfigPages[record.DeviceSlot]));
  ok = ok && WriteButtonPage(link, image.ImageSlot, Page(image.ButtonPage));
  for (int n = 1; ok && n <= kMacroSlotCount; ++n) {
    ok = WriteMacro(link, static_cast<uint8_t>(n),
                    std::span<const uint8_t, kCommandPageSize>(image.MacroArea[n - 1], kCommandPageSize));
  }
  if (!ok) Trace("Upload stopped: a transfer to the mouse failed.\n");
  return ok;
}

UploadOutcome UploadDeviceImage(HidLink& link, DeviceImage& image, ProfileSettings& record,
                                ProfileStore& store) {
  UploadOutcome outcome;
  outcome.sent = SendDeviceImage(link, image, record);
  outcome.saved = store.SaveProfileFiles();
  return outcome;
}

}  // namespace qm
