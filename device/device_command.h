#pragma once
// The mouse's command protocol: an 8-byte checksummed command in a feature report of the command
// collection, optionally followed by 64-byte data blocks in output reports (towards the mouse) or
// input reports (from the mouse).
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace qm {

class HidLink;

inline constexpr uint8_t kReadBit = 0x80;  // set in byte 0: the mouse answers with 8 bytes
inline constexpr size_t kBlockSize = 64;
inline constexpr size_t kBlockReportBufferSize = 80;
inline constexpr size_t kFeatureReportSize = 9;  // report ID + command
inline constexpr size_t kOutputReportSize = 65;  // report ID + block

// Bytes 0..6 of a command and its checksum in byte 7.
struct DeviceCommand {
  std::array<uint8_t, 8> bytes{};

  static DeviceCommand Make(uint8_t code, uint8_t arg1 = 0, uint8_t arg2 = 0) {
    return DeviceCommand{{code, arg1, arg2, 0, 0, 0, 0, 0}};
  }
  uint8_t& operator[](size_t i) { return bytes[i]; }
  uint8_t operator[](size_t i) const { return bytes[i]; }
  bool IsRead() const { return (bytes[0] & kReadBit) != 0; }
};

// 0xFF minus the sum of bytes 0..6, modulo 256.
uint8_t CommandChecksum(std::span<const uint8_t, 8> command);

// Number of 64-byte blocks that carry `length` bytes (0..4 for the lengths a byte can hold).
constexpr size_t BlockCount(size_t length) { return length / kBlockSize + (length % kBlockSize ? 1 : 0); }

// Sends the command (byte 7 is replaced by the checksum). A read command's answer replaces the
// command's bytes (all 0 when no answer came). True when every report went through.
// Requires an open command handle; false without one.
bool SendCommand(HidLink& link, DeviceCommand& command);

// Sends the command, then moves its data blocks:
//  - write command: ceil(byte 2 / 64) blocks from `buffer`, each as a 65-byte output report,
//    followed by a 100 ms pause; a last block reaching past the buffer's end is padded with 0;
//  - read command: input reports queued on the command handle are discarded first, then the
//    answer replaces the command and ceil(answer byte 2 / 64) blocks are read into `buffer`, each
//    followed by a 50 ms pause. Bytes that would land beyond the buffer are dropped (a mouse may
//    announce up to 255 bytes). A block that does not arrive within about a second ends the
//    transfer, so a vanished mouse cannot hang the caller.
// True when every report went through and every announced block arrived.
bool SendCommandWithBlocks(HidLink& link, DeviceCommand& command, std::span<uint8_t> buffer);

}  // namespace qm
