#include "base/file_io.h"

#include <system_error>

// ReadFileBytes(path, errno_out) and WriteFileAtomic talk to the operating system and live in
// the per-OS source (base/posix/file_io_posix.cpp).

namespace qm {

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path) {
  return ReadFileBytes(path, nullptr);
}

bool FileExists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace qm
