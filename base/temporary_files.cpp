/*
 * Names the temporary files of atomic rewrites as the target's full path plus a marker and six
 * placeholder characters. It recognises such names by that tail and clears the leftovers of
 * interrupted writes from a folder. TemporaryFileTemplate and IsTemporaryFileName must share
 * kMarker and kRandomLength, or RemoveStaleTemporaries would miss the files a rewrite leaves
 * behind.
 */
#include "base/temporary_files.h"

#include <system_error>
#include <vector>

#include "base/trace.h"

namespace qm {
namespace {

constexpr std::string_view kMarker = ".quellmark-tmp-";
constexpr size_t kRandomLength = 6;

bool IsAsciiAlphanumeric(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string TemporaryFileTemplate(const std::filesystem::path& target) {
  return target.string() + std::string(kMarker) + std::string(kRandomLength, 'X');
}

bool IsTemporaryFileName(std::string_view name) {
  // A name must have at least one character before the marker; a bare marker plus six characters
  // (21 in all) is refused.
  if (name.size() <= kMarker.size() + kRandomLength) return false;
  const std::string_view random = name.substr(name.size() - kRandomLength);
  const std::string_view marker = name.substr(name.size() - kRandomLength - kMarker.size(), kMarker.size());
  if (marker != kMarker) return false;
  for (char c : random) {
    if (!IsAsciiAlphanumeric(c)) return false;
  }
  return true;
}

int RemoveStaleTemporaries(const std::filesystem::path& folder) {
  // Collect first, remove after: the listing is not disturbed by its own removals.
  std::vector<std::filesystem::path> stale;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  // increment(error) is used instead of ++, so a listing error ends the loop and is traced below
  // instead of throwing.
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    const std::filesystem::path& path = it->path();
    if (!IsTemporaryFileName(path.filename().string())) continue;
    // symlink_status: a link with the temporary's name is not one of ours, whatever it points at.
    std::error_code status_error;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, status_error))) {
      stale.push_back(path);
    }
  }
  if (error) Trace("Cannot list " + folder.string() + " for temporary files: " + error.message());
  int removed = 0;
  for (const std::filesystem::path& path : stale) {
    std::error_code remove_error;
    // remove returns false with no error when the file is already gone; that case is neither
    // counted nor traced.
    if (std::filesystem::remove(path, remove_error)) {
      ++removed;
      Trace("Removed the temporary file of an interrupted write: " + path.string());
    } else if (remove_error) {
      Trace("Cannot remove the temporary file " + path.string() + ": " + remove_error.message());
    }
  }
  return removed;
}

}  // namespace qm
