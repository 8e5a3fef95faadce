/*
 * Reads back what the program and the emulated mouse keep: ReadSettingsFile turns a settings file
 * into its record, and MouseHolds builds the configuration and button pages from a record and
 * compares them with slot 0 of the emulator's state file.
 */
#include "tests/e2e/mouse_memory.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "base/file_io.h"
#include "config/device_image.h"
#include "emulator/mouse_firmware.h"

namespace qm::e2e {

std::optional<ProfileSettings> ReadSettingsFile(const std::filesystem::path& file) {
  const auto bytes = ReadFileBytes(file);
  // A settings file must be exactly one byte of value 1 followed by the raw record; any other size
  // or first byte gives nullopt.
  if (!bytes || bytes->size() != 1 + sizeof(ProfileSettings) || (*bytes)[0] != 1) return std::nullopt;
  ProfileSettings record{};
  std::memcpy(&record, bytes->data() + 1, sizeof record);
  return record;
}

bool MouseHolds(const std::filesystem::path& state_file, const ProfileSettings& record,
                std::string* why) {
  std::ifstream in(state_file);
  std::stringstream text;
  text << in.rdbuf();
  FirmwareState state;
  if (!ParseFirmwareState(text.str(), &state)) {
    *why = "the emulator's state file cannot be read";
    return false;
  }
  const auto config = BuildConfigPage(record);
  const auto buttons = BuildButtonPage(record);
  // Compares as many bytes as the built page holds, from the start of slot 0's stored page.
  if (!std::equal(config.begin(), config.end(), state.slot_memory[0].config.begin())) {
    *why = "configuration page of slot 0 differs";
    return false;
  }
  if (!std::equal(buttons.begin(), buttons.end(), state.slot_memory[0].buttons.begin())) {
    *why = "button page of slot 0 differs";
    return false;
  }
  return true;
}

}  // namespace qm::e2e
