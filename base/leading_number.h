#pragma once
// The leading decimal number of a text, read as the C runtime reads one (optional blanks, an
// optional sign, then digits): the one rule for every count, number and value the program reads
// from text (ini values, typed fields, names ending in a number).
#include <string_view>

namespace qm {

// 0 without digits; saturates at the type's limits instead of overflowing.
long LeadingInteger(std::string_view text);
int LeadingInt(std::string_view text);

}  // namespace qm
