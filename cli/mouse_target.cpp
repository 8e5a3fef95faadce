#include "cli/mouse_target.h"

#include "base/file_io.h"
#include "device/discovery.h"
#include "emulator/mouse_emulator.h"
#include "platform/linux/hidraw_platform.h"

namespace qm {

class MouseTarget::ObservedSleeper final : public Sleeper {
 public:
  explicit ObservedSleeper(Sleeper& inner) : inner_(inner) {}
  void Sleep(std::chrono::milliseconds duration) override {
    inner_.Sleep(duration);
    if (observer_) observer_(duration);
  }
  std::function<void(std::chrono::milliseconds)> observer_;

 private:
  Sleeper& inner_;
};

MouseTarget::~MouseTarget() {
  // Handles first: they belong to the platform, which may belong to the emulator.
  link_.reset();
}

std::unique_ptr<MouseTarget> MouseTarget::Open(const std::optional<std::string>& emulator_state,
                                               bool virtual_time, std::string* error) {
  std::unique_ptr<MouseTarget> target(new MouseTarget);
  Sleeper* pacing = &RealSleeper();
  if (emulator_state) {
    const std::filesystem::path file = *emulator_state;
    target->emulator_ = std::make_unique<MouseEmulator>(virtual_time ? MouseEmulator::Time::kVirtual
                                                                     : MouseEmulator::Time::kReal);
    const bool existed = FileExists(file);
    if (!target->emulator_->UseStateFile(file)) {
      *error = "'" + file.string() + "' is not an emulator state file";
      return nullptr;
    }
    if (!existed && !target->emulator_->Firmware().SaveState(file)) {
      *error = "cannot create the emulator state file '" + file.string() + "'";
      return nullptr;
    }
    target->platform_ = &target->emulator_->Platform();
    pacing = &target->emulator_->Clock();
  } else {
    target->hidraw_ = std::make_unique<HidrawPlatform>();
    target->platform_ = target->hidraw_.get();
  }
  target->pacing_ = std::make_unique<ObservedSleeper>(*pacing);
  target->link_ = std::make_unique<HidLink>(*target->platform_, *target->pacing_);
  return target;
}

bool MouseTarget::Connect(std::string* error) {
  if (!link_->ReaderEvent) link_->ReaderEvent = platform_->CreateReaderEvent();
  if (DiscoverDevice(*link_) == 1) return true;
  auto collections = platform_->Enumerate();
  if (!collections) {
    *error = "cannot list the HID devices";
    return false;
  }
  for (const HidCollectionInfo& info : *collections) {
    if (info.vendor_id == kMouseVendorId && info.product_id == kMouseProductId) {
      *error = "the mouse is present but cannot be opened (is the udev rule installed?)";
      return false;
    }
  }
  *error = "no mouse found";
  return false;
}

void MouseTarget::OnPause(std::function<void(std::chrono::milliseconds)> observer) {
  pacing_->observer_ = std::move(observer);
}

}  // namespace qm
