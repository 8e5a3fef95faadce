#pragma once
// The running program's own executable file, as the operating system reports it. Implemented
// once per operating system (base/posix/executable_path.cpp on Linux).
#include <filesystem>
#include <optional>

namespace qm {

// The absolute path of the running executable; nullopt when the system cannot tell.
std::optional<std::filesystem::path> RunningExecutablePath();

}  // namespace qm
