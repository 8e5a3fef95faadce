// Whole-file reads and atomic rewrites on POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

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

namespace {

// The file a rewrite of `path` replaces: through a symbolic link, its target (renaming over the
// link itself would cut it off its target).
std::filesystem::path RewriteTarget(const std::filesystem::path& path) {
  std::error_code link_error;
  if (std::filesystem::is_symlink(path, link_error)) {
    std::filesystem::path resolved = std::filesystem::weakly_canonical(path, link_error);
    if (!link_error) return resolved;
  }
  return path;
}

int Fail(const std::filesystem::path& target, const char* step, int fd, const std::string& temp,
         int* errno_out) {
  const int error = errno;
  Trace("Writing " + target.string() + " failed (" + step + "): " + std::strerror(error));
  if (fd >= 0) ::close(fd);
  if (!temp.empty()) ::unlink(temp.c_str());
  if (errno_out) *errno_out = error;
  return error;
}

// Writes `bytes` into a new temporary file beside `target`, with the target's permissions and
// owner, synced to the disk. Its name, or empty after a failure (traced, temporary removed).
std::string WriteTemporary(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                           int* errno_out) {
  std::string temp = TemporaryFileTemplate(target);
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    Fail(target, "create temporary file", -1, {}, errno_out);
    return {};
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
  if (::fchmod(fd, mode) != 0) {
    Fail(target, "set permissions", fd, temp, errno_out);
    return {};
  }
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(target, "write", fd, temp, errno_out);
      return {};
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    Fail(target, "sync", fd, temp, errno_out);
    return {};
  }
  if (::close(fd) != 0) {
    Fail(target, "close", -1, temp, errno_out);
    return {};
  }
  return temp;
}

// Syncs the folder of `target`, so that a rename in it survives a power loss.
bool SyncFolderOf(const std::filesystem::path& target, int* errno_out) {
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd < 0) {
    Fail(target, "open folder", -1, {}, errno_out);
    return false;
  }
  // EINVAL: the file system has no way to sync a folder; there is nothing more to do.
  const bool synced = ::fsync(folder_fd) == 0 || errno == EINVAL;
  if (!synced) Fail(target, "sync folder", -1, {}, errno_out);
  ::close(folder_fd);
  return synced;
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                     int* errno_out) {
  AtomicFileSet set;
  return set.Stage(path, bytes, errno_out) && set.Commit(errno_out);
}

AtomicFileSet::~AtomicFileSet() {
  for (const Staged& staged : staged_) ::unlink(staged.temporary.c_str());
}

bool AtomicFileSet::Stage(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                          int* errno_out) {
  const std::filesystem::path target = RewriteTarget(path);
  std::string temp = WriteTemporary(target, bytes, errno_out);
  if (temp.empty()) return false;
  staged_.push_back({target, std::move(temp)});
  if (errno_out) *errno_out = 0;
  return true;
}

bool AtomicFileSet::Commit(int* errno_out) {
  bool ok = true;
  std::vector<Staged> staged = std::move(staged_);
  staged_.clear();
  for (size_t i = 0; i < staged.size(); ++i) {
    if (::rename(staged[i].temporary.c_str(), staged[i].target.c_str()) != 0) {
      // The files after it keep their old contents; their temporaries go.
      Fail(staged[i].target, "rename", -1, staged[i].temporary, errno_out);
      for (size_t j = i + 1; j < staged.size(); ++j) ::unlink(staged[j].temporary.c_str());
      return false;
    }
  }
  for (const Staged& file : staged) ok = SyncFolderOf(file.target, errno_out) && ok;
  if (ok && errno_out) *errno_out = 0;
  return ok;
}

}  // namespace qm
