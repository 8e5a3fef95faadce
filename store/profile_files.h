#pragma once
// Whole-file steps on the stored profiles' files (config<n>.bin, str<n>.ini), used by the
// profile list to keep every name paired with its own files. Each call changes one file in one
// atomic step, so an interruption between calls leaves every file whole.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace qm {

// Replaces `to` with a copy of `from`. When `from` does not exist, `to` is removed, so a
// profile without a file stays without one wherever it moves. False when `from` cannot be read
// or `to` cannot be written (or removed); `to` is then unchanged.
bool CopyProfileFile(const std::filesystem::path& from, const std::filesystem::path& to);

// The settings file a new profile starts from: byte 1, then the installed defaults (config.bin's
// record when it is a whole settings file, else an all-zero one) with the reset values over it.
std::vector<std::uint8_t> DefaultSettingsFileBytes();

// Rewrites an existing settings file with DefaultSettingsFileBytes(). A missing file stays
// missing (profile files are never created); true then.
bool ResetSettingsFile(const std::filesystem::path& path);

// Replaces, in an existing profile ini, every section str.ini holds besides the profile list
// (the default labels of each language) with str.ini's; the other sections ("Skins" with the
// language code, "Point") stay. A missing file stays missing; true then.
bool ResetProfileIni(const std::filesystem::path& path);

}  // namespace qm
