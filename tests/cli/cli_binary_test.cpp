// The built binary: the same commands through main(), its exit codes and Ctrl-C.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "cli/hex_text.h"
#include "cli_test_support.h"
#include "config/device_image.h"

namespace qm::test {
namespace {

TEST(CliBinary, ApplyThenReadConfigThroughTheProgram) {
  TempFolder dir;
  ProfileSettings record{};
  ResetSettings(record);
  record.StageDpi[0] = 200;
  record.StageColor[0][1] = 0x42;
  WriteSettings(dir.File("p.bin"), record);

  CliResult r = RunBinary({"--emulator=mouse.state", "apply", "p.bin"}, dir.path());
  EXPECT_EQ(r.code, kCliOk) << r.err;
  EXPECT_EQ(r.out, "");
  // No display and GLib's memory store here: each desktop setting is refused in one warning
  // naming it and the desktop; the wheel lines, which Linux desktops lack, are not mentioned.
  const std::vector<std::string> lines = Lines(r.err);
  ASSERT_EQ(lines.size(), 3u) << r.err;
  EXPECT_EQ(lines[0], "quellmark-cli: warning: pointer acceleration not set on the X server: "
                      "no X display (DISPLAY is not set)");
  EXPECT_EQ(lines[1].rfind("quellmark-cli: warning: pointer speed not set on the QmTest desktop: ", 0), 0u)
      << lines[1];
  EXPECT_EQ(lines[2].rfind("quellmark-cli: warning: double-click time not set on the QmTest desktop: ", 0), 0u)
      << lines[2];

  r = RunBinary({"read-config", "--emulator=mouse.state"}, dir.path());
  EXPECT_EQ(r.code, kCliOk) << r.err;
  EXPECT_EQ(r.out, "slot=0\nconfig=" + HexOf(BuildConfigPage(record)) + "\n");
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"mouse.state", "p.bin", "stderr.txt", "stdout.txt"}));
}

TEST(CliBinary, GLibsOwnWarningsNeverReachTheOutput) {
  // dconf without a session bus (or without its module) makes GLib warn; those warnings become
  // the reason of the refusal and go to the trace, never to stderr on their own.
  TempFolder dir;
  ProfileSettings record{};
  ResetSettings(record);
  WriteSettings(dir.File("p.bin"), record);
  const CliResult r = RunBinary({"--emulator=mouse.state", "apply", "p.bin"}, dir.path(), "dconf");
  EXPECT_EQ(r.code, kCliOk) << r.err;
  const std::vector<std::string> lines = Lines(r.err);
  EXPECT_EQ(lines.size(), 3u) << r.err;
  for (const std::string& line : lines)
    EXPECT_EQ(line.rfind("quellmark-cli: warning: ", 0), 0u) << line;
}

TEST(CliBinary, ExitCodesAndOneLineErrors) {
  TempFolder dir;
  const struct {
    std::vector<std::string> args;
    int code;
  } cases[] = {
      {{"frame", "017c0000000000"}, kCliOk},
      {{"--help"}, kCliOk},
      {{"image", "missing.bin"}, kCliFailure},
      {{"descriptor", "missing"}, kCliFailure},
      {{"frame", "nothex"}, kCliUsage},
      {{"bogus"}, kCliUsage},
      {{}, kCliUsage},
  };
  for (const auto& c : cases) {
    const CliResult r = RunBinary(c.args, dir.path());
    EXPECT_EQ(r.code, c.code) << (c.args.empty() ? "" : c.args[0]);
    if (c.code == kCliOk)
      EXPECT_EQ(r.err, "");
    else
      EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
  }
}

TEST(CliBinary, EventsEndsCleanlyOnCtrlC) {
  TempFolder dir;
  const pid_t pid = StartBinary({"--emulator=mouse.state", "events"}, dir.path());
  ASSERT_GT(pid, 0);
  // The state file appears once the command has opened the mouse, after it armed its stop
  // request: from then on Ctrl-C ends the run instead of the process.
  for (int i = 0; i < 3000 && !std::filesystem::exists(dir.File("mouse.state")); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (!std::filesystem::exists(dir.File("mouse.state"))) {
    kill(pid, SIGKILL);
    WaitBinary(pid);
    FAIL() << "the events command never opened the mouse";
  }
  kill(pid, SIGINT);
  const CliResult r = CollectBinary(pid, dir.path());
  EXPECT_EQ(r.code, kCliOk) << r.err;
  EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace qm::test
