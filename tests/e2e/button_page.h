#pragma once
// One entry of the button page the emulated mouse holds in slot 0, read back from its state
// file. No Qt here: the emulator's headers use one of Qt's keywords as a name.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace qm::e2e {

// The four bytes of entry `entry` (0..15), or nullopt when the state file cannot be read.
std::optional<std::array<std::uint8_t, 4>> MouseButtonEntry(const std::filesystem::path& state_file,
                                                            int entry);

}  // namespace qm::e2e
