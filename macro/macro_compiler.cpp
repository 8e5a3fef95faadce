/*
 * Turns the macros recorded in a store into the byte slots sent to the device. CompileMacros reads
 * the macro count and names, then gives each slot-sized piece of the buffer to CompileOne.
 * CompileOne writes the loop count, walks the macro's Item lines and packs each press or release,
 * with its delay, through PutRecord until the sent area is full. Slots past the compiled count
 * keep their old bytes unless the caller clears them first.
 */
#include "macro/macro_compiler.h"

#include <algorithm>
#include <string>
#include <vector>

#include "macro/macro_keys.h"
#include "macro/macro_lines.h"
#include "macro/macro_store.h"

namespace qm {
namespace {

constexpr int kDefaultDelayMs = 50;
constexpr int kShortFormMaxMs = 1270;
constexpr int kShortRecordSize = 2;
constexpr int kLongRecordSize = 6;
constexpr uint8_t kReleaseBit = 0x80;

// Writes one event record at slot[pos]; false (and nothing written) when it does not fit.
bool PutRecord(std::span<uint8_t, kMacroSlotSize> slot, int& pos, bool release, uint8_t key,
               int delay) {
  // A delay of 50 ms or less, including zero and negative values, is sent as 50 ms.
  if (delay <= kDefaultDelayMs) delay = kDefaultDelayMs;
  uint8_t direction = release ? kReleaseBit : 0;
  // Up to 1270 ms the delay fits in seven bits as tens of milliseconds, so 120 ms and 125 ms both
  // give 12. Longer delays take the six-byte form.
  int size = delay <= kShortFormMaxMs ? kShortRecordSize : kLongRecordSize;
  // A record that would run past the sent area is refused whole, so a slot never holds half a
  // record.
  if (pos + size > kMacroSlotBytesSent) return false;
  if (size == kShortRecordSize) {
    slot[pos] = static_cast<uint8_t>(direction | (delay / 10));
    slot[pos + 1] = key;
  } else {
    // The long form splits the delay: 2345 ms puts 45 beside the direction bit and 23 as a
    // big-endian pair in the last two bytes.
    uint32_t hundreds = static_cast<uint32_t>(delay / 100);
    slot[pos] = static_cast<uint8_t>(direction | (delay % 100));
    slot[pos + 1] = key;
    slot[pos + 2] = 0x00;
    slot[pos + 3] = 0x03;
    slot[pos + 4] = static_cast<uint8_t>(hundreds >> 8);
    slot[pos + 5] = static_cast<uint8_t>(hundreds);
  }
  pos += size;
  return true;
}

void CompileOne(const IniSnapshot& store, std::string_view name,
                std::span<uint8_t, kMacroSlotSize> slot) {
  int loops = ReadLeadingInt(store.Get(name, kLoopTimesKey));
  // A missing or out-of-range loop count becomes 1, which keeps it within the 16-bit field.
  if (loops < 1 || loops > 65535) loops = 1;
  SetSlotLoopCount(slot, static_cast<uint16_t>(loops));

  int count = ReadLeadingInt(store.Get(name, kItemCountKey));
  // With no items, the whole sent area is zeroed, including the loop count just written.
  if (count == 0) {
    std::fill(slot.begin(), slot.begin() + kMacroSlotBytesSent, uint8_t{0});
    return;
  }
  std::fill(slot.begin() + kMacroEventAreaOffset, slot.begin() + kMacroSlotBytesSent, uint8_t{0});
  // Only the lines the section holds are looked at: a missing line is of no kind, and as the
  // line after an event it reads empty (50 ms).
  std::vector<IndexedEntry> present = IndexedEntries(store, name, "Item");
  int pos = kMacroEventAreaOffset;
  // The loop stops at the first entry whose index reaches count.
  for (size_t k = 0; k < present.size() && present[k].index < count; ++k) {
    const std::string& line = present[k].value;
    MacroLineKind kind = ClassifyMacroLine(line);
    if (kind != MacroLineKind::kDown && kind != MacroLineKind::kUp) continue;
    // The delay comes only from the very next index. A gap, or a line there that is not a delay,
    // gives 50 ms.
    bool next_present = k + 1 < present.size() && present[k + 1].index == present[k].index + 1;
    std::string_view next = next_present ? std::string_view(present[k + 1].value) : "";
    int delay = IsDelayLine(next) ? DelayLineMilliseconds(next) : kDefaultDelayMs;
    uint8_t key = MacroDeviceCodeForName(MacroLineKeyName(line));
    // Once a record no longer fits, the remaining events are dropped.
    if (!PutRecord(slot, pos, kind == MacroLineKind::kUp, key, delay)) break;
  }
}

}  // namespace

void SetSlotLoopCount(std::span<uint8_t, kMacroSlotSize> slot, uint16_t loop_count) {
  slot[0] = static_cast<uint8_t>(loop_count >> 8);
  slot[1] = static_cast<uint8_t>(loop_count);
}

void CompileMacros(const std::filesystem::path& store, MacroSlotBytes slots) {
  CompileMacros(IniSnapshot::Read(store), slots);
}

void CompileMacros(const IniSnapshot& store, MacroSlotBytes slots) {
  // If the store could not be read, every slot is left untouched.
  if (!store.FileRead()) return;
  int count = ReadLeadingInt(store.Get(kMacroNameSection, kMacroCountKey));
  // A negative or too large count is clamped to the number of slots.
  int compiled = std::clamp(count, 0, kMacroSlotCount);
  for (int i = 0; i < compiled; ++i) {
    std::string name = store.Get(kMacroNameSection, std::to_string(i));
    CompileOne(store, name,
               slots.subspan(static_cast<size_t>(i) * kMacroSlotSize).first<kMacroSlotSize>());
  }
}

void CompileMacros(const std::filesystem::path& store, ProfileSettings& record) {
  CompileMacros(store, MacroSlotBytes(&record.MacroSlots[0][0], kMacroAllSlotsSize));
}

// Zeroing first means that slots past the macro count, or all slots when the file cannot be read,
// end up as zeros.
void CompileMacrosIntoClearedSlots(const std::filesystem::path& store, MacroSlotBytes slots) {
  std::fill(slots.begin(), slots.end(), uint8_t{0});
  CompileMacros(store, slots);
}

}  // namespace qm
