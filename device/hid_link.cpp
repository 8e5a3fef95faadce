#include "device/hid_link.h"

#include <utility>

namespace qm {

HidLink::HidLink(HidPlatform& platform, Sleeper& pacing) : platform_(&platform), pacing_(&pacing) {}

std::shared_ptr<HidDevice> HidLink::InputHandle() const {
  std::lock_guard lock(input_mutex_);
  return input_handle_;
}

void HidLink::SetInputHandle(std::shared_ptr<HidDevice> handle) {
  std::shared_ptr<HidDevice> previous;
  {
    std::lock_guard lock(input_mutex_);
    previous = std::exchange(input_handle_, std::move(handle));
  }
  // `previous` is released here, outside the lock; if the reader still holds it, the reader's
  // release closes it.
}

void HidLink::CloseHandles() {
  SetInputHandle(nullptr);
  CommandHandle.reset();
}

}  // namespace qm
