/*
 * Connects the emulated mouse firmware to the HID platform interface through one shared
 * EmulatedBus, whose mutex guards the handle list, presence, generation, injected failures and
 * every handle's report queue. The platform observes the firmware: OnInputReport offers each input
 * report to every open handle, which keeps it only if interface and report ID match, and
 * OnPresenceChanged records the new generation and marks all handles gone on unplug. Reads wait on
 * the bus condition until the front report is ready on the emulator clock, jumping a virtual clock
 * instead of waiting. Reader events share the same lock and condition, so Set wakes blocked reads.
 */
#include "emulator/emulated_hid_platform.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>

namespace qm {

namespace {

using std::chrono::microseconds;

// An input report held in a handle's queue, readable once the emulator clock reaches ready_at.
struct QueuedReport {
  std::vector<uint8_t> bytes;
  microseconds ready_at{0};
};

class EmulatedHandle;

}  // namespace

// State shared by the platform, its handles and its reader events; one lock, one condition.
struct EmulatedBus {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<EmulatedHandle*> handles;
  // Firmware generation as last reported; a handle built with a different one is gone from the
  // start.
  uint64_t generation = 0;
  bool present = false;
  std::vector<HidCollectionInfo> foreign;
  // Path fragments that make Open fail, each with the errno value to return.
  std::vector<std::pair<std::string, int>> open_failures;
  bool fail_enumerate = false;
};

namespace {

// Wakes ReadInputUntilWoken: its flag lives under the bus mutex and Set notifies the bus
// condition, so a blocked read sees it on the same wait it uses for reports.
class EmulatedReaderEvent final : public ReaderEvent {
 public:
  explicit EmulatedReaderEvent(std::shared_ptr<EmulatedBus> bus) : bus_(std::move(bus)) {}

  void Set() override {
    std::lock_guard lock(bus_->mutex);
    set_ = true;
    // notify_all because reads and event waits share one condition and each re-checks its own
    // predicate.
    bus_->changed.notify_all();
  }
  void Reset() override {
    std::lock_guard lock(bus_->mutex);
    set_ = false;
  }
  bool IsSet() const override {
    std::lock_guard lock(bus_->mutex);
    return set_;
  }
  void Wait() override {
    std::unique_lock lock(bus_->mutex);
    bus_->changed.wait(lock, [this] { return set_; });
  }

  const EmulatedBus* Bus() const { return bus_.get(); }
  bool SetLocked() const { return set_; }  // with the bus lock held

 private:
  std::shared_ptr<EmulatedBus> bus_;
  bool set_ = false;
};

class EmulatedHandle final : public HidDevice {
 public:
  EmulatedHandle(std::shared_ptr<EmulatedBus> bus, MouseFirmware& mouse,
                 const EmulatedCollection& collection, HidAccess access, uint64_t generation)
      : bus_(std::move(bus)), mouse_(&mouse), collection_(collection), access_(access),
        generation_(generation) {
    std::lock_guard lock(bus_->mutex);
    // Unplugged between Open's check and here: the handle is dead from the start.
    gone_ = !bus_->present || bus_->generation != generation_;
    // Registering under the same lock OnPresenceChanged takes means every later unplug reaches
    // this handle through MarkGone.
    bus_->handles.push_back(this);
  }
  ~EmulatedHandle() override {
    std::lock_guard lock(bus_->mutex);
    // Leaving the list before destruction keeps OnInputReport and OnPresenceChanged from touching
    // a freed handle.
    std::erase(bus_->handles, this);
  }

  bool SetFeature(std::span<const uint8_t> report) override {
    // A read-only handle refuses feature and output transfers without calling the firmware.
    return access_ == HidAccess::kReadWrite &&
           mouse_->SetFeature(generation_, collection_.interface, report);
  }
  bool GetFeature(std::span<uint8_t> report) override {
    return access_ == HidAccess::kReadWrite &&
           mouse_->GetFeature(generation_, collection_.interface, report);
  }
  bool WriteOutput(std::span<const uint8_t> report) override {
    return access_ == HidAccess::kReadWrite &&
           mouse_->WriteOutput(generation_, collection_.interface, report);
  }

