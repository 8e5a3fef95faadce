#pragma once
// The lines of a macro and the substring tests every reader uses to tell them apart.
//   down line:  key name + "   Dn"      ("A   Dn")
//   up line:    key name + "   Up"      ("A   Up")
//   delay line: milliseconds + " ms"    ("120 ms")
// The tests are substring searches, in that order: a line holding "   Dn" is a down line even
// if it also holds "   Up" or "ms"; any other line holding "ms" is a delay line; the rest are
// lines of no kind, which the compiler skips.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/leading_number.h"

namespace qm {

inline constexpr std::string_view kDownSuffix = "   Dn";
inline constexpr std::string_view kUpSuffix = "   Up";
inline constexpr std::string_view kDelayMarker = "ms";

enum class MacroLineKind { kNone, kDown, kUp, kDelay };

MacroLineKind ClassifyMacroLine(std::string_view line);

// True when the line holds "ms" (the list-editing commands use this test on its own).
bool IsDelayLine(std::string_view line);

// The key name of a down or up line: the line with every occurrence of its suffix removed
// ("A   Dn   Dn" names A). Other lines are returned unchanged.
std::string MacroLineKeyName(std::string_view line);

std::string MakeDownLine(std::string_view key_name);
std::string MakeUpLine(std::string_view key_name);
std::string MakeDelayLine(long long milliseconds);  // "%d ms"

// The number of a delay text: " ms" removed everywhere, then the leading integer.
int DelayLineMilliseconds(std::string_view line);

// The leading decimal integer of a text, as the store's numbers are read (the program's one
// rule, base/leading_number.h).
inline int ReadLeadingInt(std::string_view text) { return LeadingInt(text); }

// text with every occurrence of what removed.
std::string RemoveAll(std::string_view text, std::string_view what);

}  // namespace qm
