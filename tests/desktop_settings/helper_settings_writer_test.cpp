// GSettings written through the helper quellmark-desktop-settings: the built helper with GLib's
// memory and keyfile backends, and scripts standing in for a helper that misbehaves.
#include "platform/linux/helper_settings_writer.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <set>
#include <string>

#include "base/trace.h"
#include "tests/support/temp_folder.h"

namespace qm {
namespace {

using namespace std::chrono_literals;
using test::ReadText;
using test::TempFolder;
using test::WriteText;

// This is the schema every Write call below targets. The keyfile check after the cases looks for
// its keys.
constexpr const char* kMouse = "org.gnome.desktop.peripherals.mouse";
// Long enough that no machine, however busy, makes a working helper miss it.
constexpr std::chrono::milliseconds kPatient = 60s;

// The helper is looked for under QM_PROGRAM_DIR, or in the current folder when that variable is
// unset.
std::filesystem::path BuiltHelper() {
  const char* folder = std::getenv("QM_PROGRAM_DIR");
  return std::filesystem::path(folder ? folder : ".") / kDesktopSettingsHelper;
}

// This returns the names of this process's open descriptors, read from /proc/self/fd. Comparing a
// snapshot taken before Write with one taken after shows whether a pipe or other descriptor was
// left open.
std::set<std::string> OpenDescriptors() {
  std::set<std::string> fds;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    fds.insert(entry.path().filename().string());
  return fds;
}

// No child of this process is left, running or not reaped.
bool NoChildLeft() { return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }

// A script in its own folder under the helper's name.
class ScriptedHelper {
 public:
  // The body is written after a shebang line, and the file gets owner read, write and execute
  // permission so that the writer can start it as the helper.
  explicit ScriptedHelper(const std::string& body) {
    WriteText(Path(), "#!/bin/sh\n" + body + "\n");
    std::filesystem::permissions(Path(), std::filesystem::perms::owner_all);
  }
  std::filesystem::path Path() const { return folder_ / kDesktopSettingsHelper; }
  // The process id the script wrote into "child" next to it, 0 without a whole line there.
  pid_t Child() const {
    const std::string text = ReadText(folder_ / "child");
    // A trailing newline is required so that a pid the script has only partly written is not
    // handed to stol.
    if (text.empty() || text.back() != '\n') return 0;
    return static_cast<pid_t>(std::stol(text));
  }

