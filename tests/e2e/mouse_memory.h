#pragma once
// What the emulated mouse holds, read back from its state file, against a profile's settings
// file. No Qt here: the emulator's headers use one of Qt's keywords as a name.
#include <filesystem>
#include <optional>
#include <string>

#include "config/profile_settings.h"

namespace qm::e2e {

// The record of a settings file (byte 1, then the record), or nullopt when it is not one.
std::optional<ProfileSettings> ReadSettingsFile(const std::filesystem::path& file);

// True when slot 0 of the mouse holds the configuration and button pages built from `record`;
// otherwise `why` says what differs.
bool MouseHolds(const std::filesystem::path& state_file, const ProfileSettings& record,
                std::string* why);

}  // namespace qm::e2e
