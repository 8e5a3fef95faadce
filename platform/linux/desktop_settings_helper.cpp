// quellmark-desktop-settings: writes one key of the desktop's GSettings for Quellmark, which does
// not load GIO itself.
//   quellmark-desktop-settings <schema> <key> <double|int32|string> <value>
// Exit status 0: written; 1: refused, the reason on one line on stdout; 2: arguments it does not
// take, a line saying so on stdout. Its trace (GLib's messages among it) goes to stderr, which the
// caller reads into its own trace.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/linux/gsettings_writer.h"
#include "platform/linux/helper_settings_writer.h"

namespace {

int Say(const std::string& text, int status) {
  std::string line = text;
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  std::printf("%s\n", line.c_str());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // The caller decides what becomes of the trace; here every line goes out.
  setenv("QUELLMARK_TRACE", "1", 1);
  if (argc != 5) {
    return Say(std::string("usage: ") + qm::kDesktopSettingsHelper +
                   " <schema> <key> <double|int32|string> <value>",
               qm::kHelperUsage);
  }
  const std::optional<qm::DesktopSettingValue> value = qm::ParseDesktopSettingValue(argv[3], argv[4]);
  if (!value) {
    return Say(std::string("\"") + argv[4] + "\" is not a value of type " + argv[3],
               qm::kHelperUsage);
  }
  qm::GSettingsWriter writer;
  std::string reason;
  if (!writer.Write(argv[1], argv[2], *value, &reason)) return Say(reason, qm::kHelperRefused);
  return qm::kHelperWritten;
}