  // Waits until the front report is ready or the timeout passes on the emulator clock. With a
  // virtual clock at 1000 us, a 5 ms timeout and a report ready at 3000 us: deadline 6000, next
  // 3000, the clock jumps to 3000 and the report is delivered; with the report at 8000 the clock
  // jumps to 6000 and the read times out.
  HidReadResult ReadInput(std::span<uint8_t> buffer, std::chrono::milliseconds timeout) override {
    EmulatorClock& clock = mouse_->Clock();
    std::unique_lock lock(bus_->mutex);
    const microseconds deadline = clock.Now() + timeout;
    for (;;) {
      if (gone_) return {HidReadResult::Status::kFailed, 0};
      const microseconds now = clock.Now();
      const bool waiting = !queue_.empty();
      const microseconds next = waiting ? std::min(queue_.front().ready_at, deadline) : deadline;
      if (waiting && queue_.front().ready_at <= now) break;
      if (clock.IsVirtual()) {
        // Nothing moves the clock while we wait: jump to the report or to the deadline.
        clock.AdvanceTo(next);
        if (waiting && queue_.front().ready_at <= deadline) break;
        return {HidReadResult::Status::kTimedOut, 0};
      }
      if (now >= deadline) return {HidReadResult::Status::kTimedOut, 0};
      // With a real clock, waits for the remaining emulator-time gap as a steady-clock deadline; a
      // new report, an unplug or an event Set ends the wait early and the loop checks again.
      bus_->changed.wait_until(lock, std::chrono::steady_clock::now() + (next - now));
    }
    return Deliver(lock, buffer);
  }

  HidReadResult ReadInputUntilWoken(std::span<uint8_t> buffer, ReaderEvent& wake) override {
    // Only an event made by this platform can wake the read, because the wait is on this bus's
    // condition; any other event fails the read at once.
    auto* event = dynamic_cast<EmulatedReaderEvent*>(&wake);
    if (!event || event->Bus() != bus_.get()) return {HidReadResult::Status::kFailed, 0};
    EmulatorClock& clock = mouse_->Clock();
    std::unique_lock lock(bus_->mutex);
    for (;;) {
      // The event is checked first, so a set event wins over a report that is already queued.
      if (event->SetLocked()) return {HidReadResult::Status::kWoken, 0};
      if (gone_) return {HidReadResult::Status::kFailed, 0};
      if (!queue_.empty()) {
        const microseconds ready_at = queue_.front().ready_at;
        // On a virtual clock the jump makes the front report ready at once; a real clock waits out
        // the gap and loops.
        if (clock.IsVirtual()) clock.AdvanceTo(ready_at);
        const microseconds now = clock.Now();
        if (ready_at <= now) break;
        bus_->changed.wait_until(lock, std::chrono::steady_clock::now() + (ready_at - now));
      } else {
        // With nothing queued, waits for OnInputReport, OnPresenceChanged or an event's Set, each
        // of which notifies the condition.
        bus_->changed.wait(lock);
      }
    }
    return Deliver(lock, buffer);
  }

  void DiscardQueuedInput() override {
    // Only reports already ready are dropped; those with a future ready_at stay queued.
    const microseconds now = mouse_->Clock().Now();
    std::lock_guard lock(bus_->mutex);
    std::erase_if(queue_, [now](const QueuedReport& report) { return report.ready_at <= now; });
  }

  // Called by the platform with the bus lock held.
  void Offer(int interface, const std::vector<uint8_t>& report, microseconds ready_at) {
    if (gone_ || interface != collection_.interface || report.empty()) return;
    const auto& ids = collection_.report_ids;
    // A collection with no report IDs keeps every report on its interface; otherwise the first
    // byte must be one of its IDs, e.g. the keyboard collection keeps only reports starting with
    // 1.
    if (!ids.empty() && std::find(ids.begin(), ids.end(), report[0]) == ids.end()) return;
    // A real node's queue is bounded too; an unread flood drops the oldest reports.
    constexpr size_t kQueueLimit = 64;
    // With 64 reports queued, a 65th pushes out the front one.
    if (queue_.size() >= kQueueLimit) queue_.pop_front();
    queue_.push_back({report, ready_at});
  }
  void MarkGone() { gone_ = true; }

 private:
  // Called with the lock held and the front report ready; the report is popped and the lock
  // released before TakeInput runs. A report longer than the buffer is cut to the buffer's size,
  // and an empty buffer makes the read fail.
  HidReadResult Deliver(std::unique_lock<std::mutex>& lock, std::span<uint8_t> buffer) {
    QueuedReport report = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    // The report has already left the queue, so a refused report is gone and the read fails.
    if (!mouse_->TakeInput(generation_, collection_.interface, report.bytes))
      return {HidReadResult::Status::kFailed, 0};
    const size_t length = std::min(buffer.size(), report.bytes.size());
    if (length == 0) return {HidReadResult::Status::kFailed, 0};
    std::copy_n(report.bytes.begin(), length, buffer.begin());
    return {HidReadResult::Status::kData, length};
  }

