/*
 * Keeps profile names to one line of at most kMaxProfileNameChars UTF-8 characters, compares them
 * with ASCII case folded, and builds the names "new" and "copy" append. Both generators pass stem
 * and suffix through Compose, which normalises and cuts the stem so the suffix stays whole. They
 * then step the suffix until Taken, which uses the same comparison as CheckRename, finds no entry
 * with that name.
 */
#include "store/profile_names.h"

#include <climits>

#include "store/profile_store.h"

namespace qm {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// Only ASCII letters fold; the bytes of multi-byte characters must match exactly.
char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Characters of a UTF-8 text: every byte that does not continue a sequence starts one.
std::size_t CharCount(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) {
    // Bytes 10xxxxxx continue a sequence, so "é" (C3 A9) counts as one character.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

// The longest prefix of at most `max_chars` characters that ends on a whole sequence.
std::string_view CutToChars(std::string_view text, std::size_t max_chars) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // Cutting at the lead byte of the next character keeps the last kept character's continuation
    // bytes: "aéb" with 2 gives "aé".
    if (chars == max_chars) return text.substr(0, i);
    ++chars;
  }
  return text;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool Taken(std::span<const std::string> names, std::string_view name) {
  for (const std::string& entry : names) {
    if (SameProfileName(entry, name)) return true;
  }
  return false;
}

// `stem` followed by `suffix`, the stem shortened so that the suffix always fits.
std::string Compose(std::string_view stem, std::string_view suffix) {
  const std::string head = NormalizeProfileName(stem);
  // A two-character suffix " 3" leaves 62 characters for the stem; a suffix of 64 or more leaves
  // none.
  const std::size_t room = kMaxProfileNameChars - std::min(CharCount(suffix), kMaxProfileNameChars);
  // Trimming after the cut keeps a blank at the cut from doubling the suffix's own blank.
  const std::string_view kept = TrimBlanks(CutToChars(head, room));
  // The second normalisation drops the suffix's leading blank when the stem is empty (" 1" becomes
  // "1") and cuts a suffix longer than the limit.
  return NormalizeProfileName(std::string(kept) + std::string(suffix));
}

std::string JoinWords(std::string_view first, std::string_view second) {
  first = TrimBlanks(first);
  second = TrimBlanks(second);
  if (first.empty()) return std::string(second);
  if (second.empty()) return std::string(first);
  return std::string(first) + " " + std::string(second);
}

}  // namespace

std::string NormalizeProfileName(std::string_view typed) {
  std::string name(typed);
  // Control characters (line breaks above all) would split or end the list file's line.
  for (char& c : name) {
    // Bytes of 0x80 and above are left alone, so UTF-8 text survives.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  // Trimming first keeps leading blanks from using up the limit; trimming again removes a blank
  // the cut may end on.
  return std::string(TrimBlanks(CutToChars(TrimBlanks(name), kMaxProfileNameChars)));
}

bool SameProfileName(std::string_view a, std::string_view b) {
  // Folding keeps the length, so names of different byte lengths never match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

std::optional<int> FindCurrentProfile(std::span<const std::string> names, std::string_view current) {
  // The exact pass comes first: with "Game" and "game" listed, current "game" picks the second
  // entry.
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == current) return static_cast<int>(i);
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (SameProfileName(names[i], current)) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::string NewProfileName(std::span<const std::string> names, std::string_view base_name) {
  std::string_view stem = base_name;
  long long number = 1;
  if (!names.empty()) {
    const std::string& last = names.back();
    const std::size_t blank = last.find(' ');
    if (blank != std::string::npos) {
      // Last entry "Profile 3" gives base name and 4; the stem here is the base name, not the last
      // entry.
      number = static_cast<long long>(LeadingInteger(std::string_view(last).substr(blank + 1))) + 1;
    } else {
      stem = last;
      // Last entry "Work" in a list of two gives "Work 2".
      number = static_cast<long long>(names.size());
    }
  }
  // At most one candidate per entry is taken, so this ends after names.size() + 1 tries.
  for (;; ++number) {
    std::string candidate = Compose(stem, " " + std::to_string(number));
    // Stopping at LLONG_MAX keeps ++number from overflowing; that candidate is returned even when
    // taken.
    if (!Taken(names, candidate) || number == LLONG_MAX) return candidate;
  }
}

std::string CopyProfileName(std::span<const std::string> names, std::string_view copy_word,
                            std::string_view source) {
  const std::string stem = JoinWords(copy_word, source);
  std::string candidate = Compose(stem, "");
  // The plain name is tried first: "Copy Game" taken gives "Copy Game (2)".
  for (int copy = 2; Taken(names, candidate); ++copy) {
    candidate = Compose(stem, " (" + std::to_string(copy) + ")");
  }
  return candidate;
}

RenameCheck CheckRename(std::span<const std::string> names, int row, std::string_view typed) {
  const std::string name = NormalizeProfileName(typed);
  if (name.empty()) return RenameCheck::kEmpty;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Skipping the entry itself lets it change only the case of its own name.
    if (static_cast<int>(i) != row && SameProfileName(names[i], name)) return RenameCheck::kDuplicate;
  }
  return RenameCheck::kAccepted;
}

}  // namespace qm
