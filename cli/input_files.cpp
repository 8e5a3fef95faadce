/*
 * Reads command input files whole and refuses any file larger than a limit, with a one-line
 * message naming the file. The size is checked before reading, from the file system, so an
 * oversized file is not read. It is checked again on the bytes actually read.
 * ReadSettingsFileRecord builds on ReadInputFile and also requires an exact size.
 */
#include "cli/input_files.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "base/file_io.h"
#include "store/profile_store.h"

namespace qm {

bool ReadInputFile(const std::filesystem::path& path, uintmax_t max_size, std::vector<uint8_t>* bytes,
                   std::string* error) {
  const std::string name = "'" + path.string() + "'";
  std::error_code code;
  const uintmax_t size = std::filesystem::file_size(path, code);
  // A size that cannot be had (missing, a folder, no access) is explained by the read below.
  if (!code && size > max_size) {
    *error = name + " is too large (" + std::to_string(size) + " bytes)";
    return false;
  }
  int read_error = 0;
  auto read = ReadFileBytes(path, &read_error);
  if (!read) {
    *error = "cannot read " + name + ": " +
             (read_error == EINVAL ? std::string("not a regular file") : std::strerror(read_error));
    return false;
  }
  if (read->size() > max_size) {
    *error = name + " is too large (" + std::to_string(read->size()) + " bytes)";
    return false;
  }
  *bytes = std::move(*read);
  return true;
}

bool ReadSettingsFileRecord(const std::filesystem::path& path, ProfileSettings* record,
                            std::string* error) {
  auto wrong_size = [&](uintmax_t size) {
    *error = "'" + path.string() + "' is " + std::to_string(size) + " bytes; a settings file has " +
             std::to_string(kSettingsFileSize);
    return false;
  };
  std::error_code code;
  const uintmax_t size = std::filesystem::file_size(path, code);
  // An exact-size check comes before the read, so a wrong-sized file gets the settings-file
  // message instead of a generic too-large one.
  if (!code && size != kSettingsFileSize) return wrong_size(size);
  std::vector<uint8_t> bytes;
  if (!ReadInputFile(path, kSettingsFileSize, &bytes, error)) return false;
  if (bytes.size() != kSettingsFileSize) return wrong_size(bytes.size());
  // Byte 0 of the file is skipped, and kProfileSettingsSize bytes are copied from byte 1 into the
  // record.
  std::memcpy(record, bytes.data() + 1, kProfileSettingsSize);
  return true;
}

}  // namespace qm
