// Bad usage: one line on stderr, nothing on stdout, exit 2; --help.
#include <gtest/gtest.h>

#include "cli_test_support.h"

namespace qm::test {
namespace {

// One bad command line, plus the text that its single error line must contain.
struct UsageCase {
  std::vector<std::string> args;
  std::string says;  // part of the error line
};

// Each row breaks a single rule: the command, its arguments, an option's value, a repeated option,
// or the shape of HEX14 (length, hex digits, prefix, space).
const UsageCase kBadUsage[] = {
    {{}, "no command"},
    {{"bogus"}, "unknown command 'bogus'"},
    {{"--bogus", "list"}, "unknown option '--bogus'"},
    {{"-x", "list"}, "unknown option '-x'"},
    {{"apply"}, "apply needs SETTINGS_FILE"},
    {{"apply", "a.bin", "b.bin"}, "does not take 'b.bin'"},
    {{"frame"}, "frame needs HEX14"},
    {{"list", "extra"}, "does not take 'extra'"},
    {{"list", "--count=2"}, "list does not take --count"},
    {{"events", "--count=0"}, "--count"},
    {{"events", "--count=-3"}, "--count"},
    {{"events", "--count=7x"}, "--count"},
    {{"events", "--count=99999999999"}, "--count"},
    {{"events", "--count=1", "--count=2"}, "twice"},
    {{"--count", "events"}, "--count"},
    {{"--emulator", "list"}, "--emulator"},
    {{"--emulator=", "list"}, "--emulator"},
    {{"--emulator=a", "--emulator=b", "list"}, "twice"},
    {{"--emulator=state", "image", "f.bin"}, "image does not use a mouse"},
    {{"events", "--force"}, "events does not take --force"},
    {{"--force", "apply", "a.bin", "--force"}, "--force is given twice"},
    {{"frame", "017c00000000"}, "HEX14"},
    {{"frame", "017c000000000000"}, "HEX14"},
    {{"frame", "017c0000000g00"}, "HEX14"},
    {{"frame", "0x7c0000000000"}, "HEX14"},
    {{"frame", "017c 000000000"}, "HEX14"},
};

TEST(CliUsage, BadUsageIsOneLineAndExitTwo) {
  // A single InProcess is reused for every case, which relies on Run clearing its streams before
  // each call.
  InProcess cli;
  for (const UsageCase& c : kBadUsage) {
    std::string joined;
    // Brackets keep empty arguments visible in the trace. For example, {"--emulator=", "list"}
    // shows as [--emulator=][list].
    for (const std::string& a : c.args) joined += "[" + a + "]";
    SCOPED_TRACE(joined);
    const CliResult r = cli.Run(c.args);
    EXPECT_EQ(r.code, kCliUsage);
    EXPECT_EQ(r.out, "");
    ASSERT_EQ(Lines(r.err).size(), 1u) << r.err;
    // rfind with start 0 only matches at position 0, so this checks that the line starts with the
    // program prefix.
    EXPECT_EQ(r.err.rfind("quellmark-cli: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

TEST(CliUsage, HelpListsEveryCommandAndWinsOverAnythingElse) {
  InProcess cli;
  // --help or -h anywhere wins, even after an unknown command; the run succeeds and prints only
  // the usage text.
  for (const auto& args : {std::vector<std::string>{"--help"}, {"apply", "-h"}, {"bogus", "--help"}}) {
    const CliResult r = cli.Run(args);
    EXPECT_EQ(r.code, kCliOk);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, CliUsage());
  }
  // Each command's synopsis and the global options must appear word for word in the usage text.
  for (const char* name : {"list", "apply SETTINGS_FILE [--force]", "read-config", "events [--count=N]",
                           "image SETTINGS_FILE", "compile RECORD_INI", "frame HEX14", "descriptor FILE",
                           "--emulator=STATE", "--force"})
    EXPECT_NE(CliUsage().find(name), std::string::npos) << name;
}

TEST(CliUsage, DoubleDashEndsTheOptions) {
  InProcess cli;
  const CliResult r = cli.Run({"image", "--", "-no-such-file"});
  // The file read fails (kCliFailure), not a usage error, which shows that "--" ended option
  // parsing.
  EXPECT_EQ(r.code, kCliFailure);  // taken as a file name, not as an option
  EXPECT_NE(r.err.find("cannot read '-no-such-file'"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace qm::test
