#pragma once
// The temporary files of atomic rewrites: how they are named, and their removal after an
// interrupted write. A rewrite of "config0.bin" goes through "config0.bin.quellmark-tmp-Ab12Cd"
// in the same folder; a crash between its creation and its rename leaves it behind.
#include <filesystem>
#include <string>
#include <string_view>

namespace qm {

// The template a temporary file for target is created from (its last six characters are
// replaced by mkstemp-style random letters and digits).
std::string TemporaryFileTemplate(const std::filesystem::path& target);

// True for a file name made from TemporaryFileTemplate: a non-empty name, the marker
// ".quellmark-tmp-" and exactly six ASCII letters or digits.
bool IsTemporaryFileName(std::string_view name);

// Removes the regular files of folder (not its subfolders) whose names IsTemporaryFileName
// accepts; symbolic links and anything else are left alone. Each removal leaves a trace line.
// Meant for start-up, while no rewrite in that folder is under way: a temporary file being
// written at the same time would be removed, and that write would then fail.
// Returns the number of files removed.
int RemoveStaleTemporaries(const std::filesystem::path& folder);

}  // namespace qm
