#pragma once
// The transport state shared by discovery, the commands and the event reader.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "device/discovery_outcome.h"
#include "device/sleeper.h"
#include "platform/hid_platform.h"

namespace qm {

class HidLink {
 public:
  // `platform` and `pacing` must outlive the link.
  explicit HidLink(HidPlatform& platform, Sleeper& pacing = RealSleeper());
  HidLink(const HidLink&) = delete;
  HidLink& operator=(const HidLink&) = delete;

  HidPlatform& Platform() const { return *platform_; }
  // Where the protocol's pauses go (the emulator's virtual clock in tests).
  Sleeper& Pacing() const { return *pacing_; }

  // The event collection's handle, shared with the reader thread: the reader holds its own
  // reference for the length of a read, so a handle replaced here is closed only once the reader
  // has let go of it. Safe from any thread.
  std::shared_ptr<HidDevice> InputHandle() const;
  void SetInputHandle(std::shared_ptr<HidDevice> handle);

  // Closes both handles (the input handle once the reader has let go of it).
  void CloseHandles();

  // The command collection, used from the UI thread only.
  std::unique_ptr<HidDevice> CommandHandle;
  std::string DevicePath;  // the collection examined last
  uint16_t FeatureLength = 0;
  uint16_t CommandInputLength = 0;
  std::atomic<uint16_t> EventInputLength{0};
  // Wakes the event reader; nullptr until the session has created it.
  std::unique_ptr<qm::ReaderEvent> ReaderEvent;
  std::atomic<int> Connected{0};
  // Written by every discovery, used from the UI thread only.
  DiscoveryOutcome LastDiscovery;

 private:
  HidPlatform* platform_;
  Sleeper* pacing_;
  mutable std::mutex input_mutex_;
  std::shared_ptr<HidDevice> input_handle_;
};

}  // namespace qm
