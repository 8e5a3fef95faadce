// The commands that need no mouse: their output pinned on a few cases, their bad input refused.
#include <gtest/gtest.h>

#include "cli/hex_text.h"
#include "cli_test_support.h"
#include "config/device_image.h"
#include "emulator/mouse_descriptor.h"

namespace qm::test {
namespace {

// Hex text of n zero bytes, two characters per byte; for example Zeros(122) is 244 zeros.
std::string Zeros(size_t bytes) { return std::string(bytes * 2, '0'); }

TEST(CliFrame, FillsTheChecksum) {
  // The appended byte is 0xff minus the low byte of the sum of the seven bytes. For example, seven
  // 0xff bytes sum to 0x6f9, and 0xff - 0xf9 = 0x06; 01 + 7c = 0x7d gives 0x82.
  const std::pair<std::string, std::string> cases[] = {
      {"017c0000000000", "frame=017c000000000082\n"},  // the set-up command
      {"8c018000000000", "frame=8c018000000000f2\n"},  // the sum wraps past 0xff
      {"8C000000000000", "frame=8c00000000000073\n"},  // upper case in, lower case out
      {"ffffffffffffff", "frame=ffffffffffffff06\n"},
      {"00000000000000", "frame=00000000000000ff\n"},
  };
  InProcess cli;
  for (const auto& [hex, frame] : cases) {
    const CliResult r = cli.Run({"frame", hex});
    EXPECT_EQ(r.code, kCliOk) << hex;
    EXPECT_EQ(r.out, frame);
    EXPECT_EQ(r.err, "");
  }
}

TEST(CliImage, PrintsThePagesAndTheSentPartOfEachMacroSlot) {
  TempFolder dir;
  ProfileSettings record{};
  ResetSettings(record);
  record.ButtonType[0] = kFnMultimedia;
  record.ButtonMediaCode[0] = 0xE2;  // Mute
  record.StageDpi[0] = 64;
  for (int n = 0; n < kMacroSlotCount; ++n) {
    for (int i = 0; i < kMacroSlotSize; ++i) record.MacroSlots[n][i] = static_cast<uint8_t>(n * 16 + i);
    // Bytes 128 and 129 lie past the 128 bytes that are sent, so they must not show in the output.
    record.MacroSlots[n][128] = record.MacroSlots[n][129] = 0xAA;  // never sent
  }
  WriteSettings(dir.File("p.bin"), record);

  InProcess cli;
  const CliResult r = cli.Run({"image", dir.File("p.bin").string()});
  ASSERT_EQ(r.code, kCliOk) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  // Two page lines, then one line per macro slot.
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[0], "config=" + HexOf(BuildConfigPage(record)));
  EXPECT_EQ(lines[1], "buttons=" + HexOf(BuildButtonPage(record)));
  // The first button's entry carries the multimedia code e2 in its third byte.
  EXPECT_EQ(lines[1].substr(0, 16), "buttons=0300e200");
  for (int n = 0; n < kMacroSlotCount; ++n) {
    std::vector<uint8_t> sent(record.MacroSlots[n], record.MacroSlots[n] + 128);
    EXPECT_EQ(lines[2 + n], "macro" + std::to_string(n + 1) + "=" + HexOf(sent));
  }
  // For slot 0 each byte is its index, so the hex starts 000102...0f; 39 is the 7 characters of
  // "macro1=" plus 32 hex digits.
  EXPECT_EQ(lines[2], "macro1=000102030405060708090a0b0c0d0e0f" + lines[2].substr(39));
  // "config=" is 7 characters followed by 256 hex digits, which is a 128-byte page.
  EXPECT_EQ(lines[0].size(), 7u + 256);
}

TEST(CliCompile, PrintsTheTwelveSlotsOfTheManagersPath) {
  const std::string one_macro =
      "[MacroName]\nMacroCount=1\n0=Hello\n"
      "[Hello]\nDelayTimeSelStatus=1\nMacroLoopTimes=3\nItemCount=3\n"
      "Item0=A   Dn\nItem1=120 ms\nItem2=A   Up\n";
  const std::string two_macros =
      "[MacroName]\nMacroCount=2\n0=First\n1=Second\n"
      "[First]\nMacroLoopTimes=1\nItemCount=1\nItem0=B   Dn\n"
      "[Second]\nMacroLoopTimes=258\nItemCount=2\nItem0=C   Up\nItem1=2000 ms\n";
  // Only the leading slots are listed; each later slot must be 128 zero bytes (Zeros(128)).
  struct Case {
    std::string store;
    std::vector<std::string> want;  // the first slots; the rest are zero
  } cases[] = {
      // loop count high byte first; A down then 120 ms; A up then the default 50 ms
      {one_macro, {"00030c048504" + Zeros(122)}},
      // a long delay takes the six-byte record
      {two_macros, {"000105050000" + Zeros(122), "0102" "8006" "0003" "0014" + Zeros(120)}},
      {"[MacroName]\nMacroCount=0\n0=\n", {}},
      {"no ini text at all\n", {}},
  };
  TempFolder dir;
  InProcess cli;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.store);
    WriteText(dir.File("record.ini"), c.store);
    const CliResult r = cli.Run({"compile", dir.File("record.ini").string()});
    ASSERT_EQ(r.code, kCliOk) << r.err;
    // A store without a macro is worth a word: twelve empty slots are seldom what was meant.
    EXPECT_EQ(r.err, c.want.empty() ? "quellmark-cli: warning: '" + dir.File("record.ini").string() +
                                          "' holds no macro: every slot is empty\n"
                                    : "");
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 12u);
    for (size_t n = 0; n < 12; ++n) {
      const std::string data = n < c.want.size() ? c.want[n] : Zeros(128);
      EXPECT_EQ(lines[n], "slot" + std::to_string(n + 1) + "=" + data);
    }
  }
}

