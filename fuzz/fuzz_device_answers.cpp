// Hostile answers from the mouse to a command with data blocks: any announced length, too few
// blocks, short or overlong block reports, slow answers, a mouse that vanishes mid-transfer,
// stray reports queued before the command, and any caller buffer size. The transfer must end,
// write nothing outside the caller's buffer and take only what fits.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "device/device_command.h"
#include "device/discovery.h"
#include "device/hid_link.h"
#include "emulator/mouse_emulator.h"

namespace {

class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  bool Empty() const { return pos_ >= size_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qm;
  Input in(data, size);
  static const uint8_t kCodes[] = {0x8C, 0x8D, 0x8F, 0x82, 0x83, 0x0C, 0x0D, 0x0F, 0x01, 0xA5};
  const uint8_t code = kCodes[in.Byte() % sizeof kCodes];
  FirmwareFaults faults;
  const uint8_t announced = in.Byte();
  faults.announced_length = announced == 0xFF ? -1 : announced;
  const uint8_t blocks = in.Byte();
  faults.blocks_sent = blocks == 0xFF ? -1 : blocks % 8;
  const uint8_t report_length = in.Byte();
  faults.block_report_length = report_length == 0xFF ? -1 : report_length;
  faults.answer_delay = std::chrono::milliseconds(in.Byte() * 10);
  const uint8_t vanish = in.Byte();
  faults.vanish_after_transfers = vanish == 0xFF ? -1 : vanish % 8;
  const size_t buffer_size = in.Byte();
  const uint16_t command_input_length = in.Byte();
  const uint8_t arg1 = in.Byte();
  const uint8_t arg2 = in.Byte();

  MouseEmulator emulator;
  HidLink link(emulator.Platform(), emulator.Clock());
  if (DiscoverDevice(link) != 1) return 0;
  link.CommandInputLength = command_input_length;

  // Whatever is left: stray reports already waiting on the command collection.
  while (!in.Empty()) {
    std::vector<uint8_t> report(in.Byte() % 100 + 1);
    for (uint8_t& byte : report) byte = in.Byte();
    emulator.Firmware().SendInput(kCommandInterface, std::move(report));
  }
  emulator.Firmware().SetFaults(faults);

  // Exactly the size asked for, on the heap, so a write past it is caught.
  std::vector<uint8_t> buffer(buffer_size, 0xC3);
  DeviceCommand command = DeviceCommand::Make(code, arg1, arg2);
  SendCommandWithBlocks(link, command, buffer);
  DeviceCommand again = DeviceCommand::Make(code, arg1, arg2);
  SendCommand(link, again);
  return 0;
}
