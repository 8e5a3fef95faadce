#pragma once
// Whole-file reads and torn-proof rewrites. A rewrite goes to a temporary file in the same
// folder that is renamed over the target, so a crash or a full disk never leaves half a file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace qm {

// Reads a regular file whole. Fails (nullopt) for a missing file, a folder, a device or a pipe;
// the second form also tells why (errno: ENOENT for a missing file).
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path);
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                  int* errno_out);

// Writes bytes to path atomically (temporary file + rename; the old file stays intact on any
// failure). Creates the file when missing (its folder must exist). The replaced file keeps its
// permissions and, where allowed, its owner; a symbolic link is written through, not replaced.
// On success the content and the folder entry have both been synced to the disk. Returns false,
// sets errno_out (if given) and writes a trace line on failure; no temporary file is left behind
// (the temporary's name is in base/temporary_files.h). A failure to sync the folder comes after
// the rename: the file then holds the new bytes, which a power loss may still undo.
bool WriteFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                     int* errno_out = nullptr);

bool FileExists(const std::filesystem::path& path);

}  // namespace qm
