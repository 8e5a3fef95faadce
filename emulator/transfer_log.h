#pragma once
// Every report that crossed the emulated mouse's USB link, stamped with the emulator's clock.
// The gaps between entries are the pauses as the mouse saw them.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

enum class TransferKind {
  kSetFeature,   // host sent a feature report
  kGetFeature,   // host fetched a feature report (bytes = what the mouse answered)
  kOutput,       // host wrote an output report
  kInputQueued,  // the mouse produced an input report
  kInputRead,    // the host took an input report
  kNote,         // not a transfer: plug, unplug, a rejected command; text in `note`
};

struct TransferLogEntry {
  std::chrono::microseconds time{0};
  TransferKind kind = TransferKind::kNote;
  int interface = -1;
  std::vector<uint8_t> bytes;  // report ID byte first
  std::string note;
};

const char* TransferKindName(TransferKind kind);

// One line per entry ("  100.000 ms  out   if2  00 01 02 ..."), for failure messages and the CLI.
std::string FormatTransferLog(const std::vector<TransferLogEntry>& entries);

}  // namespace qm
