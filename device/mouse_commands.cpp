/*
 * Builds each mouse command as a DeviceCommand, sends it over the link's command handle, then
 * sleeps the pause PauseAfterCommand gives for its code on the link's pacing sleeper. Plain
 * commands go through Simple and 128-byte page writes through WritePage. The two readers take
 * their answer from the command bytes as they stand after the send: byte 1 for the slot, byte 2
 * for the announced length.
 */
#include "device/mouse_commands.h"

#include <algorithm>
#include <array>

#include "base/trace.h"
#include "device/device_command.h"
#include "device/hid_link.h"

namespace qm {
namespace {

using std::chrono::milliseconds;

// Sends a command with two argument bytes and no data blocks; the pause is slept even when the
// send fails.
bool Simple(HidLink& link, uint8_t code, uint8_t arg1, uint8_t arg2) {
  if (!link.CommandHandle) return false;
  DeviceCommand command = DeviceCommand::Make(code, arg1, arg2);
  const bool ok = SendCommand(link, command);
  link.Pacing().Sleep(PauseAfterCommand(code));
  return ok;
}

// Sends a command followed by one page of data; the third command byte carries the page length,
// 128.
bool WritePage(HidLink& link, uint8_t code, uint8_t arg1, std::span<const uint8_t, kCommandPageSize> data) {
  if (!link.CommandHandle) return false;
  // The data buffers the protocol works on are zero-filled and hold whole blocks.
  std::array<uint8_t, kCommandPageSize> buffer;
  // The fixed-extent span always holds exactly kCommandPageSize bytes, so this copy fills the
  // whole buffer.
  std::copy(data.begin(), data.end(), buffer.begin());
  DeviceCommand command = DeviceCommand::Make(code, arg1, static_cast<uint8_t>(kCommandPageSize));
  const bool ok = SendCommandWithBlocks(link, command, buffer);
  link.Pacing().Sleep(PauseAfterCommand(code));
  return ok;
}

}  // namespace

// Maps a command code to the pause after it. For example kWriteButtonPage gives 2 ms, while
// kGetActiveSlot falls to the default and gives 0 ms.
milliseconds PauseAfterCommand(uint8_t code) {
  switch (code) {
    case kSetActiveSlot:
    case kSetReportRate:
    case kWriteMacro:
      return milliseconds(50);
    case kWriteConfigPage:
    case kReadConfigPage:
      return milliseconds(10);
    case kWriteButtonPage:
      return milliseconds(2);
    default:
      return milliseconds(0);
  }
}

bool SetFunctionOption(HidLink& link) {
  if (!link.CommandHandle) return false;
  DeviceCommand command = DeviceCommand::Make(kSetFunctionOption, kFunctionOption, 0);
  const bool ok = SendCommand(link, command);
  // The trace shows the two argument bytes as they stand after the send.
  TraceF("SetFunctionOption:%02x-%02x\n", command[1], command[2]);
  return ok;
}

bool SetActiveSlot(HidLink& link, uint8_t slot) { return Simple(link, kSetActiveSlot, slot, 0); }

bool SetReportRate(HidLink& link, uint8_t slot, uint8_t interval_code) {
  return Simple(link, kSetReportRate, slot, interval_code);
}

bool WriteConfigPage(HidLink& link, uint8_t slot, std::span<const uint8_t, kCommandPageSize> page) {
  return WritePage(link, kWriteConfigPage, slot, page);
}

bool WriteButtonPage(HidLink& link, uint8_t slot, std::span<const uint8_t, kCommandPageSize> page) {
  return WritePage(link, kWriteButtonPage, slot, page);
}

bool WriteMacro(HidLink& link, uint8_t number, std::span<const uint8_t, kCommandPageSize> data) {
  return WritePage(link, kWriteMacro, number, data);
}

bool GetActiveSlot(HidLink& link, uint8_t* slot) {
  if (!link.CommandHandle) return false;
  DeviceCommand command = DeviceCommand::Make(kGetActiveSlot, 0, 0);
  const bool ok = SendCommand(link, command);
  // Byte 1 is read after the send has run, so it holds the answer rather than the 0 argument; it
  // is stored even when the send returned false.
  if (slot) *slot = command[1];
  link.Pacing().Sleep(PauseAfterCommand(kGetActiveSlot));
  return ok;
}

bool ReadConfigPage(HidLink& link, uint8_t slot, std::span<uint8_t> page, uint8_t* announced) {
  if (!link.CommandHandle) return false;
  // Room for every length the mouse can announce; the page takes what fits.
  std::array<uint8_t, BlockCount(255) * kBlockSize> buffer{};
  DeviceCommand command = DeviceCommand::Make(kReadConfigPage, slot, 0);
  const bool ok = SendCommandWithBlocks(link, command, buffer);
  // The announced length comes from answer byte 2 and is cut to the page, e.g. 96 announced into a
  // 64-byte page copies 64 bytes.
  const size_t length = std::min<size_t>(command[2], page.size());
  std::copy_n(buffer.begin(), length, page.begin());
  if (announced) *announced = command[2];
  link.Pacing().Sleep(PauseAfterCommand(kReadConfigPage));
  return ok;
}

}  // namespace qm
