/*
 * Converts between bytes and lower-case hex text. HexOf and Hex16 index a shared digit table, and
 * ParseHex maps each character back through DigitValue in either case.
 */
#include "cli/hex_text.h"

namespace qm {
namespace {

constexpr char kDigits[] = "0123456789abcdef";

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string HexOf(std::span<const uint8_t> bytes) {
  std::string text;
  text.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    // High nibble first: the byte 0x3C gives "3c".
    text.push_back(kDigits[b >> 4]);
    text.push_back(kDigits[b & 0x0F]);
  }
  return text;
}

bool ParseHex(std::string_view text, std::vector<uint8_t>* bytes) {
  if (text.size() % 2 != 0) return false;
  std::vector<uint8_t> result;
  result.reserve(text.size() / 2);
  for (size_t i = 0; i < text.size(); i += 2) {
    const int high = DigitValue(text[i]);
    const int low = DigitValue(text[i + 1]);
    if (high < 0 || low < 0) return false;
    // A bad digit returns before *bytes is touched; "0aFF" gives the bytes 0x0a and 0xff.
    result.push_back(static_cast<uint8_t>(high << 4 | low));
  }
  *bytes = std::move(result);
  return true;
}

std::string Hex16(uint16_t value) {
  std::string text = "0x";
  // Shifts of 12, 8, 4 and 0 give four digits with leading zeros kept: 0x4D gives "0x004d".
  for (int shift = 12; shift >= 0; shift -= 4) text.push_back(kDigits[(value >> shift) & 0x0F]);
  return text;
}

}  // namespace qm
