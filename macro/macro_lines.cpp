/*
 * Tells macro lines apart and builds them with plain substring searches: ClassifyMacroLine tests
 * the down suffix, then the up suffix, then the delay marker, and the key-name and delay readers
 * strip every occurrence of a suffix with RemoveAll before reading what is left.
 */
#include "macro/macro_lines.h"

#include <climits>

namespace qm {

MacroLineKind ClassifyMacroLine(std::string_view line) {
  if (line.find(kDownSuffix) != std::string_view::npos) return MacroLineKind::kDown;
  if (line.find(kUpSuffix) != std::string_view::npos) return MacroLineKind::kUp;
  if (IsDelayLine(line)) return MacroLineKind::kDelay;
  return MacroLineKind::kNone;
}

bool IsDelayLine(std::string_view line) {
  return line.find(kDelayMarker) != std::string_view::npos;
}

std::string RemoveAll(std::string_view text, std::string_view what) {
  // An empty pattern would match at every position without moving pos forward, so the text comes
  // back unchanged.
  if (what.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  // Each search resumes just past the removed match; for example RemoveAll("A   Dn   Dn", "   Dn")
  // copies "A", then empty pieces, giving "A".
  for (size_t hit; (hit = text.find(what, pos)) != std::string_view::npos;
       pos = hit + what.size()) {
    out.append(text.substr(pos, hit - pos));
  }
  out.append(text.substr(pos));
  return out;
}

std::string MacroLineKeyName(std::string_view line) {
  switch (ClassifyMacroLine(line)) {
    case MacroLineKind::kDown:
      return RemoveAll(line, kDownSuffix);
    case MacroLineKind::kUp:
      return RemoveAll(line, kUpSuffix);
    default:
      return std::string(line);
  }
}

std::string MakeDownLine(std::string_view key_name) {
  return std::string(key_name).append(kDownSuffix);
}

std::string MakeUpLine(std::string_view key_name) {
  return std::string(key_name).append(kUpSuffix);
}

std::string MakeDelayLine(long long milliseconds) { return std::to_string(milliseconds) + " ms"; }

// For example "120 ms" becomes "120", read as 120.
int DelayLineMilliseconds(std::string_view line) { return ReadLeadingInt(RemoveAll(line, " ms")); }


}  // namespace qm
