#include "macro/macro_references.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace qm {
namespace {

constexpr std::size_t kButtonFieldsEnd =
    offsetof(ProfileSettings, ButtonMacroIndex) + sizeof(ProfileSettings::ButtonMacroIndex);

bool ValidMacroNumber(int number) { return number >= 0 && number < kMacroSlotCount; }

std::bitset<kButtonCount> RenumberButtons(ProfileSettings& record, int deleted) {
  std::bitset<kButtonCount> deactivated;
  for (int row = 0; row < kButtonCount; ++row) {
    if (record.ButtonType[row] != kFnMacro) continue;
    std::uint8_t& number = record.ButtonMacroIndex[row];
    if (number == deleted) {
      record.ButtonType[row] = kFnDisabled;
      deactivated.set(static_cast<std::size_t>(row));
    } else if (number > deleted) {
      --number;
    }
  }
  return deactivated;
}

void MoveSlotsDown(ProfileSettings& record, int deleted) {
  for (int slot = deleted; slot + 1 < kMacroSlotCount; ++slot) {
    std::memcpy(record.MacroSlots[slot], record.MacroSlots[slot + 1], kMacroSlotSize);
  }
  std::fill(std::begin(record.MacroSlots[kMacroSlotCount - 1]),
            std::end(record.MacroSlots[kMacroSlotCount - 1]), std::uint8_t{0});
}

}  // namespace

std::bitset<kButtonCount> RemoveMacroFromRecord(ProfileSettings& record, int deleted) {
  if (!ValidMacroNumber(deleted)) return {};
  std::bitset<kButtonCount> deactivated = RenumberButtons(record, deleted);
  MoveSlotsDown(record, deleted);
  return deactivated;
}

bool RemoveMacroFromRecordBytes(std::span<std::uint8_t> record_bytes, int deleted,
                                std::bitset<kButtonCount>& deactivated) {
  deactivated.reset();
  // Without the button fields whole there is nothing to renumber: the rest of such a record
  // comes from whatever was loaded before it.
  if (!ValidMacroNumber(deleted) || record_bytes.size() < kButtonFieldsEnd) return false;
  const std::size_t held = std::min(record_bytes.size(), kProfileSettingsSize);
  ProfileSettings record{};
  std::memcpy(&record, record_bytes.data(), held);
  deactivated = RenumberButtons(record, deleted);
  // Slots move only in a whole record; in a short one they are not this record's own.
  if (held == kProfileSettingsSize) MoveSlotsDown(record, deleted);
  if (std::memcmp(&record, record_bytes.data(), held) == 0) return false;
  std::memcpy(record_bytes.data(), &record, held);
  return true;
}

}  // namespace qm