// Matches the format of a list line without the collection path.
std::string CollectionLine(uint16_t page, uint16_t usage, int input, int output, int feature) {
  return "usage_page=" + Hex16(page) + " usage=" + Hex16(usage) + " input=" + std::to_string(input) +
         " output=" + std::to_string(output) + " feature=" + std::to_string(feature);
}

TEST(CliDescriptor, OneLinePerTopLevelCollection) {
  TempFolder dir;
  InProcess cli;
  // A boot-protocol mouse: 3 buttons and padding, X and Y; no report IDs.
  WriteBytes(dir.File("boot"), {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x09, 0x01, 0xA1, 0x00, 0x05,
                                0x09, 0x19, 0x01, 0x29, 0x03, 0x15, 0x00, 0x25, 0x01, 0x95, 0x03,
                                0x75, 0x01, 0x81, 0x02, 0x95, 0x01, 0x75, 0x05, 0x81, 0x01, 0x05,
                                0x01, 0x09, 0x30, 0x09, 0x31, 0x15, 0x81, 0x25, 0x7F, 0x75, 0x08,
                                0x95, 0x02, 0x81, 0x06, 0xC0, 0xC0});
  CliResult r = cli.Run({"descriptor", dir.File("boot").string()});
  EXPECT_EQ(r.code, kCliOk) << r.err;
  EXPECT_EQ(r.out, "usage_page=0x0001 usage=0x0002 input=4 output=0 feature=0\n");

  // Each interface of the emulated mouse, against the collections it declares.
  for (int interface = 0; interface < kMouseInterfaceCount; ++interface) {
    const auto descriptor = MouseReportDescriptor(interface);
    WriteBytes(dir.File("mouse"), std::vector<uint8_t>(descriptor.begin(), descriptor.end()));
    std::string want;
    for (const EmulatedCollection& c : MouseCollections())
      if (c.interface == interface)
        want += CollectionLine(c.usage_page, c.usage, c.input_length, c.output_length, c.feature_length) + "\n";
    r = cli.Run({"descriptor", dir.File("mouse").string()});
    EXPECT_EQ(r.code, kCliOk) << r.err;
    EXPECT_EQ(r.out, want) << "interface " << interface;
  }
  // The command collection as the device link selects it.
  EXPECT_NE(r.out.find("usage_page=0xff00 usage=0xff00 input=65 output=65 feature=9\n"), std::string::npos);
}

TEST(CliFiles, BadInputIsOneLineAndExitOne) {
  TempFolder dir;
  WriteBytes(dir.File("truncated"), {0x05, 0x01, 0x09, 0x02, 0xA1});
  WriteBytes(dir.File("unbalanced"), {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0xC0, 0xC0});
  WriteBytes(dir.File("empty"), {});
  // Two files that straddle the 1791 bytes of a settings file, one byte short and one byte over.
  WriteBytes(dir.File("short.bin"), std::vector<uint8_t>(1790, 1));
  WriteBytes(dir.File("long.bin"), std::vector<uint8_t>(1792, 1));
  // One limit for every file read, the ini reader's: a valid store padded past it too.
  WriteBytes(dir.File("huge"), std::vector<uint8_t>((4 << 20) + 1, 0));
  std::string padded = "[MacroName]\nMacroCount=1\n0=A\n[A]\nItemCount=1\nItem0=A   Dn\n";
  // Pads with ';' until the file is exactly that one byte too large.
  padded += std::string((4 << 20) + 1 - padded.size(), ';');
  WriteText(dir.File("padded.ini"), padded);
  const std::string missing = dir.File("missing").string();
  struct Case {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{"descriptor", dir.File("truncated").string()}, "not a valid report descriptor: truncated item"},
      {{"descriptor", dir.File("unbalanced").string()}, "not a valid report descriptor"},
      {{"descriptor", dir.File("empty").string()}, "declares no top-level collection"},
      {{"descriptor", dir.File("huge").string()}, "too large"},
      {{"descriptor", missing}, "No such file or directory"},
      {{"descriptor", dir.path().string()}, "Is a directory"},
      {{"image", dir.File("short.bin").string()}, "is 1790 bytes; a settings file has 1791"},
      {{"image", dir.File("long.bin").string()}, "is 1792 bytes; a settings file has 1791"},
      {{"image", dir.File("empty").string()}, "is 0 bytes"},
      {{"image", missing}, "No such file or directory"},
      {{"image", "/dev/null"}, "not a regular file"},
      {{"compile", missing}, "No such file or directory"},
      {{"compile", dir.File("padded.ini").string()}, "too large"},
      {{"compile", dir.path().string()}, "Is a directory"},
  };
  InProcess cli;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const CliResult r = cli.Run(c.args);
    EXPECT_EQ(r.code, kCliFailure);
    EXPECT_EQ(r.out, "");
    ASSERT_EQ(Lines(r.err).size(), 1u) << r.err;
    // Each check is a substring match, because the message also holds the path and the system's
    // error text.
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace qm::test
