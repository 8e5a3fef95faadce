/*
 * Turns transfer log entries into text, one line per entry: the time, the kind's name, the
 * interface, the bytes in hex and then any note.
 */
#include "emulator/transfer_log.h"

#include <cstdio>

namespace qm {

const char* TransferKindName(TransferKind kind) {
  switch (kind) {
    case TransferKind::kSetFeature: return "set-feature";
    case TransferKind::kGetFeature: return "get-feature";
    case TransferKind::kOutput: return "output";
    case TransferKind::kInputQueued: return "input-queued";
    case TransferKind::kInputRead: return "input-read";
    case TransferKind::kNote: return "note";
  }
  // Reached only for a value outside the listed enumerators.
  return "?";
}

std::string FormatTransferLog(const std::vector<TransferLogEntry>& entries) {
  std::string out;
  char head[96];
  for (const TransferLogEntry& entry : entries) {
    // Prints microseconds as milliseconds with three decimals: 100000 µs gives 100.000 ms. Note
    // entries without an interface print as if-1.
    std::snprintf(head, sizeof head, "%10.3f ms  %-12s if%d ", entry.time.count() / 1000.0,
                  TransferKindName(entry.kind), entry.interface);
    out += head;
    for (uint8_t byte : entry.bytes) {
      char hex[4];
      std::snprintf(hex, sizeof hex, " %02x", byte);
      out += hex;
    }
    if (!entry.note.empty()) out += "  " + entry.note;
    out += '\n';
  }
  return out;
}

}  // namespace qm