  std::shared_ptr<EmulatedBus> bus_;
  MouseFirmware* mouse_;
  EmulatedCollection collection_;
  HidAccess access_;
  uint64_t generation_;
  std::deque<QueuedReport> queue_;  // guarded by the bus lock
  bool gone_ = false;               // guarded by the bus lock
};

}  // namespace

EmulatedHidPlatform::EmulatedHidPlatform(MouseFirmware& mouse)
    : mouse_(&mouse), bus_(std::make_shared<EmulatedBus>()) {
  // Starts from the firmware's current state so handles opened before any presence change get the
  // right generation.
  bus_->generation = mouse.Generation();
  bus_->present = mouse.Present();
  mouse.AddObserver(this);
}

EmulatedHidPlatform::~EmulatedHidPlatform() { mouse_->RemoveObserver(this); }

std::string EmulatedHidPlatform::InterfacePath(const EmulatedCollection& collection) {
  char path[64];
  std::snprintf(path, sizeof path, "emulator:VID_04D9&PID_A116&MI_%02d", collection.interface);
  return path;
}

std::string EmulatedHidPlatform::CollectionPath(const EmulatedCollection& collection) {
  char path[80];
  std::snprintf(path, sizeof path, "emulator:VID_04D9&PID_A116&MI_%02d&Col%02d", collection.interface,
                collection.index + 1);
  return path;
}

void EmulatedHidPlatform::AddForeignCollection(HidCollectionInfo info) {
  std::lock_guard lock(bus_->mutex);
  bus_->foreign.push_back(std::move(info));
}

void EmulatedHidPlatform::FailOpen(std::string fragment, int error) {
  std::lock_guard lock(bus_->mutex);
  bus_->open_failures.emplace_back(std::move(fragment), error);
}

void EmulatedHidPlatform::ClearOpenFailures() {
  std::lock_guard lock(bus_->mutex);
  bus_->open_failures.clear();
}

void EmulatedHidPlatform::FailEnumerate(bool fail) {
  std::lock_guard lock(bus_->mutex);
  bus_->fail_enumerate = fail;
}

int EmulatedHidPlatform::OpenHandles() const {
  std::lock_guard lock(bus_->mutex);
  return static_cast<int>(bus_->handles.size());
}

std::optional<std::vector<HidCollectionInfo>> EmulatedHidPlatform::Enumerate() {
  // Foreign collections come first and are listed even when the mouse is absent.
  const bool present = mouse_->Present();
  std::lock_guard lock(bus_->mutex);
  if (bus_->fail_enumerate) return std::nullopt;
  std::vector<HidCollectionInfo> list = bus_->foreign;
  if (!present) return list;
  for (const EmulatedCollection& c : MouseCollections()) {
    list.push_back({CollectionPath(c), 0x04D9, 0xA116, 0x0100, c.usage_page, c.usage,
                    c.input_length, c.output_length, c.feature_length, InterfacePath(c)});
  }
  return list;
}

HidOpenResult EmulatedHidPlatform::Open(const std::string& path, HidAccess access) {
  {
    std::lock_guard lock(bus_->mutex);
    // Injected failures are checked first, so they hit foreign and mouse paths alike; a foreign
    // path then always fails with EACCES.
    for (const auto& [fragment, error] : bus_->open_failures)
      if (path.find(fragment) != std::string::npos) return {nullptr, error};
    for (const HidCollectionInfo& info : bus_->foreign)
      if (info.path == path) return {nullptr, EACCES};
  }
  // Generation first: if the mouse is re-plugged right after, the handle is stale, never new.
  const uint64_t generation = mouse_->Generation();
  if (!mouse_->Present()) return {nullptr, ENOENT};
  for (const EmulatedCollection& c : MouseCollections()) {
    if (CollectionPath(c) == path)
      return {std::make_unique<EmulatedHandle>(bus_, *mouse_, c, access, generation), 0};
  }
  return {nullptr, ENOENT};
}

std::unique_ptr<ReaderEvent> EmulatedHidPlatform::CreateReaderEvent() {
  return std::make_unique<EmulatedReaderEvent>(bus_);
}

void EmulatedHidPlatform::OnInputReport(int interface, const std::vector<uint8_t>& report,
                                        std::chrono::microseconds ready_at) {
  std::lock_guard lock(bus_->mutex);
  // Each open handle decides for itself whether to keep the report; the notify wakes any read
  // blocked on the condition.
  for (EmulatedHandle* handle : bus_->handles)
    handle->Offer(interface, report, ready_at);
  bus_->changed.notify_all();
}

void EmulatedHidPlatform::OnPresenceChanged(bool present, uint64_t generation) {
  std::lock_guard lock(bus_->mutex);
  bus_->generation = generation;
  bus_->present = present;
  // Only an unplug marks handles gone; after a re-plug old handles stay gone, and a new handle
  // compares its generation in its constructor.
  if (!present)
    for (EmulatedHandle* handle : bus_->handles) handle->MarkGone();
  bus_->changed.notify_all();
}

}  // namespace qm
