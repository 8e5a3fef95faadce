#pragma once
// Diagnostic trace lines, the program's only channel for device, file and system failures.
// Silent by default; QUELLMARK_TRACE=1 in the environment copies every line to stderr.
// Tests capture lines with TraceCapture. Safe to call from any thread.
#include <string>
#include <string_view>
#include <vector>

namespace qm {

void Trace(std::string_view text);

// printf-style convenience for the fixed trace texts ("Read Size is: %d" and the like).
void TraceF(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Collects every trace line written while it lives (nesting is allowed; each capture sees all).
class TraceCapture {
 public:
  TraceCapture();
  ~TraceCapture();
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;

  std::vector<std::string> Lines() const;
  bool Contains(std::string_view text) const;  // any line containing text
  void Clear();

 private:
  friend void Trace(std::string_view text);
  void Add(std::string_view text);
  mutable std::vector<std::string> lines_;
};

}  // namespace qm
