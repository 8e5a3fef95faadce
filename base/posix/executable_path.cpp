// The running executable on Linux: the kernel's /proc/self/exe link.
#include <system_error>

#include "base/executable_path.h"

namespace qm {

std::optional<std::filesystem::path> RunningExecutablePath() {
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  return exe;
}

}  // namespace qm
