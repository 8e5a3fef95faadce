#pragma once
// The upload: the device half of "Apply". Builds the device image from the record and writes it
// into the mouse's slot 0, then saves the profile files.
#include "config/device_image.h"
#include "config/profile_settings.h"

namespace qm {

class HidLink;
class ProfileStore;

// In this order, each command followed by its pause (on the link's pacing sleeper):
//   SetActiveSlot 0 (50 ms), SetReportRate (50 ms), the configuration page (2 blocks, 10 ms),
//   the button page (2 blocks, 2 ms), macros 1..12 (2 blocks and 50 ms each),
// then the record and the labels are saved (SaveProfileFiles). Sets the record's DeviceSlot and
// the image's ImageSlot to 0 and rebuilds the whole image first.
// Stops at the first transfer that fails (a vanished mouse, a refused write, a time-out); the
// profile files are saved all the same, so no edit is lost.
struct UploadOutcome {
  bool sent = false;   // every transfer succeeded
  bool saved = false;  // both profile files were written (else the store's LastSaveError says why)
  bool ok() const { return sent && saved; }
};
// `record` is the live record `store` loads and saves.
UploadOutcome UploadDeviceImage(HidLink& link, DeviceImage& image, ProfileSettings& record,
                                ProfileStore& store);

// The same upload without the save: rebuilds the image from `record` and sends it in the order
// and pacing above (setting DeviceSlot and ImageSlot to 0). For callers that must not touch the
// profile files, such as the command-line tool. True when every transfer succeeded.
bool SendDeviceImage(HidLink& link, DeviceImage& image, ProfileSettings& record);

// The sum of the pauses of a full upload: 50 + 50 + (200 + 10) + (200 + 2) + 12 x (200 + 50).
inline constexpr int kUploadPacingMs = 3512;

}  // namespace qm
