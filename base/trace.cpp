/*
 * Sends each trace line to every live TraceCapture and, when QUELLMARK_TRACE is set to anything
 * but empty or "0", to stderr. One mutex guards the capture list and every capture's lines; Add is
 * reached only from Trace, with the lock already held. TraceF formats into a stack buffer, and
 * formats again into an exact-size string when the text does not fit.
 */
#include "base/trace.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace qm {
namespace {

std::mutex& TraceMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<TraceCapture*>& Captures() {
  static std::vector<TraceCapture*> captures;
  return captures;
}

bool TraceToStderr() {
  // The variable is read once, on the first trace, so changing it later has no effect.
  static const bool enabled = [] {
    const char* value = std::getenv("QUELLMARK_TRACE");
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
  }();
  return enabled;
}

}  // namespace

void Trace(std::string_view text) {
  std::lock_guard lock(TraceMutex());
  for (TraceCapture* capture : Captures()) capture->Add(text);
  if (TraceToStderr()) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    if (text.empty() || text.back() != '\n') std::fputc('\n', stderr);
  }
}

void TraceF(const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  va_list again;
  // A va_list is used up by one vsnprintf call, so this copy is kept for a possible second pass.
  va_copy(again, args);
  int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (length < 0) {
    va_end(again);
    Trace(format);  // unformattable (bad multibyte text): the bare format still says where
    return;
  }
  // vsnprintf returns the full length even when it truncates: 1500 characters do not fit the
  // 1024-byte buffer, so a 1500-character string is filled, with size plus one leaving room for
  // the terminator.
  if (static_cast<size_t>(length) < sizeof buffer) {
    va_end(again);
    Trace(std::string_view(buffer, static_cast<size_t>(length)));
    return;
  }
  std::string text(static_cast<size_t>(length), '\0');
  std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  Trace(text);
}

TraceCapture::TraceCapture() {
  std::lock_guard lock(TraceMutex());
  Captures().push_back(this);
}

TraceCapture::~TraceCapture() {
  std::lock_guard lock(TraceMutex());
  auto& captures = Captures();
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

void TraceCapture::Add(std::string_view text) { lines_.emplace_back(text); }

std::vector<std::string> TraceCapture::Lines() const {
  std::lock_guard lock(TraceMutex());
  return lines_;
}

bool TraceCapture::Contains(std::string_view text) const {
  std::lock_guard lock(TraceMutex());
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

void TraceCapture::Clear() {
  std::lock_guard lock(TraceMutex());
  lines_.clear();
}

}  // namespace qm