 private:
  // This folder holds both the script and the child file that the script may write beside it.
  TempFolder folder_;
};

TEST(DesktopSettingValue, TextReadsBackAsTheSameValue) {
  // Both 0.1 + 0.2 and 1e-300 need full precision in the text to read back equal. The last string
  // mixes a space, a semicolon, shell syntax and a newline, all of which must pass through as
  // plain data.
  const DesktopSettingValue values[] = {0.4, -0.9, 1.0, 0.1 + 0.2, 1e-300,
                                        int32_t{550}, std::numeric_limits<int32_t>::min(),
                                        std::string("adaptive"), std::string("two words; $(ls)\n")};
  for (const DesktopSettingValue& value : values) {
    const std::string text = DesktopSettingText(value);
    EXPECT_EQ(ParseDesktopSettingValue(DesktopSettingTypeName(value), text), value) << text;
  }
  // Each text must be refused whole: no rounding of 1.5, no int32 overflow, no leading space, no
  // trailing characters, no NaN or infinity, no empty text, and no unknown type name such as float
  // or the empty one.
  const struct {
    const char* type;
    const char* text;
  } refused[] = {{"int32", "1.5"}, {"int32", "2147483648"}, {"int32", " 1"}, {"int32", ""},
                 {"double", "nan"}, {"double", "inf"}, {"double", "0.5x"}, {"double", ""},
                 {"float", "1"}, {"", "x"}};
  for (const auto& c : refused)
    EXPECT_EQ(ParseDesktopSettingValue(c.type, c.text), std::nullopt) << c.type << " " << c.text;
}

TEST(HelperSettingsWriter, TheHelperWritesOrSaysWhyNot) {
  HelperSettingsWriter writer(BuiltHelper(), kPatient);
  TempFolder config;
  // The helper inherits the environment: GLib's backend and the config folder reach it.
  setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
  setenv("GSETTINGS_BACKEND", "memory", 1);
  std::string reason;
  // The memory backend is tried first only to learn whether the schema is installed. If it is
  // missing, the test is skipped; otherwise the helper must say that values would only be kept in
  // memory.
  if (!writer.Write(kMouse, "speed", 0.5, &reason) && reason.ends_with("is not installed"))
    GTEST_SKIP() << "gsettings-desktop-schemas is not installed";
  EXPECT_EQ(reason, "GSettings keeps its values only in memory here");

  // The keyfile backend stores values under XDG_CONFIG_HOME, which is the temporary config folder
  // read back after the cases.
  setenv("GSETTINGS_BACKEND", "keyfile", 1);
  // This snapshot is taken before the cases so that the comparison at the end covers every Write.
  const std::set<std::string> fds = OpenDescriptors();
  const struct {
    const char* schema;
    const char* key;
    DesktopSettingValue value;
    const char* refusal;  // nullptr: written
  } cases[] = {
      {kMouse, "speed", 0.5, nullptr},
      {kMouse, "double-click", int32_t{550}, nullptr},
      {kMouse, "accel-profile", std::string("flat"), nullptr},
      {kMouse, "speed", 2.0, "the value is outside the range of \"speed\""},
      {kMouse, "speed", int32_t{1}, "\"speed\" is not of type int32"},
      {kMouse, "no-such-key", 0.5, "the GSettings schema org.gnome.desktop.peripherals.mouse has no key \"no-such-key\""},
      {"org.example.no-such-schema", "speed", 0.5, "the GSettings schema org.example.no-such-schema is not installed"},
  };
  for (const auto& c : cases) {
    // reason is cleared for each case so that a written case shows Write added nothing to it,
    // rather than a refusal left over from the case before.
    reason.clear();
    const bool written = writer.Write(c.schema, c.key, c.value, &reason);
    EXPECT_EQ(written, c.refusal == nullptr) << c.key << ": " << reason;
    EXPECT_EQ(reason, c.refusal ? c.refusal : "") << c.key;
  }
  // Strings are stored quoted and numbers bare, as the expected lines show.
  const std::string keyfile = ReadText(config / "glib-2.0" / "settings" / "keyfile");
  for (const char* line : {"speed=0.5\n", "double-click=550\n", "accel-profile='flat'\n"})
    EXPECT_NE(keyfile.find(line), std::string::npos) << line << keyfile;
  EXPECT_EQ(OpenDescriptors(), fds);
  EXPECT_TRUE(NoChildLeft());
}

// The reason joins the helper's path to the system error text. A missing file therefore gives a
// different message from a file without execute permission.
TEST(HelperSettingsWriter, AHelperThatCannotBeStartedIsNamed) {
  TempFolder folder;
  const std::filesystem::path missing = folder / kDesktopSettingsHelper;
  const std::filesystem::path not_executable = folder / "not-executable";
  WriteText(not_executable, "#!/bin/sh\nexit 0\n");
  // Only read and write permission are granted, with no execute bit, so starting the file fails
  // with "Permission denied".
  std::filesystem::permissions(not_executable, std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::owner_write);
  const struct {
    std::filesystem::path helper;
    const char* error;
  } cases[] = {{missing, "No such file or directory"}, {not_executable, "Permission denied"}};
  for (const auto& c : cases) {
    HelperSettingsWriter writer(c.helper, kPatient);
    std::string reason;
    EXPECT_FALSE(writer.Write(kMouse, "speed", 0.5, &reason));
    EXPECT_EQ(reason, c.helper.string() + " cannot be started: " + c.error);
  }
  EXPECT_TRUE(NoChildLeft());
}

TEST(HelperSettingsWriter, WhatAHelperSaysOrHowItEndsIsTheAnswer) {
  const struct {
    const char* script;
    bool written;
    const char* reason;
  } cases[] = {
      {"exit 0", true, ""},
      // The arguments arrive as given, no shell in between.
      {"printf '%s|' \"$@\"; echo; exit 1", false,
       "org.gnome.desktop.peripherals.mouse|accel-profile|string|a b; $(exit 3) *|"},
      {"echo 'first line'; echo 'second line'; exit 1", false, "first line"},
      {"exit 1", false, "quellmark-desktop-settings ended with status 1"},
      {"echo 'usage: this'; exit 2", false,
       "quellmark-desktop-settings did not take its arguments: usage: this"},
      {"exit 7", false, "quellmark-desktop-settings ended with status 7"},
      {"kill -SEGV $$", false, "quellmark-desktop-settings ended with signal 11"},
      // A process it leaves behind may hold the pipes open: its own end is what counts.
      {"sleep 600 & echo $! > \"$(dirname \"$0\")/child\"; echo 'done here'; exit 1", false,
       "done here"},
  };
  // Each case starts its own script. The printf case echoes the arguments back separated by "|",
  // which shows that schema, key, type name and value text arrive as separate arguments. The
  // outcomes map as follows: exit 0 means written; otherwise the first output line is the reason;
  // with no output, the exit status or signal is named; and exit 2 is reported as arguments not
  // taken.
  for (const auto& c : cases) {
    ScriptedHelper helper(c.script);
    HelperSettingsWriter writer(helper.Path(), kPatient);
    std::string reason;
    EXPECT_EQ(writer.Write(kMouse, "accel-profile", std::string("a b; $(exit 3) *"), &reason),
              c.written)
        << c.script;
    EXPECT_EQ(reason, c.reason) << c.script;
    // This kills the background sleep the last case leaves running. Scripts that wrote no child
    // file yield 0 and are skipped.
    if (const pid_t child = helper.Child()) kill(child, SIGKILL);
  }
  EXPECT_TRUE(NoChildLeft());
}

TEST(HelperSettingsWriter, WhatTheHelperTracesGoesToTheTrace) {
  // Lines on stderr do not count as an answer: the script exits 0, Write succeeds, and each line
  // goes to the trace as it was written.
  ScriptedHelper helper("echo 'GLib-GIO: a warning' >&2; echo 'second' >&2; exit 0");
  HelperSettingsWriter writer(helper.Path(), kPatient);
  TraceCapture trace;
  std::string reason;
  EXPECT_TRUE(writer.Write(kMouse, "speed", 0.5, &reason));
  EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"GLib-GIO: a warning", "second"}));
}

