#pragma once
// The macro slots the emulated mouse holds and those quellmark-cli compiles from a store, for
// comparing the two. No Qt here: the emulator's headers use one of Qt's keywords as a name.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace qm::e2e {

using SlotBytes = std::array<uint8_t, 128>;

// Macro slot `number` (1..12) of the mouse's state file, or nullopt when it cannot be read.
std::optional<SlotBytes> MouseMacroSlot(const std::filesystem::path& state_file, int number);

// Slot `number` (1..12) from the output of `quellmark-cli compile`, or nullopt.
std::optional<SlotBytes> CompiledSlot(const std::string& cli_output, int number);

}  // namespace qm::e2e
