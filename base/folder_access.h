#pragma once
// The folder operations the data folder needs from the operating system. Implemented once per
// operating system (base/posix/folder_access_posix.cpp on Linux).
#include <filesystem>
#include <optional>
#include <string_view>

namespace qm {

// Whether this process may create, replace and remove files in `folder`: the rights of its
// effective user, on a file system mounted writable.
bool FolderWritable(const std::filesystem::path& folder);

// Creates a new empty folder inside `parent`, named `prefix` followed by six random letters and
// digits, open to its owner only. nullopt (errno in errno_out) when it could not be created.
std::optional<std::filesystem::path> CreateUniqueFolder(const std::filesystem::path& parent,
                                                        std::string_view prefix, int* errno_out);

// Syncs a folder's entries (new names, renames) to the disk. False, with errno in errno_out,
// when the folder could not be opened or synced.
bool SyncFolder(const std::filesystem::path& folder, int* errno_out);

}  // namespace qm
