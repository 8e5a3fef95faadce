/*
 * Parses the leading decimal integer of a text by hand, saturating on overflow, with an int form
 * clamped from the long result.
 */
#include "base/leading_number.h"

#include <algorithm>
#include <climits>

namespace qm {

long LeadingInteger(std::string_view text) {
  size_t i = 0;
  auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  };
  while (i < text.size() && blank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // One more digit could pass LONG_MAX here, so the value saturates and the rest is ignored. A
    // negative text then gives -LONG_MAX.
    if (value > (LONG_MAX - 9) / 10) {
      value = LONG_MAX;
      break;
    }
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

int LeadingInt(std::string_view text) {
  return static_cast<int>(std::clamp<long>(LeadingInteger(text), INT_MIN, INT_MAX));
}

}  // namespace qm
