#include "emulator/emulated_device_notices.h"

#include <atomic>

#include "emulator/emulated_hid_platform.h"

namespace qm {

// Outlives the source in posted tasks: a task that runs after Stop() finds `active` false.
struct EmulatedDeviceNotices::Delivery {
  std::atomic<bool> active{true};
  Handler handler;
};

EmulatedDeviceNotices::EmulatedDeviceNotices(MouseFirmware& mouse) : mouse_(&mouse) {}

EmulatedDeviceNotices::~EmulatedDeviceNotices() { Stop(); }

bool EmulatedDeviceNotices::Start(UiPoster& ui, Handler handler) {
  if (fail_start_) return false;
  Stop();
  ui_ = &ui;
  delivery_ = std::make_shared<Delivery>();
  delivery_->handler = std::move(handler);
  mouse_->AddObserver(this);
  observing_ = true;
  return true;
}

void EmulatedDeviceNotices::Stop() {
  if (observing_) mouse_->RemoveObserver(this);
  observing_ = false;
  if (delivery_) delivery_->active = false;
  delivery_.reset();
}

void EmulatedDeviceNotices::OnPresenceChanged(bool present, uint64_t) {
  // Runs under the firmware's lock, so only posts; the handler runs later on the UI thread.
  std::shared_ptr<Delivery> delivery = delivery_;
  if (!delivery) return;
  for (const EmulatedCollection& collection : MouseCollections()) {
    DeviceNotice notice{present ? kDeviceArrival : kDeviceRemoveComplete, kDeviceTypeInterface,
                        EmulatedHidPlatform::CollectionPath(collection)};
    ui_->Post([delivery, notice] {
      if (delivery->active) delivery->handler(notice);
    });
  }
}

}  // namespace qm
