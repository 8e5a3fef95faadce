#pragma once
// Compilation of the macro store into the mouse's twelve macro slots.
//
// Slot i (130 bytes; only bytes 0..127 are written and sent) holds the macro at position i of
// the name list:
//   bytes 0-1   loop count 1..65535, high byte first
//   bytes 2-127 event records, one per down or up line, zero after the last
// A record carries the delay that follows its event (the next line when it is a delay line,
// else 50 ms; below 50 counts as 50):
//   short, delay <= 1270 ms:  [dir | delay/10] [key]
//   long,  delay >  1270 ms:  [dir | delay%100] [key] 00 03 [delay/100 high] [delay/100 low]
// dir is 0x80 for a release. key is the device code of the line's key name (0 if unknown).
//
// A macro whose records need more than the 126-byte event area is cut at the first record that
// does not fit: that event and every later one are dropped whole, so the slot plays an exact
// prefix of the macro. Names after the twelfth are ignored.
#include <cstdint>
#include <filesystem>
#include <span>

#include "config/profile_settings.h"
#include "ini/ini_snapshot.h"

namespace qm {

inline constexpr int kMacroSlotBytesSent = 128;
inline constexpr int kMacroEventAreaOffset = 2;
inline constexpr int kMacroAllSlotsSize = kMacroSlotCount * kMacroSlotSize;  // 1560

// The twelve slots as one run of 12 x 130 bytes (the layout of ProfileSettings::MacroSlots).
using MacroSlotBytes = std::span<uint8_t, kMacroAllSlotsSize>;

// Compiles every macro of the store into its slot, reading the file once. A missing store file
// (or one that cannot be read, or is too large to be) leaves every slot as it is; slots from
// the number of names on are not touched; bytes 128 and 129 of a slot are never touched. This is
// the load path (compiling straight into the live record).
void CompileMacros(const std::filesystem::path& store, MacroSlotBytes slots);
void CompileMacros(const IniSnapshot& store, MacroSlotBytes slots);

// The load path on a settings record: fills record.MacroSlots.
void CompileMacros(const std::filesystem::path& store, ProfileSettings& record);

// The macro manager's path: sets all twelve slots to zero, then compiles. An empty name list
// or a missing store therefore gives twelve zeroed slots, so deleted macros leave the mouse.
void CompileMacrosIntoClearedSlots(const std::filesystem::path& store, MacroSlotBytes slots);

// Bytes 0 and 1 of a slot: the loop count, high byte first (the manager's loop field).
void SetSlotLoopCount(std::span<uint8_t, kMacroSlotSize> slot, uint16_t loop_count);

}  // namespace qm