TEST(HelperSettingsWriter, AHelperThatNeverAnswersIsKilledWithWhatItStarted) {
  // The script never ends on its own; whatever the time limit, it runs out.
  ScriptedHelper helper("sleep 600 & echo $! > \"$(dirname \"$0\")/child\"; wait");
  // The snapshot is taken before the writer exists, so anything Write leaves open shows up in the
  // comparison.
  const std::set<std::string> fds = OpenDescriptors();
  // A 200 ms limit makes the time-out path run, and the reason then states that limit in
  // milliseconds.
  HelperSettingsWriter writer(helper.Path(), 200ms);
  std::string reason;
  EXPECT_FALSE(writer.Write(kMouse, "speed", 0.5, &reason));
  EXPECT_EQ(reason, "quellmark-desktop-settings did not answer within 200 ms");
  EXPECT_EQ(OpenDescriptors(), fds);
  // By the time Write returns, the helper has been killed and reaped and its pipes have been
  // closed.
  EXPECT_TRUE(NoChildLeft());
  // The sleep it started went with it (when the script got as far as starting it).
  if (const pid_t child = helper.Child()) {
    // pidfd_open yields a descriptor for a process that is not this process's child, which waitpid
    // cannot wait on. A negative result, such as when the pid no longer exists, skips the check.
    const int process = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    if (process >= 0) {
      pollfd ended{process, POLLIN, 0};
      // poll waits up to 60 s for the descriptor to become readable, which happens once the sleep
      // process has ended.
      EXPECT_EQ(poll(&ended, 1, 60000), 1) << "the helper's own child is still running";
      close(process);
    }
  }
}

}  // namespace
}  // namespace qm
