// The commands that need no mouse: what the program would send, computed by the core.
#include <cstring>
#include <ostream>
#include <span>
#include <vector>

#include "cli/commands.h"
#include "cli/hex_text.h"
#include "cli/input_files.h"
#include "config/device_image.h"
#include "device/device_command.h"
#include "ini/private_profile.h"
#include "macro/macro_compiler.h"
#include "macro/macro_store.h"
#include "platform/report_descriptor.h"

namespace qm {
namespace {

// One limit for every file read: that of the ini reader, which reads no larger file (a larger
// macro store would compile to nothing while the command said it succeeded).
constexpr uintmax_t kMaxInputFile = kIniFileMaxBytes;

std::span<const uint8_t> SentPart(const uint8_t (&slot)[kMacroSlotSize]) {
  return std::span<const uint8_t>(slot, kMacroSlotBytesSent);
}

}  // namespace

int RunImage(const CliArguments& args, CliContext& context) {
  ProfileSettings record{};
  std::string error;
  if (!ReadSettingsFileRecord(args.operands[0], &record, &error)) return Fail(context, error);
  context.out << "config=" << HexOf(BuildConfigPage(record)) << '\n';
  context.out << "buttons=" << HexOf(BuildButtonPage(record)) << '\n';
  for (int n = 0; n < kMacroSlotCount; ++n)
    context.out << "macro" << n + 1 << '=' << HexOf(SentPart(record.MacroSlots[n])) << '\n';
  return kCliOk;
}

int RunCompile(const CliArguments& args, CliContext& context) {
  const std::filesystem::path store = args.operands[0];
  // The compiler treats a missing store as an empty one; here it is a mistake worth naming.
  std::vector<uint8_t> unused;
  std::string error;
  if (!ReadInputFile(store, kMaxInputFile, &unused, &error)) return Fail(context, error);
  ProfileSettings record{};
  CompileMacrosIntoClearedSlots(store, MacroSlotBytes(&record.MacroSlots[0][0], kMacroAllSlotsSize));
  for (int n = 0; n < kMacroSlotCount; ++n)
    context.out << "slot" << n + 1 << '=' << HexOf(SentPart(record.MacroSlots[n])) << '\n';
  // Twelve empty slots are a valid answer, but seldom what was meant.
  if (ReadMacroNames(store).empty())
    Warn(context, "'" + store.string() + "' holds no macro: every slot is empty");
  return kCliOk;
}

int RunFrame(const CliArguments& args, CliContext& context) {
  const std::string& text = args.operands[0];
  std::vector<uint8_t> bytes;
  if (text.size() != 14 || !ParseHex(text, &bytes))
    return Fail(context, "HEX14 must be 14 hex digits (seven bytes), not '" + text + "'", kCliUsage);
  DeviceCommand command;
  std::memcpy(command.bytes.data(), bytes.data(), bytes.size());
  command[7] = CommandChecksum(command.bytes);
  context.out << "frame=" << HexOf(command.bytes) << '\n';
  return kCliOk;
}

int RunDescriptor(const CliArguments& args, CliContext& context) {
  const std::string& file = args.operands[0];
  std::vector<uint8_t> bytes;
  std::string error;
  if (!ReadInputFile(file, kMaxInputFile, &bytes, &error)) return Fail(context, error);
  const ReportDescriptorInfo info = ParseReportDescriptor(bytes);
  if (!info.Ok()) return Fail(context, "'" + file + "' is not a valid report descriptor: " + info.Error);
  if (info.Collections.empty())
    return Fail(context, "'" + file + "' declares no top-level collection");
  for (const ReportCollection& c : info.Collections) {
    context.out << "usage_page=" << Hex16(c.UsagePage) << " usage=" << Hex16(c.Usage)
                << " input=" << c.InputReportByteLength << " output=" << c.OutputReportByteLength
                << " feature=" << c.FeatureReportByteLength << '\n';
  }
  return kCliOk;
}

}  // namespace qm
