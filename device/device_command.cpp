#include "device/device_command.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "base/trace.h"
#include "device/hid_link.h"

namespace qm {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kPauseAfterWrittenBlock{100};
constexpr milliseconds kPauseAfterReadBlock{50};
// Longer than any answer of a present mouse takes, short enough that a vanished mouse does not
// freeze the window for long.
constexpr milliseconds kBlockReadTimeout{1000};

// Seals the command and sends it as feature report 0. For a read command, fetches the answer into
// the command (zero-filled first, so a missing answer reads as all 0).
bool ExchangeFeature(HidDevice& device, DeviceCommand& command) {
  command[7] = CommandChecksum(command.bytes);
  std::array<uint8_t, kFeatureReportSize> report{};
  std::memcpy(report.data() + 1, command.bytes.data(), command.bytes.size());
  bool ok = device.SetFeature(report);
  if (!command.IsRead()) return ok;

  report.fill(0);
  if (!device.GetFeature(report)) {
    ok = false;
    report.fill(0);
  }
  std::memcpy(command.bytes.data(), report.data() + 1, command.bytes.size());
  return ok;
}

}  // namespace

uint8_t CommandChecksum(std::span<const uint8_t, 8> command) {
  unsigned sum = 0;
  for (size_t i = 0; i < 7; ++i) sum += command[i];
  return static_cast<uint8_t>(0xFF - (sum & 0xFF));
}

bool SendCommand(HidLink& link, DeviceCommand& command) {
  if (!link.CommandHandle) return false;
  const bool read = command.IsRead();
  const bool ok = ExchangeFeature(*link.CommandHandle, command);
  if (read) TraceF("Buffer[1]:%02x,Buffer[2]:%02x.", command[0], command[1]);
  return ok;
}

bool SendCommandWithBlocks(HidLink& link, DeviceCommand& command, std::span<uint8_t> buffer) {
  if (!link.CommandHandle) return false;
  HidDevice& device = *link.CommandHandle;
  const bool read = command.IsRead();
  if (read) device.DiscardQueuedInput();

  bool ok = ExchangeFeature(device, command);
  const size_t blocks = BlockCount(command[2]);
  std::array<uint8_t, kBlockReportBufferSize> report;
  size_t offset = 0;

  if (!read) {
    for (size_t block = 0; block < blocks; ++block, offset += kBlockSize) {
      report.fill(0);
      if (offset < buffer.size()) {
        const size_t take = std::min(kBlockSize, buffer.size() - offset);
        std::memcpy(report.data() + 1, buffer.data() + offset, take);
      }
      ok = device.WriteOutput(std::span(report.data(), kOutputReportSize)) && ok;
      link.Pacing().Sleep(kPauseAfterWrittenBlock);
    }
    return ok;
  }

  // The input report is read whole into the 80-byte buffer; a longer one is cut to it.
  const size_t read_length =
      std::clamp<size_t>(link.CommandInputLength, 1, kBlockReportBufferSize);
  for (size_t block = 0; block < blocks; ++block, offset += kBlockSize) {
    report.fill(0);
    const HidReadResult result =
        device.ReadInput(std::span(report.data(), read_length), kBlockReadTimeout);
    if (result.status != HidReadResult::Status::kData) {
      TraceF("Block read %zu of %zu failed.\n", block + 1, blocks);
      return false;
    }
    if (offset < buffer.size()) {
      const size_t take = std::min(kBlockSize, buffer.size() - offset);
      std::memcpy(buffer.data() + offset, report.data() + 1, take);
    }
    link.Pacing().Sleep(kPauseAfterReadBlock);
  }
  return ok;
}

}  // namespace qm
