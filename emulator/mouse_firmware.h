#pragma once
// The emulated mouse's firmware: its memory and how it answers the host, independent of how the
// host reaches it (the emulated HID platform in-process, or device nodes served to a real hidraw
// backend). Reports are in the host driver's layout: report ID byte first, 0 for an interface
// without report IDs. Thread-safe; every method may be called from any thread.
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "emulator/emulator_clock.h"
#include "emulator/mouse_descriptor.h"
#include "emulator/transfer_log.h"

namespace qm {

inline constexpr int kFirmwareSlots = 6;
inline constexpr int kFirmwareMacros = 12;
inline constexpr size_t kFirmwarePageSize = 128;

using FirmwarePage = std::array<uint8_t, kFirmwarePageSize>;

struct FirmwareSlot {
  FirmwarePage config{};
  FirmwarePage buttons{};
  uint8_t report_rate = 1;  // polling interval code: 1, 2, 4 or 8 ms

  bool operator==(const FirmwareSlot&) const = default;
};

struct FirmwareState {
  std::array<FirmwareSlot, kFirmwareSlots> slot_memory{};
  std::array<FirmwarePage, kFirmwareMacros> macros{};  // macro numbers 1..12
  uint8_t active_slot = 0;
  uint8_t function_option = 0;

  bool operator==(const FirmwareState&) const = default;
};

// The state a new mouse leaves the factory with.
FirmwareState FactoryFirmwareState();

// Text form of a state (one "key value" line each, pages in hex) and its parser. The parser
// refuses anything malformed and then leaves `state` untouched.
std::string FormatFirmwareState(const FirmwareState& state);
bool ParseFirmwareState(std::string_view text, FirmwareState* state);

// Faults a test (or a demonstration) can switch on.
struct FirmwareFaults {
  // The mouse vanishes when the host attempts this many more transfers (the attempt that hits 0
  // fails); -1 = never.
  int vanish_after_transfers = -1;
  // Input blocks answering a read command become available this much later (on the clock).
  std::chrono::milliseconds answer_delay{0};
  // Length announced in the answers to read commands that carry data (0..255), -1 = the real one.
  // Blocks past the real data are filled with 0xEE.
  int announced_length = -1;
  // Blocks actually sent for a read command (fewer than announced starves the host), -1 = all.
  int blocks_sent = -1;
  // Length of each answer block's input report (1..255: short, or longer than declared and
  // padded with 0xEE), -1 = the declared 65 bytes.
  int block_report_length = -1;
};

// Receives what the firmware sends towards the host. Called with the firmware's lock held: it
// must not call back into the firmware.
class FirmwareObserver {
 public:
  virtual ~FirmwareObserver() = default;
  // An input report on `interface`, available to the host from `ready_at` on the firmware's clock.
  virtual void OnInputReport(int interface, const std::vector<uint8_t>& report,
                             std::chrono::microseconds ready_at) = 0;
  // Plugged in or unplugged. Handles opened before an unplug never work again.
  virtual void OnPresenceChanged(bool present, uint64_t generation) = 0;
};

class MouseFirmware {
 public:
  // `clock` must outlive the firmware. The mouse starts plugged in with the factory state.
  explicit MouseFirmware(EmulatorClock& clock);
  MouseFirmware(const MouseFirmware&) = delete;
  MouseFirmware& operator=(const MouseFirmware&) = delete;

  EmulatorClock& Clock() const { return *clock_; }

  // --- the host's side. `generation` is Generation() as it was when the host opened the
  // interface; every call fails (false) once the mouse is gone or was re-plugged since.
  bool SetFeature(uint64_t generation, int interface, std::span<const uint8_t> report);
  // report[0] names the report ID; the answer fills the rest (up to report.size()).
  bool GetFeature(uint64_t generation, int interface, std::span<uint8_t> report);
  bool WriteOutput(uint64_t generation, int interface, std::span<const uint8_t> report);
  // The host is taking an input report it was handed; logged. False (and the report is lost) if
  // the mouse vanishes on this transfer.
  bool TakeInput(uint64_t generation, int interface, std::span<const uint8_t> report);

  // --- the mouse's side
  // An event report 06 07 kind value on the event collection (8 bytes).
  void SendEvent(uint8_t kind, uint8_t value);
  // Any input report, of any length, on any interface (hostile or unusual devices).
  void SendInput(int interface, std::vector<uint8_t> report);

  // --- presence
  bool Present() const;
  uint64_t Generation() const;
  void Unplug();
  void Plug();

  // --- memory
  FirmwareState State() const;
  void SetState(const FirmwareState& state);
  // Save and load the memory (not the faults or the log). Load refuses a malformed file.
  bool SaveState(const std::filesystem::path& file) const;
  // True once a change could not be saved into the autosave file (it then holds an older state).
  bool AutosaveFailed() const;
  bool LoadState(const std::filesystem::path& file);
  // After every command that changed the memory, save it to `file` (empty path: stop). A memory
  // that is already what the file holds is not written again.
  void SetAutosave(const std::filesystem::path& file);

  // --- faults and counters
  void SetFaults(const FirmwareFaults& faults);
  int BadChecksums() const;
  int RejectedCommands() const;  // unknown codes and out-of-range arguments

  // --- the transfer log
  std::vector<TransferLogEntry> Log() const;
  void ClearLog();

  void AddObserver(FirmwareObserver* observer);
  void RemoveObserver(FirmwareObserver* observer);

 private:
  struct PendingWrite {
    uint8_t code = 0;
    uint8_t arg = 0;
    size_t length = 0;
    size_t blocks_left = 0;
    std::vector<uint8_t> data;
  };

  bool AcceptTransfer(uint64_t generation);  // presence, generation and the vanish fault
  void HandleCommand(std::span<const uint8_t, 8> command);
  void AnswerRead(std::span<const uint8_t, 8> command);
  void QueueBlocks(const uint8_t* data, size_t real_length, size_t announced);
  void CommitWrite();
  void Emit(int interface, std::vector<uint8_t> report, std::chrono::microseconds ready_at);
  void Record(TransferKind kind, int interface, std::span<const uint8_t> bytes, std::string note = {});
  void SetPresence(bool present);
  void Autosave();

  EmulatorClock* clock_;
  mutable std::mutex mutex_;
  FirmwareState state_;
  FirmwareFaults faults_;
  bool present_ = true;
  uint64_t generation_ = 1;
  std::array<uint8_t, 8> answer_{};
  PendingWrite pending_;
  int bad_checksums_ = 0;
  int rejected_ = 0;
  std::vector<TransferLogEntry> log_;
  std::vector<FirmwareObserver*> observers_;
  std::filesystem::path autosave_;
  std::string autosaved_;  // what the autosave file holds, as far as this firmware knows
  bool autosave_failed_ = false;
};

}  // namespace qm
