/*
 * Installs one GLib log writer that turns each structured log record into a "domain: message"
 * trace line. For warnings, criticals and errors it also hands that line to every
 * GLibWarningCapture registered at that moment. The registry is a process-wide list under its own
 * mutex. A capture installs the writer if needed, adds itself on construction and removes itself
 * on destruction. Each capture guards its collected lines with a second mutex, since GLib may log
 * from any thread.
 */
#include "platform/linux/glib_messages.h"

#include <glib.h>

#include <algorithm>
#include <cstring>

#include "base/trace.h"

namespace qm {

// Function-local statics are built on first use, so the registry exists whenever the writer or a
// capture first reaches it, whatever the order of static initialisation.
struct GLibWriter {
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
  static std::vector<GLibWarningCapture*>& Captures() {
    static std::vector<GLibWarningCapture*> captures;
    return captures;
  }

  static GLogWriterOutput Write(GLogLevelFlags level, const GLogField* fields, gsize count,
                                gpointer) {
    std::string domain;
    std::string message;
    for (gsize i = 0; i < count; ++i) {
      const GLogField& field = fields[i];
      // A negative length marks a NUL-terminated value; otherwise exactly that many bytes are
      // taken.
      const std::string value = field.length < 0
                                    ? std::string(static_cast<const char*>(field.value))
                                    : std::string(static_cast<const char*>(field.value),
                                                  static_cast<size_t>(field.length));
      // Should a key appear twice among the fields, the later value wins.
      if (std::strcmp(field.key, "GLIB_DOMAIN") == 0) domain = value;
      if (std::strcmp(field.key, "MESSAGE") == 0) message = value;
    }
    // Debug and info messages only where GLib itself would show them (G_MESSAGES_DEBUG).
    if ((level & (G_LOG_LEVEL_DEBUG | G_LOG_LEVEL_INFO)) &&
        g_log_writer_default_would_drop(level, domain.empty() ? nullptr : domain.c_str()))
      return G_LOG_WRITER_HANDLED;
    // A record without a domain is labelled "GLib: ...".
    const std::string text = (domain.empty() ? std::string("GLib") : domain) + ": " + message;
    Trace(text);
    if (level & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_ERROR)) {
      // Holding the registry lock across Add keeps a capture alive during the call, since its
      // destructor waits for this same lock.
      std::lock_guard lock(Mutex());
      for (GLibWarningCapture* capture : Captures()) capture->Add(text);
    }
    return G_LOG_WRITER_HANDLED;
  }
};

void RouteGLibMessagesToTrace() {
  static std::once_flag installed;
  // GLib accepts only one writer per process; call_once makes concurrent first calls install it
  // exactly once.
  std::call_once(installed, [] { g_log_set_writer_func(&GLibWriter::Write, nullptr, nullptr); });
}

GLibWarningCapture::GLibWarningCapture() {
  RouteGLibMessagesToTrace();
  std::lock_guard lock(GLibWriter::Mutex());
  GLibWriter::Captures().push_back(this);
}

GLibWarningCapture::~GLibWarningCapture() {
  std::lock_guard lock(GLibWriter::Mutex());
  auto& captures = GLibWriter::Captures();
  // Removes every occurrence of this capture from the registry, and does nothing if it is not
  // there.
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

std::vector<std::string> GLibWarningCapture::Warnings() const {
  std::lock_guard lock(mutex_);
  // A copy is returned, so the caller reads it without holding the lock.
  return warnings_;
}

void GLibWarningCapture::Add(const std::string& warning) {
  std::lock_guard lock(mutex_);
  warnings_.push_back(warning);
}

}  // namespace qm
