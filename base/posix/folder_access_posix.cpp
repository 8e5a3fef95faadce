// Folder rights, unique folders and folder syncs on POSIX systems.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "base/folder_access.h"

namespace qm {

bool FolderWritable(const std::filesystem::path& folder) {
  // W_OK for new names, X_OK to reach them; AT_EACCESS: the rights the process acts with.
  // A read-only mount answers EROFS here, for root too.
  return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

std::optional<std::filesystem::path> CreateUniqueFolder(const std::filesystem::path& parent,
                                                        std::string_view prefix, int* errno_out) {
  std::string pattern = (parent / (std::string(prefix) + "XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    if (errno_out) *errno_out = errno;
    return std::nullopt;
  }
  if (errno_out) *errno_out = 0;
  return std::filesystem::path(pattern);
}

bool SyncFolder(const std::filesystem::path& folder, int* errno_out) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    if (errno_out) *errno_out = errno;
    return false;
  }
  // EINVAL: the file system has no way to sync a folder; there is nothing more to do.
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  const int error = synced ? 0 : errno;
  ::close(fd);
  if (errno_out) *errno_out = error;
  return synced;
}

}  // namespace qm
