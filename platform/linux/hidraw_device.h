#pragma once
// One top-level collection opened on a hidraw node. The node carries every collection of its
// report descriptor; this handle presents only its own collection's input reports, with the
// report ID byte first as the HID class driver on the other platform lays them out (0 prepended
// when the descriptor has no report IDs). Feature and output reports already travel through
// hidraw with the report ID byte first, so they pass unchanged.
//
// The descriptor is opened non-blocking: every wait is a poll() with a time-out or a wake event,
// so a device that stops answering makes a call fail, never hang.
#include <cstdint>
#include <vector>

#include "platform/hid_platform.h"
#include "platform/linux/sys_calls.h"

namespace qm {

class HidrawDevice final : public HidDevice {
 public:
  // Takes ownership of fd. `numbered`: the node's descriptor uses report IDs (input reports then
  // arrive with their ID byte). `input_ids`: the collection's input report IDs; reports with
  // other IDs belong to other collections of the node and are skipped.
  HidrawDevice(SysCalls& sys, int fd, bool numbered, std::vector<uint8_t> input_ids);
  ~HidrawDevice() override;
  HidrawDevice(const HidrawDevice&) = delete;
  HidrawDevice& operator=(const HidrawDevice&) = delete;

  bool SetFeature(std::span<const uint8_t> report) override;
  bool GetFeature(std::span<uint8_t> report) override;
  bool WriteOutput(std::span<const uint8_t> report) override;
  HidReadResult ReadInput(std::span<uint8_t> buffer, std::chrono::milliseconds timeout) override;
  HidReadResult ReadInputUntilWoken(std::span<uint8_t> buffer, ReaderEvent& wake) override;
  void DiscardQueuedInput() override;

  // Bytes hidraw hands over for one report at most; longer reports are cut by the kernel.
  static constexpr size_t kMaxReportSize = 16384;

 private:
  enum class Take { kReport, kEmpty, kFailed };
  // One non-blocking read of a report of this collection into `buffer`; reports of other
  // collections are consumed and skipped (kEmpty once the queue holds none of ours).
  Take TakeReport(std::span<uint8_t> buffer, size_t& length);
  // Waits until the node is readable (or `wake_fd` is, when >= 0) for at most timeout_ms
  // (-1: no limit). Returns 1 readable, 0 timed out, 2 woken, -1 failed.
  int WaitReadable(int timeout_ms, int wake_fd);
  void NoteError(int error);
  bool Gone() const { return gone_; }

  SysCalls& sys_;
  int fd_;
  bool numbered_;
  std::vector<uint8_t> input_ids_;
  bool gone_ = false;  // the node reported the device gone; every later call fails at once
  std::vector<uint8_t> scratch_;
};

}  // namespace qm
