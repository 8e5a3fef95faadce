/*
 * Produces macro slot bytes in two ways so tests can compare them: from the emulated mouse's
 * parsed state file, and from the hex lines the command-line compiler prints.
 */
#include "tests/e2e/macro_slots.h"

#include <fstream>
#include <sstream>

#include "emulator/mouse_firmware.h"

namespace qm::e2e {

std::optional<SlotBytes> MouseMacroSlot(const std::filesystem::path& state_file, int number) {
  std::ifstream in(state_file);
  std::stringstream text;
  text << in.rdbuf();
  FirmwareState state;
  // Slots are numbered from 1, so slot 1 reads state.macros[0].
  if (number < 1 || number > kFirmwareMacros || !ParseFirmwareState(text.str(), &state)) {
    return std::nullopt;
  }
  SlotBytes slot{};
  const FirmwarePage& page = state.macros[static_cast<size_t>(number - 1)];
  std::copy(page.begin(), page.begin() + slot.size(), slot.begin());
  return slot;
}

std::optional<SlotBytes> CompiledSlot(const std::string& cli_output, int number) {
  const std::string key = "slot" + std::to_string(number) + "=";
  std::istringstream lines(cli_output);
  for (std::string line; std::getline(lines, line);) {
    // The key ends in "=", so for number 1 a line starting "slot10=" does not match "slot1=".
    if (line.rfind(key, 0) != 0) continue;
    const std::string hex = line.substr(key.size());
    SlotBytes slot{};
    // The first matching line decides, and it needs exactly two hex digits per byte.
    if (hex.size() != slot.size() * 2) return std::nullopt;
    for (size_t i = 0; i < slot.size(); ++i) {
      slot[i] = static_cast<uint8_t>(std::stoi(hex.substr(i * 2, 2), nullptr, 16));
    }
    return slot;
  }
  return std::nullopt;
}

}  // namespace qm::e2e
