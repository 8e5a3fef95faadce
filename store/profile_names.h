#pragma once
// The rules for the names in the profile list: how a typed name is kept, when two names are the
// same, which entry is the current profile, and the names "new" and "copy" give. A name's
// position in the list is its profile number, so the list file and the profile files depend on
// these rules agreeing everywhere.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qm {

// Longest profile name in characters; the list page shows about forty.
inline constexpr std::size_t kMaxProfileNameChars = 64;

// A name as the list keeps it: one line (control characters become blanks), no outer blanks, at
// most kMaxProfileNameChars characters.
std::string NormalizeProfileName(std::string_view typed);

// Names compare without regard to the case of ASCII letters, as the ini file's own names do;
// other characters must match exactly.
bool SameProfileName(std::string_view a, std::string_view b);

// The entry that is the current profile: the first whose whole name equals `current` exactly,
// else the first equal to it without regard to case; nullopt when none is.
std::optional<int> FindCurrentProfile(std::span<const std::string> names, std::string_view current);

// The name "new" appends. Empty list: the base name and 1. Otherwise from the last entry: when
// it holds a blank, the base name and one more than the number after its first blank (0 when
// that text does not start with one); without a blank, the last entry and the entry count.
// Should that name be taken already, the number goes up until the name is free.
std::string NewProfileName(std::span<const std::string> names, std::string_view base_name);

// The name "copy" appends for `source`: the copy word and the source's name; should that be
// taken already, " (2)", " (3)" ... until it is free.
std::string CopyProfileName(std::span<const std::string> names, std::string_view copy_word,
                            std::string_view source);

enum class RenameCheck {
  kAccepted,
  kEmpty,      // nothing left after normalising
  kDuplicate,  // another entry has that name
};

// Whether entry `row` may take the name `typed` (normalised first). The entry's own name, in
// any case, is allowed.
RenameCheck CheckRename(std::span<const std::string> names, int row, std::string_view typed);

}  // namespace qm
