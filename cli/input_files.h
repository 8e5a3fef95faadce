#pragma once
// The files the commands read, with a one-line reason when they cannot.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "config/profile_settings.h"

namespace qm {

// Reads a regular file of at most `max_size` bytes whole.
bool ReadInputFile(const std::filesystem::path& path, uintmax_t max_size, std::vector<uint8_t>* bytes,
                   std::string* error);

// Reads a profile's settings file: exactly 1791 bytes, byte 1 then the record. Any other size is
// refused rather than padded or cut, since a wrong file would put garbage into the mouse.
bool ReadSettingsFileRecord(const std::filesystem::path& path, ProfileSettings* record,
                            std::string* error);

}  // namespace qm
