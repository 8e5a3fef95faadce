#pragma once
// Whole-file reads and torn-proof rewrites. A rewrite goes to a temporary file in the same
// folder that is renamed over the target, so a crash or a full disk never leaves half a file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace qm {

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path);

// Writes bytes to path atomically (temporary file + rename; the old file stays intact on any
// failure). Creates the file when missing. Returns false and sets errno_out (if given) on failure.
bool WriteFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                     int* errno_out = nullptr);

bool FileExists(const std::filesystem::path& path);

}  // namespace qm
