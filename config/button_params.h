#pragma once
// Parameters of button functions that the record's layout cannot hold for every row.
//
// ButtonMediaCode and ButtonOfficeKey have bytes of their own for rows 0..7 only: in the stored
// layout the entries of rows 8..11 fall on the bytes of ButtonWinShortcut / ButtonKey of rows
// 0..3. To keep every documented offset (old files load the same) and still give rows 8..11 a
// parameter of their own, these rows keep theirs in reserved bytes, each with a flag byte:
//   Reserved106[0..3]  media code of rows 8..11,  Reserved106[4..7] set = own byte in use
//   Reserved146[0..3]  office key of rows 8..11,  Reserved146[4..7] set = own byte in use
// A row whose flag is clear (a file written before this rule) reads the shared byte, as it
// always did. Writing a shared byte first moves the dependent row's value into its own byte, so
// no assignment changes another button's parameter. Code that assigns or reads these four
// parameters goes through the functions below; the other button fields are read directly.
#include <cstdint>

#include "config/profile_settings.h"

namespace qm {

std::uint8_t ButtonMediaCodeOf(const ProfileSettings& record, int row);
std::uint8_t ButtonOfficeKeyOf(const ProfileSettings& record, int row);
std::uint8_t ButtonWinShortcutOf(const ProfileSettings& record, int row);
std::uint8_t ButtonKeyOf(const ProfileSettings& record, int row);

void SetButtonMediaCode(ProfileSettings& record, int row, std::uint8_t code);
void SetButtonOfficeKey(ProfileSettings& record, int row, std::uint8_t key);
void SetButtonWinShortcut(ProfileSettings& record, int row, std::uint8_t index);
void SetButtonKey(ProfileSettings& record, int row, std::uint8_t key);

}  // namespace qm
