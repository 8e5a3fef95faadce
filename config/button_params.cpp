/*
 * Reads and writes the four button parameters whose stored tables overlap. Media codes and office
 * keys of rows 0..7 use their own arrays. Rows 8..11 use a value byte and a flag byte in a
 * reserved block, and while the flag is zero they read the byte shared with ButtonWinShortcut or
 * ButtonKey of row row-8. Setters of a shared byte first pin the dependent row's value, so these
 * parameters must be assigned only through these functions. Rows outside 0..11 read 0 and are not
 * written.
 */
#include "config/button_params.h"

namespace qm {
namespace {

// 12 - 8 = 4 shared rows: their value bytes sit at 0..3 of a reserved block and their flags at
// 4..7.
constexpr int kSharedRows = kButtonCount - kOwnMediaCodeEntries;  // rows 8..11 share bytes
static_assert(kOwnMediaCodeEntries == kOwnOfficeKeyEntries);
static_assert(kSharedRows == 4);

// Own value and flag of a row 8..11 inside a reserved block.
struct SpareBytes {
  std::uint8_t* value;
  std::uint8_t* flag;
};

// Row 9 gives i = 1: value Reserved106[1], flag Reserved106[5].
SpareBytes MediaSpare(ProfileSettings& r, int row) {
  int i = row - kOwnMediaCodeEntries;
  return {&r.Reserved106[i], &r.Reserved106[kSharedRows + i]};
}

SpareBytes OfficeSpare(ProfileSettings& r, int row) {
  int i = row - kOwnOfficeKeyEntries;
  return {&r.Reserved146[i], &r.Reserved146[kSharedRows + i]};
}

bool ValidRow(int row) { return row >= 0 && row < kButtonCount; }

}  // namespace

std::uint8_t ButtonMediaCodeOf(const ProfileSettings& record, int row) {
  if (!ValidRow(row)) return 0;
  if (row < kOwnMediaCodeEntries) return record.ButtonMediaCode[row];
  int i = row - kOwnMediaCodeEntries;
  // A clear flag means the row was never assigned through SetButtonMediaCode, so row 10 then reads
  // ButtonWinShortcut[2].
  return record.Reserved106[kSharedRows + i] ? record.Reserved106[i] : record.ButtonWinShortcut[i];
}

std::uint8_t ButtonOfficeKeyOf(const ProfileSettings& record, int row) {
  if (!ValidRow(row)) return 0;
  if (row < kOwnOfficeKeyEntries) return record.ButtonOfficeKey[row];
  int i = row - kOwnOfficeKeyEntries;
  // Row 8 with a clear flag reads ButtonKey[0].
  return record.Reserved146[kSharedRows + i] ? record.Reserved146[i] : record.ButtonKey[i];
}

std::uint8_t ButtonWinShortcutOf(const ProfileSettings& record, int row) {
  return ValidRow(row) ? record.ButtonWinShortcut[row] : 0;
}

std::uint8_t ButtonKeyOf(const ProfileSettings& record, int row) {
  return ValidRow(row) ? record.ButtonKey[row] : 0;
}

void SetButtonMediaCode(ProfileSettings& record, int row, std::uint8_t code) {
  if (!ValidRow(row)) return;
  if (row < kOwnMediaCodeEntries) {
    record.ButtonMediaCode[row] = code;
    return;
  }
  SpareBytes spare = MediaSpare(record, row);
  *spare.value = code;
  *spare.flag = 1;
}

void SetButtonOfficeKey(ProfileSettings& record, int row, std::uint8_t key) {
  if (!ValidRow(row)) return;
  if (row < kOwnOfficeKeyEntries) {
    record.ButtonOfficeKey[row] = key;
    return;
  }
  SpareBytes spare = OfficeSpare(record, row);
  *spare.value = key;
  *spare.flag = 1;
}

void SetButtonWinShortcut(ProfileSettings& record, int row, std::uint8_t index) {
  if (!ValidRow(row)) return;
  if (row < kSharedRows) {
    // The byte doubles as the media code of row row+8 in old files: keep that row's value.
    int dependent = row + kOwnMediaCodeEntries;
    // Reads the effective value (the shared byte while the flag is clear) and stores it with the
    // flag set. This must come before the write below, or row row+8 would read the new index.
    SetButtonMediaCode(record, dependent, ButtonMediaCodeOf(record, dependent));
  }
  record.ButtonWinShortcut[row] = index;
}

void SetButtonKey(ProfileSettings& record, int row, std::uint8_t key) {
  if (!ValidRow(row)) return;
  if (row < kSharedRows) {
    int dependent = row + kOwnOfficeKeyEntries;
    SetButtonOfficeKey(record, dependent, ButtonOfficeKeyOf(record, dependent));
  }
  record.ButtonKey[row] = key;
}

}  // namespace qm
