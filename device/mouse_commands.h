#pragma once
// The commands the program sends, each followed by its own pause (on the link's pacing sleeper).
// Every function sends nothing and returns false while the link has no command handle.
#include <chrono>
#include <cstdint>
#include <span>

namespace qm {

class HidLink;

enum CommandCode : uint8_t {
  kSetFunctionOption = 0x01,
  kSetActiveSlot = 0x02,
  kSetReportRate = 0x03,
  kWriteConfigPage = 0x0C,
  kWriteButtonPage = 0x0D,
  kWriteMacro = 0x0F,
  kGetActiveSlot = 0x82,
  kReadConfigPage = 0x8C,
};

inline constexpr size_t kCommandPageSize = 128;
inline constexpr uint8_t kFunctionOption = 0x7C;

// The pause a caller keeps after the whole command (on top of the per-block pauses).
std::chrono::milliseconds PauseAfterCommand(uint8_t code);

// 0x01 with option 0x7C; writes the trace "SetFunctionOption:7c-00".
bool SetFunctionOption(HidLink& link);
bool SetActiveSlot(HidLink& link, uint8_t slot);
bool SetReportRate(HidLink& link, uint8_t slot, uint8_t interval_code);
bool WriteConfigPage(HidLink& link, uint8_t slot, std::span<const uint8_t, kCommandPageSize> page);
bool WriteButtonPage(HidLink& link, uint8_t slot, std::span<const uint8_t, kCommandPageSize> page);
// `number` 1..12: the first 128 bytes of that macro slot.
bool WriteMacro(HidLink& link, uint8_t number, std::span<const uint8_t, kCommandPageSize> data);

// Answer byte 1 (0 when no answer came) goes to *slot.
bool GetActiveSlot(HidLink& link, uint8_t* slot);

// Reads the configuration page of `slot` into `page`. *announced receives the length the mouse
// announced (answer byte 2); at most page.size() bytes of it are stored.
bool ReadConfigPage(HidLink& link, uint8_t slot, std::span<uint8_t> page, uint8_t* announced);

}  // namespace qm
