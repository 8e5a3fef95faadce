/*
 * Holds the emulated mouse's memory and answers the host's reports. A command arrives as a 9-byte
 * feature report through SetFeature, is checked against its checksum and run by HandleCommand.
 * High-bit codes are reads: AnswerRead puts an 8-byte answer in answer_ for GetFeature and queues
 * 64-byte data blocks to the observers through Emit. Codes 0x0C, 0x0D and 0x0F open a pending
 * write that WriteOutput fills block by block until CommitWrite copies it into memory. Every host
 * call first passes AcceptTransfer, every transfer is logged, and changes are autosaved in the
 * text form that FormatFirmwareState writes and ParseFirmwareState reads.
 */
#include "emulator/mouse_firmware.h"

#include <algorithm>

#include "base/file_io.h"
#include "config/device_image.h"

namespace qm {
namespace {

using std::chrono::microseconds;

// Page data travels in 64-byte blocks, each carried in a 65-byte input report whose first byte is
// the command interface's report ID 0.
constexpr size_t kBlock = 64;
constexpr size_t kBlockReport = kBlock + 1;
// Fills block bytes past the real data up to the announced length, and pads block reports that are
// longer than declared.
constexpr uint8_t kFiller = 0xEE;

// Sums the first seven bytes, inverts the sum and cuts it to a byte; the result is compared with
// the eighth byte. Example: 01 02 00 00 00 00 00 sums to 3, giving 0xFC. Callers pass at least
// eight bytes.
uint8_t Checksum(std::span<const uint8_t> bytes) {
  unsigned sum = 0;
  for (size_t i = 0; i < 7; ++i) sum += bytes[i];
  return static_cast<uint8_t>(~sum);
}

// Only the codes 1, 2, 4 and 8 pass; commands and state files carrying any other rate are refused.
bool ValidReportRate(uint8_t code) { return code == 1 || code == 2 || code == 4 || code == 8; }

// Two lowercase digits per byte, high nibble first: {0x0A, 0xF3} gives "0af3".
std::string Hex(std::span<const uint8_t> bytes) {
  // Thousands of bytes at every start-up command: a formatted print each costs milliseconds.
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(bytes.size() * 2, '0');
  for (size_t i = 0; i < bytes.size(); ++i) {
    out[2 * i] = kDigits[bytes[i] >> 4];
    out[2 * i + 1] = kDigits[bytes[i] & 0xF];
  }
  return out;
}

}  // namespace

// Every slot gets the same config page and the same button page. Entries 7 through 13 of the
// button table are empty and stay zero, and the macros, rates (1), active slot and option keep
// their struct defaults.
FirmwareState FactoryFirmwareState() {
  static constexpr uint8_t kButtons[16][4] = {
      {0x01, 0x00, 0xF0, 0x00}, {0x01, 0x00, 0xF1, 0x00}, {0x01, 0x00, 0xF2, 0x00},
      {0x07, 0x00, 0x01, 0x00}, {0x07, 0x00, 0x02, 0x00}, {0x01, 0x00, 0xF5, 0x00},
      {0x01, 0x00, 0xF6, 0x00}, {}, {}, {}, {}, {}, {}, {},
      {0x01, 0x00, 0xF7, 0x00}, {0x01, 0x00, 0xF8, 0x00},
  };
  FirmwareState state;
  for (FirmwareSlot& slot : state.slot_memory) {
    // Out of the factory the mouse holds the same page the program starts every upload from.
    std::copy(ConfigTemplate.begin(), ConfigTemplate.end(), slot.config.begin());
    // The 16 four-byte entries fill the first 64 bytes of each 128-byte button page; the other 64
    // stay zero.
    for (size_t entry = 0; entry < 16; ++entry)
      std::copy_n(kButtons[entry], 4, slot.buttons.begin() + entry * 4);
  }
  return state;
}

// Writes the header line that ParseFirmwareState demands before anything else, then one line per
// field. Macros are numbered from 1 in the text, matching the parser's a - 1.
std::string FormatFirmwareState(const FirmwareState& state) {
  std::string out = "quellmark-emulator-state 1\n";
  out += "active_slot " + std::to_string(state.active_slot) + "\n";
  out += "function_option " + std::to_string(state.function_option) + "\n";
  for (int slot = 0; slot < kFirmwareSlots; ++slot) {
    const FirmwareSlot& s = state.slot_memory[slot];
    const std::string prefix = "slot " + std::to_string(slot) + " ";
    out += prefix + "report_rate " + std::to_string(s.report_rate) + "\n";
    out += prefix + "config " + Hex(s.config) + "\n";
    out += prefix + "buttons " + Hex(s.buttons) + "\n";
  }
  for (int macro = 0; macro < kFirmwareMacros; ++macro)
    out += "macro " + std::to_string(macro + 1) + " " + Hex(state.macros[macro]) + "\n";
  return out;
}

namespace {

// Splits on spaces, tabs and carriage returns, so CRLF line ends and repeated blanks give the same
// words, and an all-blank line gives none.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Accepts plain decimal only, with no sign and at most three digits, so the result stays below
// 1000 and cannot overflow; a value above max is refused. Example: "12" with max 12 passes, and
// "013" gives 13.
bool ParseNumber(std::string_view text, int max, int* value) {
  if (text.empty() || text.size() > 3) return false;
  int result = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    result = result * 10 + (c - '0');
  }
  if (result > max) return false;
  *value = result;
  return true;
}

// Needs exactly two hex digits per page byte, so 256 characters for a 128-byte page, in either
// case. A bad digit can leave the page half written, but ParseFirmwareState then discards the
// whole parse.
bool ParsePage(std::string_view text, FirmwarePage* page) {
  if (text.size() != page->size() * 2) return false;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (size_t i = 0; i < page->size(); ++i) {
    int high = nibble(text[2 * i]), low = nibble(text[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    (*page)[i] = static_cast<uint8_t>(high * 16 + low);
  }
  return true;
}

bool ParseLine(const std::vector<std::string_view>& w, FirmwareState* state) {
  int a = 0, b = 0;
  if (w.size() == 2 && w[0] == "active_slot") {
    if (!ParseNumber(w[1], kFirmwareSlots - 1, &a)) return false;
    state->active_slot = static_cast<uint8_t>(a);
    return true;
  }
  if (w.size() == 2 && w[0] == "function_option") {
    if (!ParseNumber(w[1], 255, &a)) return false;
    state->function_option = static_cast<uint8_t>(a);
    return true;
  }
  if (w.size() == 4 && w[0] == "slot") {
    if (!ParseNumber(w[1], kFirmwareSlots - 1, &a)) return false;
    FirmwareSlot& slot = state->slot_memory[a];
    if (w[2] == "report_rate") {
      if (!ParseNumber(w[3], 255, &b) || !ValidReportRate(static_cast<uint8_t>(b))) return false;
      slot.report_rate = static_cast<uint8_t>(b);
      return true;
    }
    if (w[2] == "config") return ParsePage(w[3], &slot.config);
    if (w[2] == "buttons") return ParsePage(w[3], &slot.buttons);
    return false;
  }
  if (w.size() == 3 && w[0] == "macro") {
    if (!ParseNumber(w[1], kFirmwareMacros, &a) || a < 1) return false;
    return ParsePage(w[2], &state->macros[a - 1]);
  }
  return false;
}

}  // namespace

// Starts from the factory state, so fields the text omits keep their factory values, and a
// repeated line overrides the earlier one. Blank lines and lines starting with # are skipped
// anywhere, and the first other line must be the version header. The result reaches state only
// after every line has parsed.
bool ParseFirmwareState(std::string_view text, FirmwareState* state) {
  FirmwareState parsed = FactoryFirmwareState();
  bool header = false;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack a newline; the npos case empties text and ends the loop after that
    // line.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const auto words = Words(line);
    // Words never yields an empty word, so front() always has a character to read.
    if (words.empty() || words[0].front() == '#') continue;
    if (!header) {
      if (words.size() != 2 || words[0] != "quellmark-emulator-state" || words[1] != "1")
        return false;
      header = true;
      continue;
    }
    if (!ParseLine(words, &parsed)) return false;
  }
  // Text holding only blank and comment lines has no header and is refused.
  if (!header) return false;
  *state = parsed;
  return true;
}

MouseFirmware::MouseFirmware(EmulatorClock& clock) : clock_(&clock), state_(FactoryFirmwareState()) {}

// Runs with the lock held. Any call while unplugged, or one carrying an older generation, fails.
// The vanish count falls by one per accepted transfer, and the attempt that finds it at 0 unplugs
// the mouse and resets it to -1, so the mouse vanishes once. Example: a count of 2 lets two
// transfers through and fails the third.
bool MouseFirmware::AcceptTransfer(uint64_t generation) {
  if (!present_ || generation != generation_) return false;
  if (faults_.vanish_after_transfers == 0) {
    faults_.vanish_after_transfers = -1;
    Record(TransferKind::kNote, -1, {}, "vanished mid-transfer");
    SetPresence(false);
    return false;
  }
  if (faults_.vanish_after_transfers > 0) --faults_.vanish_after_transfers;
  return true;
}

bool MouseFirmware::SetFeature(uint64_t generation, int interface, std::span<const uint8_t> report) {
  std::lock_guard lock(mutex_);
  if (!AcceptTransfer(generation)) return false;
  Record(TransferKind::kSetFeature, interface, report);
  // A command must go to the command interface as report ID 0 followed by eight bytes; bytes past
  // the ninth are ignored.
  if (interface != kCommandInterface || report.size() < 9 || report[0] != 0) {
    Record(TransferKind::kNote, interface, {}, "feature report refused");
    return false;
  }
  // A new command discards a write still waiting for blocks, so the memory that write targeted
  // stays as it was.
  if (pending_.blocks_left > 0) {
    Record(TransferKind::kNote, interface, {}, "unfinished block write abandoned");
    pending_ = {};
  }
  const auto command = report.subspan<1, 8>();
  // A bad checksum still counts as a delivered transfer and returns true; the zeroed answer is
  // what the next GetFeature returns.
  if (Checksum(command) != command[7]) {
    ++bad_checksums_;
    answer_.fill(0);
    Record(TransferKind::kNote, interface, {}, "bad checksum");
    return true;
  }
  HandleCommand(command);
  return true;
}

// Echoes the command into answer_ so a following GetFeature returns it, and reads then replace
// that echo. Writes that change memory autosave. An out-of-range argument or an unknown code
// counts as rejected and leaves memory alone.
void MouseFirmware::HandleCommand(std::span<const uint8_t, 8> command) {
  std::copy(command.begin(), command.end(), answer_.begin());
  const uint8_t code = command[0], arg1 = command[1], arg2 = command[2];
  if (code & 0x80) {
    AnswerRead(command);
    return;
  }
  switch (code) {
    case 0x01:
      state_.function_option = arg1;
      Autosave();
      return;
    case 0x02:
      if (arg1 < kFirmwareSlots) {
        state_.active_slot = arg1;
        Autosave();
        return;
      }
      break;
    case 0x03:
      if (arg1 < kFirmwareSlots && ValidReportRate(arg2)) {
        state_.slot_memory[arg1].report_rate = arg2;
        Autosave();
        return;
      }
      break;
    case 0x0C:
    case 0x0D:
    case 0x0F: {
      // Slot writes need a slot below 6, and macro writes need a number from 1 to 12. arg2 is the
      // byte length, sent in ceil(arg2 / 64) blocks: 100 gives 2 blocks, and 0 gives none. A
      // refused write stores code 0, so CommitWrite later finds no page.
      const bool valid = code == 0x0F ? (arg1 >= 1 && arg1 <= kFirmwareMacros) : arg1 < kFirmwareSlots;
      if (!valid) ++rejected_;
      // The blocks of a refused write are still taken (and dropped), as the host sends them anyway.
      pending_ = {valid ? code : uint8_t{0}, arg1, arg2, arg2 / kBlock + (arg2 % kBlock ? 1u : 0u), {}};
      // With no blocks to wait for, the write is committed at once; a zero length copies nothing,
      // but a valid target still calls Autosave.
      if (pending_.blocks_left == 0) CommitWrite();
      return;
    }
    default:
      break;
  }
  ++rejected_;
  Record(TransferKind::kNote, kCommandInterface, {}, "command refused");
}

// Builds an answer holding the code, the argument and up to one data byte, zero elsewhere, with
// the checksum in byte 7 as commands carry it. Page reads announce their length in byte 2 and
// queue the page as data blocks.
void MouseFirmware::AnswerRead(std::span<const uint8_t, 8> command) {
  const uint8_t code = command[0], arg1 = command[1];
  answer_.fill(0);
  answer_[0] = code;
  answer_[1] = arg1;
  const FirmwarePage* page = nullptr;
  switch (code) {
    case 0x82:
      // The active slot replaces the echoed argument.
      answer_[1] = state_.active_slot;
      break;
    case 0x83:
      if (arg1 < kFirmwareSlots) answer_[2] = state_.slot_memory[arg1].report_rate;
      break;
    case 0x8C:
      if (arg1 < kFirmwareSlots) page = &state_.slot_memory[arg1].config;
      break;
    case 0x8D:
      if (arg1 < kFirmwareSlots) page = &state_.slot_memory[arg1].buttons;
      break;
    case 0x8F:
      if (arg1 >= 1 && arg1 <= kFirmwareMacros) page = &state_.macros[arg1 - 1];
      break;
    default:
      ++rejected_;
      answer_.fill(0);
      Record(TransferKind::kNote, kCommandInterface, {}, "read command refused");
      return;
  }
  // An out-of-range page read counts as rejected but is still answered, with length 0 and no
  // blocks.
  if (!page && (code == 0x8C || code == 0x8D || code == 0x8F)) ++rejected_;
  if (page) {
    // An announced length above 255 is cut to 255 so it fits in byte 2; without that setting the
    // real 128 is announced.
    const size_t announced =
        faults_.announced_length >= 0 ? static_cast<size_t>(std::min(faults_.announced_length, 255))
                                      : kFirmwarePageSize;
    answer_[2] = static_cast<uint8_t>(announced);
    QueueBlocks(page->data(), kFirmwarePageSize, announced);
  }
  answer_[7] = Checksum(answer_);
}

// The block count follows the announced length, not the real one: 130 gives 3 blocks, where bytes
// 128 and 129 are 0xEE and the rest of the last block is 0. Block b is ready at now + answer_delay
// × (b + 1), so with 10 ms the first block is ready after 10 ms and the second after 20 ms.
void MouseFirmware::QueueBlocks(const uint8_t* data, size_t real_length, size_t announced) {
  size_t blocks = announced / kBlock + (announced % kBlock ? 1 : 0);
  // blocks_sent can only lower the count, never raise it above what the announced length needs.
  if (faults_.blocks_sent >= 0) blocks = std::min(blocks, static_cast<size_t>(faults_.blocks_sent));
  const microseconds now = clock_->Now();
  for (size_t b = 0; b < blocks; ++b) {
    std::vector<uint8_t> report(kBlockReport, 0);
    for (size_t i = 0; i < kBlock; ++i) {
      const size_t offset = b * kBlock + i;
      if (offset < real_length) report[1 + i] = data[offset];
      else if (offset < announced) report[1 + i] = kFiller;
    }
    // The resize cuts the report short, or pads it with 0xEE past its 65 bytes.
    if (faults_.block_report_length >= 0)
      report.resize(std::clamp<size_t>(faults_.block_report_length, 1, 255), kFiller);
    Emit(kCommandInterface, std::move(report), now + faults_.answer_delay * static_cast<int>(b + 1));
  }
}

// Copies as much of the 8-byte answer as fits after the report ID byte: a 9-byte buffer takes all
// 8 bytes, and a 4-byte buffer takes 3. The answer is kept, so repeated reads return the same
// bytes.
bool MouseFirmware::GetFeature(uint64_t generation, int interface, std::span<uint8_t> report) {
  std::lock_guard lock(mutex_);
  if (!AcceptTransfer(generation)) return false;
  if (interface != kCommandInterface || report.empty() || report[0] != 0) {
    Record(TransferKind::kGetFeature, interface, {}, "feature report refused");
    return false;
  }
  const size_t take = std::min(answer_.size(), report.size() - 1);
  std::copy_n(answer_.begin(), take, report.begin() + 1);
  Record(TransferKind::kGetFeature, interface, report.first(take + 1));
  return true;
}

bool MouseFirmware::WriteOutput(uint64_t generation, int interface, std::span<const uint8_t> report) {
  std::lock_guard lock(mutex_);
  if (!AcceptTransfer(generation)) return false;
  Record(TransferKind::kOutput, interface, report);
  // Output on the event interface is accepted and only logged; output on any other interface is
  // refused.
  if (interface != kCommandInterface) return interface == kEventInterface;  // keyboard LEDs
  if (report.empty() || report[0] != 0) return false;
  if (pending_.blocks_left == 0) {
    Record(TransferKind::kNote, interface, {}, "block without a write command dropped");
    return true;
  }
  // Takes at most 64 bytes after the report ID and pads a short block with zeros, so every block
  // adds exactly 64 bytes. Example: a 30-byte report adds 29 data bytes and 35 zeros.
  const auto block = report.subspan(1, std::min(kBlock, report.size() - 1));
  pending_.data.insert(pending_.data.end(), block.begin(), block.end());
  pending_.data.resize(pending_.data.size() + (kBlock - block.size()), 0);
  if (--pending_.blocks_left == 0) CommitWrite();
  return true;
}

// Copies no more than the smallest of the announced length, the received bytes and the page size:
// a 100-byte write over two blocks copies 100 bytes and leaves the rest of the page untouched.
// Code 0 finds no page and only clears the pending write; pending_.arg was range-checked in
// HandleCommand.
void MouseFirmware::CommitWrite() {
  FirmwarePage* page = nullptr;
  switch (pending_.code) {
    case 0x0C: page = &state_.slot_memory[pending_.arg].config; break;
    case 0x0D: page = &state_.slot_memory[pending_.arg].buttons; break;
    case 0x0F: page = &state_.macros[pending_.arg - 1]; break;
    default: break;
  }
  if (page) {
    const size_t length = std::min({pending_.length, pending_.data.size(), page->size()});
    std::copy_n(pending_.data.begin(), length, page->begin());
    Autosave();
  }
  pending_ = {};
}

// Counts against the vanish setting like any other host transfer.
bool MouseFirmware::TakeInput(uint64_t generation, int interface, std::span<const uint8_t> report) {
  std::lock_guard lock(mutex_);
  if (!AcceptTransfer(generation)) return false;
  Record(TransferKind::kInputRead, interface, report);
  return true;
}

// Builds the 8-byte report 06 07 kind value 00 00 00 00 and goes through SendInput, so nothing is
// sent while unplugged.
void MouseFirmware::SendEvent(uint8_t kind, uint8_t value) {
  SendInput(kEventInterface, {kEventReportId, 0x07, kind, value, 0, 0, 0, 0});
}

void MouseFirmware::SendInput(int interface, std::vector<uint8_t> report) {
  std::lock_guard lock(mutex_);
  if (!present_) return;
  Emit(interface, std::move(report), clock_->Now());
}

// Runs with the lock held, so observers are called under it; the log records the report before any
// observer sees it.
void MouseFirmware::Emit(int interface, std::vector<uint8_t> report, microseconds ready_at) {
  Record(TransferKind::kInputQueued, interface, report);
  for (FirmwareObserver* observer : observers_) observer->OnInputReport(interface, report, ready_at);
}

bool MouseFirmware::Present() const {
  std::lock_guard lock(mutex_);
  return present_;
}

uint64_t MouseFirmware::Generation() const {
  std::lock_guard lock(mutex_);
  return generation_;
}

void MouseFirmware::Unplug() {
  std::lock_guard lock(mutex_);
  if (present_) SetPresence(false);
}

void MouseFirmware::Plug() {
  std::lock_guard lock(mutex_);
  if (!present_) SetPresence(true);
}

// Runs with the lock held. Both plugging and unplugging drop the pending write and the answer.
// Only plugging in raises the generation, so handles opened before an unplug keep failing after
// the mouse returns.
void MouseFirmware::SetPresence(bool present) {
  present_ = present;
  pending_ = {};
  answer_.fill(0);
  if (present) ++generation_;
  Record(TransferKind::kNote, -1, {}, present ? "plugged in" : "unplugged");
  for (FirmwareObserver* observer : observers_) observer->OnPresenceChanged(present, generation_);
}

FirmwareState MouseFirmware::State() const {
  std::lock_guard lock(mutex_);
  return state_;
}

// Replaces the memory without autosaving.
void MouseFirmware::SetState(const FirmwareState& state) {
  std::lock_guard lock(mutex_);
  state_ = state;
}

// State() takes the lock itself, so SaveState must be called without the lock held.
bool MouseFirmware::SaveState(const std::filesystem::path& file) const {
  const std::string text = FormatFirmwareState(State());
  return WriteFileAtomic(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// A read or parse failure leaves the memory unchanged, and a successful load does not autosave.
bool MouseFirmware::LoadState(const std::filesystem::path& file) {
  const auto bytes = ReadFileBytes(file);
  if (!bytes) return false;
  FirmwareState loaded;
  if (!ParseFirmwareState(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                          &loaded))
    return false;
  SetState(loaded);
  return true;
}

// Keeps the file's current text, so an Autosave that would write the same text skips it. A missing
// or unreadable file leaves autosaved_ empty, so the first change writes the file.
void MouseFirmware::SetAutosave(const std::filesystem::path& file) {
  std::lock_guard lock(mutex_);
  autosave_ = file;
  autosaved_.clear();
  if (const auto bytes = file.empty() ? std::nullopt : ReadFileBytes(file)) {
    autosaved_.assign(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  }
}

// Runs with the lock held, from the command handlers. A failed write keeps the last text that was
// saved, so the next change tries again, and nothing in this class clears the failure flag.
void MouseFirmware::Autosave() {
  if (autosave_.empty()) return;
  // A command that leaves the memory as it was (the program sets the same option at every start)
  // costs no synced rewrite of the file.
  std::string text = FormatFirmwareState(state_);
  if (text == autosaved_) return;
  if (WriteFileAtomic(autosave_, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()))) {
    autosaved_ = std::move(text);
  } else {
    autosave_failed_ = true;
  }
}

bool MouseFirmware::AutosaveFailed() const {
  std::lock_guard lock(mutex_);
  return autosave_failed_;
}

// Replaces every setting at once, including a vanish count that is already counting down.
void MouseFirmware::SetFaults(const FirmwareFaults& faults) {
  std::lock_guard lock(mutex_);
  faults_ = faults;
}

int MouseFirmware::BadChecksums() const {
  std::lock_guard lock(mutex_);
  return bad_checksums_;
}

int MouseFirmware::RejectedCommands() const {
  std::lock_guard lock(mutex_);
  return rejected_;
}

std::vector<TransferLogEntry> MouseFirmware::Log() const {
  std::lock_guard lock(mutex_);
  return log_;
}

void MouseFirmware::ClearLog() {
  std::lock_guard lock(mutex_);
  log_.clear();
}

// Runs with the lock held. Reaching 100000 entries drops the oldest 50000, so the log then holds
// between 50000 and 100000 entries.
void MouseFirmware::Record(TransferKind kind, int interface, std::span<const uint8_t> bytes,
                        std::string note) {
  // A long-running emulated session keeps the recent history only.
  constexpr size_t kMaxEntries = 100000;
  if (log_.size() >= kMaxEntries) log_.erase(log_.begin(), log_.begin() + kMaxEntries / 2);
  log_.push_back({clock_->Now(), kind, interface, {bytes.begin(), bytes.end()}, std::move(note)});
}

// The firmware keeps the raw pointer and calls it on every emitted report and presence change
// until RemoveObserver.
void MouseFirmware::AddObserver(FirmwareObserver* observer) {
  std::lock_guard lock(mutex_);
  observers_.push_back(observer);
}

void MouseFirmware::RemoveObserver(FirmwareObserver* observer) {
  std::lock_guard lock(mutex_);
  // Removes every copy of the pointer, so one added twice goes in one call.
  std::erase(observers_, observer);
}

}  // namespace qm
