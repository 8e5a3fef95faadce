// Whole-file reads and atomic rewrites on POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "base/file_io.h"
#include "base/temporary_files.h"
#include "base/trace.h"

namespace qm {

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                  int* errno_out) {
  auto fail = [&](int fd) -> std::optional<std::vector<uint8_t>> {
    int error = errno;
    if (fd >= 0) ::close(fd);
    if (errno_out) *errno_out = error;
    return std::nullopt;
  };
  // O_NONBLOCK so that a pipe in place of the file cannot block the open; only regular files are
  // read, where the flag has no effect.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return fail(-1);
  struct stat info {};
  if (::fstat(fd, &info) != 0) return fail(fd);
  if (!S_ISREG(info.st_mode)) {
    errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    return fail(fd);
  }
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(info.st_size));
  uint8_t chunk[16384];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(fd);
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  ::close(fd);
  if (errno_out) *errno_out = 0;
  return bytes;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                     int* errno_out) {
  // Write through a symbolic link: renaming over the link itself would cut it off its target.
  std::filesystem::path target = path;
  std::error_code link_error;
  if (std::filesystem::is_symlink(path, link_error)) {
    std::filesystem::path resolved = std::filesystem::weakly_canonical(path, link_error);
    if (!link_error) target = resolved;
  }
  int folder_fd = -1;
  int fd = -1;
  std::string temp;
  auto fail = [&](const char* step) {
    int error = errno;
    Trace("Writing " + target.string() + " failed (" + step + "): " + std::strerror(error));
    if (fd >= 0) ::close(fd);
    if (!temp.empty()) ::unlink(temp.c_str());
    if (folder_fd >= 0) ::close(folder_fd);
    if (errno_out) *errno_out = error;
    return false;
  };
  // The folder is opened first: after the rename it is synced, so that the new name survives a
  // power loss as well as the new content.
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd < 0) return fail("open folder");
  temp = TemporaryFileTemplate(target);
  fd = ::mkstemp(temp.data());
  if (fd < 0) {
    temp.clear();
    return fail("create temporary file");
  }
  // Keep the permissions and owner of the file being replaced (mkstemp creates 0600, owned by
  // us). Changing the owner only works for root and is otherwise skipped.
  struct stat old_stat {};
  mode_t mode = 0644;
  if (::stat(target.c_str(), &old_stat) == 0 && S_ISREG(old_stat.st_mode)) {
    mode = old_stat.st_mode & 07777;
    if (old_stat.st_uid != ::geteuid() || old_stat.st_gid != ::getegid()) {
      [[maybe_unused]] int ignored = ::fchown(fd, old_stat.st_uid, old_stat.st_gid);
    }
  }
  if (::fchmod(fd, mode) != 0) return fail("set permissions");
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("write");
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) return fail("sync");
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail("close");
  if (::rename(temp.c_str(), target.c_str()) != 0) return fail("rename");
  temp.clear();
  // EINVAL: the file system has no way to sync a folder; there is nothing more to do.
  if (::fsync(folder_fd) != 0 && errno != EINVAL) return fail("sync folder");
  ::close(folder_fd);
  if (errno_out) *errno_out = 0;
  return true;
}

}  // namespace qm
