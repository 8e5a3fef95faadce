/*
 * Writes a desktop setting by running the helper program with the schema, the key, the type name
 * and the value text as its four arguments, then turns the way the helper ended into true or a
 * reason. The helper's stderr is copied into this program's trace line by line. The first line of
 * its stdout supplies the reason for a refusal or a usage error. The helper's path and time limit
 * are fixed at construction; BesideThisProgram gives a default path next to the running
 * executable.
 */
#include "platform/linux/helper_settings_writer.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <system_error>

#include "base/executable_path.h"
#include "base/trace.h"
#include "platform/linux/helper_process.h"

namespace qm {
namespace {

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// Whole seconds read as seconds, anything else as milliseconds: 5000 gives "5 s", 1500 gives "1500
// ms".
std::string Duration(std::chrono::milliseconds limit) {
  if (limit.count() % 1000 == 0) return std::to_string(limit.count() / 1000) + " s";
  return std::to_string(limit.count()) + " ms";
}

}  // namespace

HelperSettingsWriter::HelperSettingsWriter(std::filesystem::path helper,
                                           std::chrono::milliseconds limit)
    : helper_(std::move(helper)), limit_(limit) {}

std::filesystem::path HelperSettingsWriter::BesideThisProgram() {
  const std::optional<std::filesystem::path> program = RunningExecutablePath();
  // When the running executable's path is unknown, the result is the helper's bare file name, a
  // relative path.
  return (program ? program->parent_path() : std::filesystem::path()) / kDesktopSettingsHelper;
}

bool HelperSettingsWriter::Write(const std::string& schema, const std::string& key,
                                 const DesktopSettingValue& value, std::string* reason) {
  const HelperRun run = RunHelperProcess(
      helper_, {schema, key, std::string(DesktopSettingTypeName(value)), DesktopSettingText(value)},
      limit_);
  // Line by line, without a string stream (whose locale set-up the program otherwise never pays).
  for (std::string_view rest = run.err; !rest.empty();) {
    // find gives npos for a last line without a newline; the min turns that into the length of
    // what is left.
    const size_t end = std::min(rest.find('\n'), rest.size());
    Trace(std::string(rest.substr(0, end)));
    // The +1 skips the newline; clamped to the size, it empties rest after an unterminated last
    // line, which ends the loop. For instance, "a\nb" traces "a" and then "b".
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }

  const std::string name = helper_.filename().string();
  const std::string said = FirstLine(run.out);
  switch (run.end) {
    // Here run.code holds the errno of the failed pipe creation or spawn, shown as its message
    // text.
    case HelperRun::End::kNotStarted:
      *reason = helper_.string() + " cannot be started: " + std::generic_category().message(run.code);
      return false;
    case HelperRun::End::kTimedOut:
      *reason = name + " did not answer within " + Duration(limit_);
      return false;
    case HelperRun::End::kSignalled:
      *reason = name + " ended with signal " + std::to_string(run.code);
      return false;
    case HelperRun::End::kExited:
      break;
  }
  if (run.code == kHelperWritten) return true;
  // A refusal that wrote no line on stdout falls through to the general message with the status.
  if (run.code == kHelperRefused && !said.empty()) {
    *reason = said;
  } else if (run.code == kHelperUsage) {
    *reason = name + " did not take its arguments" + (said.empty() ? "" : ": " + said);
  } else {
    *reason = name + " ended with status " + std::to_string(run.code) +
              (said.empty() ? "" : ": " + said);
  }
  return false;
}

}  // namespace qm
