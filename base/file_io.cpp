#include "base/file_io.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::vector<uint8_t> bytes;
  uint8_t chunk[16384];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  ::close(fd);
  return bytes;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                     int* errno_out) {
  auto fail = [&](int fd, const std::string& temp) {
    int error = errno;
    if (fd >= 0) ::close(fd);
    if (!temp.empty()) ::unlink(temp.c_str());
    if (errno_out) *errno_out = error;
    return false;
  };
  std::string temp = path.string() + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return fail(-1, "");
  // Keep the permissions of the file being replaced (mkstemp creates 0600).
  struct stat old_stat {};
  mode_t mode = 0644;
  if (::stat(path.c_str(), &old_stat) == 0) mode = old_stat.st_mode & 07777;
  ::fchmod(fd, mode);
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(fd, temp);
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) return fail(fd, temp);
  if (::close(fd) != 0) return fail(-1, temp);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail(-1, temp);
  return true;
}

bool FileExists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace qm
