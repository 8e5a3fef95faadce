/*
 * Builds the emulated mouse around a real or virtual clock, created first because clock_ is
 * declared before firmware_, and binds its memory to a state file.
 */
#include "emulator/mouse_emulator.h"

#include "base/file_io.h"

namespace qm {
namespace {

std::unique_ptr<EmulatorClock> MakeClock(MouseEmulator::Time time) {
  if (time == MouseEmulator::Time::kReal) return std::make_unique<RealClock>();
  return std::make_unique<VirtualClock>();
}

}  // namespace

MouseEmulator::MouseEmulator(Time time)
    : clock_(MakeClock(time)), firmware_(*clock_), platform_(firmware_), notices_(firmware_) {}

// A failed load returns before SetAutosave, so a file that would not parse is never written over.
bool MouseEmulator::UseStateFile(const std::filesystem::path& file) {
  if (FileExists(file) && !firmware_.LoadState(file)) return false;
  firmware_.SetAutosave(file);
  return true;
}

}  // namespace qm
