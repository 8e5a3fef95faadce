/*
 * Reads the emulated mouse's state file, parses it with the emulator's parser and copies one
 * four-byte button entry out of slot 0's button page.
 */
#include "tests/e2e/button_page.h"

#include <fstream>
#include <sstream>

#include "emulator/mouse_firmware.h"

namespace qm::e2e {

std::optional<std::array<std::uint8_t, 4>> MouseButtonEntry(const std::filesystem::path& state_file,
                                                            int entry) {
  std::ifstream in(state_file);
  std::stringstream text;
  text << in.rdbuf();
  FirmwareState state;
  if (entry < 0 || entry >= 16 || !ParseFirmwareState(text.str(), &state)) return std::nullopt;
  std::array<std::uint8_t, 4> bytes{};
  // Entry e takes bytes 4e to 4e+3, so entry 5 reads bytes 20 to 23.
  for (int i = 0; i < 4; ++i) bytes[size_t(i)] = state.slot_memory[0].buttons[size_t(4 * entry + i)];
  return bytes;
}

}  // namespace qm::e2e
