#pragma once
// Hex as the tool prints and reads it: lower case, two digits per byte, no separators.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

std::string HexOf(std::span<const uint8_t> bytes);

// Both cases are read. False for an odd length or any character that is not a hex digit.
bool ParseHex(std::string_view text, std::vector<uint8_t>* bytes);

// "0x" and four lower-case digits, as usages and usage pages are printed.
std::string Hex16(uint16_t value);

}  // namespace qm
