#pragma once
// HID enumeration and I/O as the device link needs it. Two implementations stand behind it: the
// Linux hidraw backend (platform/linux/) and the mouse emulator (emulator/); the device link
// cannot tell them apart.
//
// Report buffers always start with the report ID byte, exactly as a Windows HID class driver lays
// them out: a collection without report IDs uses ID 0 and still has that leading byte. Report
// lengths count that byte too.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qm {

// One top-level collection of one present HID device.
struct HidCollectionInfo {
  // Text that Open() accepts for this collection; unique per entry (a backend whose device node
  // carries several collections encodes the collection in the path).
  std::string path;
  uint16_t vendor_id = 0;
  uint16_t product_id = 0;
  uint16_t version = 0;
  uint16_t usage_page = 0;  // of the top-level collection
  uint16_t usage = 0;
  // Byte lengths of the largest input, output and feature report of this collection, plus one byte
  // for the report ID (counted even when the collection has no report IDs); 0 when the collection
  // has no report of that kind.
  uint16_t input_report_length = 0;
  uint16_t output_report_length = 0;
  uint16_t feature_report_length = 0;
  // The device file this collection is reached through, as a user would name it ("/dev/hidraw3");
  // several collections of one device share it.
  std::string device_node;
};

// Manual-reset wake event of the event reader. Created by the platform whose devices wait on it
// (HidPlatform::CreateReaderEvent); a device only accepts events of its own platform.
// Set, Reset and IsSet may be called from any thread at any time.
class ReaderEvent {
 public:
  virtual ~ReaderEvent() = default;
  // Signals the event; it stays signalled until Reset. Wakes every Wait and every
  // HidDevice::ReadInputUntilWoken waiting on it, including one that starts after this call.
  virtual void Set() = 0;
  virtual void Reset() = 0;
  virtual bool IsSet() const = 0;
  // Blocks without time-out until the event is signalled (returns at once if it already is).
  // Sleeps in the kernel or on a condition variable: no polling, no busy waiting.
  virtual void Wait() = 0;
};

struct HidReadResult {
  enum class Status {
    kData,      // `length` bytes (> 0) were placed in the buffer, report ID first
    kTimedOut,  // no report arrived within the time-out
    kWoken,     // the ReaderEvent was signalled (before or during the wait); nothing was read
    kFailed,    // the device is gone or the read failed; it will keep failing
  };
  Status status = Status::kFailed;
  size_t length = 0;
};

// An opened collection. Used by one thread at a time, except that the ReaderEvent given to
// ReadInputUntilWoken may be signalled from any thread while a read waits. The device must not be
// destroyed while a call on it is in progress. Destroying it closes it.
class HidDevice {
 public:
  virtual ~HidDevice() = default;

  // Sends a feature report; report[0] is the report ID. True when the device took the whole report.
  virtual bool SetFeature(std::span<const uint8_t> report) = 0;

  // Fetches a feature report. On entry report[0] holds the report ID to fetch; on success the
  // buffer holds the report, ID byte first (bytes beyond what the device answered are left as
  // they were). False on failure; the buffer's contents are then unspecified beyond report[0].
  virtual bool GetFeature(std::span<uint8_t> report) = 0;

  // Writes one output report, report ID byte first. True when the whole report was written.
  virtual bool WriteOutput(std::span<const uint8_t> report) = 0;

  // Reads the next input report of this collection, ID byte first (0 prepended for a collection
  // without report IDs), waiting at most `timeout`. A report longer than the buffer is cut to the
  // buffer's length; the rest of it is discarded, never left for the next read.
  virtual HidReadResult ReadInput(std::span<uint8_t> buffer, std::chrono::milliseconds timeout) = 0;

  // Like ReadInput without a time-out, but returns kWoken as soon as `wake` is signalled (at once
  // when it already is). Blocks in the kernel or on a condition variable: no polling, no busy
  // waiting. `wake` must come from the same platform's CreateReaderEvent.
  virtual HidReadResult ReadInputUntilWoken(std::span<uint8_t> buffer, ReaderEvent& wake) = 0;

  // Throws away input reports already queued for this handle without waiting, so a stale answer
  // left by an aborted transfer cannot be taken for the answer to the next command.
  virtual void DiscardQueuedInput() = 0;
};

enum class HidAccess {
  kRead,       // input reports only (the event collection)
  kReadWrite,  // feature reports, output and input reports (the command collection)
};

// Result of Open: a device, or none and an errno-style code saying why (EACCES for a node the
// user may not open, ENOENT for one that went away, ...). The caller only traces the code.
struct HidOpenResult {
  std::unique_ptr<HidDevice> device;
  int error = 0;
};

class HidPlatform {
 public:
  virtual ~HidPlatform() = default;

  // Every top-level collection of every present HID device, in a stable order (the order in
  // which discovery walks them). nullopt when the list cannot be obtained at all; an empty list
  // when no HID device is present. Needs no access rights to the devices themselves.
  virtual std::optional<std::vector<HidCollectionInfo>> Enumerate() = 0;

  // Opens one collection by its path from Enumerate(). Never blocks for long.
  virtual HidOpenResult Open(const std::string& path, HidAccess access) = 0;

  // A new, unsignalled wake event for ReadInputUntilWoken; nullptr when none can be created.
  virtual std::unique_ptr<ReaderEvent> CreateReaderEvent() = 0;
};

}  // namespace qm
