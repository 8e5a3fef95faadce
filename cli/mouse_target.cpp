/*
 * Builds the object a command talks through. Open picks either an emulator, whose state file is
 * checked, loaded or created, or the hidraw backend. It then wraps that side's sleeper in an
 * ObservedSleeper and builds the HidLink on the platform and that sleeper. Connect runs discovery
 * on the link, WhyNotConnected turns the link's last discovery outcome into a message, and OnPause
 * lets a caller watch every pause the link makes.
 */
#include "cli/mouse_target.h"

#include <cerrno>
#include <cstring>
#include <span>

#include "base/file_io.h"
#include "device/discovery.h"
#include "emulator/mouse_emulator.h"
#include "platform/linux/hidraw_platform.h"
#include "platform/linux/udev_rule.h"

namespace qm {

class MouseTarget::ObservedSleeper final : public Sleeper {
 public:
  explicit ObservedSleeper(Sleeper& inner) : inner_(inner) {}
  // The observer runs after the inner sleep, with the requested duration, and only when OnPause
  // has set one.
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
                                               bool virtual_time, const HidrawSettings* hidraw,
                                               std::string* error) {
  std::unique_ptr<MouseTarget> target(new MouseTarget);
  // Real-time pacing is the default. It is replaced by the emulator's clock for an emulated mouse,
  // so the protocol's pauses follow the emulator's time, real or virtual.
  Sleeper* pacing = &RealSleeper();
  if (emulator_state) {
    const std::filesystem::path file = *emulator_state;
    target->emulator_ = std::make_unique<MouseEmulator>(virtual_time ? MouseEmulator::Time::kVirtual
                                                                     : MouseEmulator::Time::kReal);
    int read_error = 0;
    // The bytes are read only to learn whether the file exists. A missing file (ENOENT) means a
    // new state; any other read failure stops here.
    const bool existed = ReadFileBytes(file, &read_error).has_value();
    if (!existed && read_error != ENOENT) {
      *error = "cannot read the emulator state file '" + file.string() + "': " + std::strerror(read_error);
      return nullptr;
    }
    if (!target->emulator_->UseStateFile(file)) {
      *error = "'" + file.string() + "' is not an emulator state file";
      return nullptr;
    }
    // A new state file receives the emulator's current firmware state, written atomically, only
    // after UseStateFile has accepted the path.
    if (!existed) {
      const std::string text = FormatFirmwareState(target->emulator_->Firmware().State());
      int write_error = 0;
      if (!WriteFileAtomic(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                           &write_error)) {
        *error = "cannot create the emulator state file '" + file.string() + "': " +
                 std::strerror(write_error);
        return nullptr;
      }
    }
    target->platform_ = &target->emulator_->Platform();
    pacing = &target->emulator_->Clock();
  } else {
    target->hidraw_ = std::make_unique<HidrawPlatform>(hidraw ? *hidraw : HidrawSettings{});
    target->platform_ = target->hidraw_.get();
  }
  target->pacing_ = std::make_unique<ObservedSleeper>(*pacing);
  target->link_ = std::make_unique<HidLink>(*target->platform_, *target->pacing_);
  return target;
}

bool MouseTarget::Connect(std::string* error) {
  // The reader event is created on the first call and reused on later ones.
  if (!link_->ReaderEvent) link_->ReaderEvent = platform_->CreateReaderEvent();
  if (DiscoverDevice(*link_) == 1) return true;
  *error = WhyNotConnected(/*suggest_emulator=*/!emulator_);
  return false;
}

std::string MouseTarget::WhyNotConnected(bool suggest_emulator) const {
  const DiscoveryOutcome& outcome = link_->LastDiscovery;
  std::string why;
  switch (outcome.result) {
    // A connected outcome gives an empty string, with no hints appended.
    case DiscoveryOutcome::Result::kConnected:
      return {};
    case DiscoveryOutcome::Result::kNoListing:
      why = "the HID devices cannot be listed";
      break;
    case DiscoveryOutcome::Result::kNoMouse:
      why = "no mouse 04d9:a116 is plugged in";
      break;
    case DiscoveryOutcome::Result::kCannotOpen:
      why = "the mouse is at " + outcome.node + " but " +
            (outcome.NoPermission() ? "this user may not open it (" : "cannot be opened (") +
            std::strerror(outcome.error) + ")";
      break;
  }
  if (suggest_emulator) why += "; to try without it: --emulator=STATE";
  // Last on the line, so it can be copied whole. The rule only matters for the real mouse.
  if (outcome.NoPermission() && !emulator_)
    why += "; install the udev rule once with: " + UdevRuleInstallCommand();
  return why;
}

void MouseTarget::OnPause(std::function<void(std::chrono::milliseconds)> observer) {
  pacing_->observer_ = std::move(observer);
}

}  // namespace qm
