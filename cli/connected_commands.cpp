// The commands that talk to the mouse, real or emulated.
#include <algorithm>
#include <array>
#include <atomic>
#include <optional>
#include <ostream>

#include "cli/commands.h"
#include "cli/hex_text.h"
#include "cli/input_files.h"
#include "cli/mouse_target.h"
#include "cli/stop_request.h"
#include "config/pointer_refusals.h"
#include "config/pointer_settings.h"
#include "config/settings_ranges.h"
#include "session/upload.h"
#include "device/discovery.h"
#include "device/event_reader.h"
#include "device/mouse_commands.h"
#include "emulator/mouse_emulator.h"
#include "platform/linux/gsettings_writer.h"
#include "platform/linux/pointer_settings_linux.h"

namespace qm {
namespace {

// For an emulated mouse, the context's on_emulator hook sees the emulator before any command uses
// it. On failure the target is null and *error comes from MouseTarget::Open.
std::unique_ptr<MouseTarget> OpenTarget(const CliArguments& args, CliContext& context,
                                        std::string* error) {
  auto target = MouseTarget::Open(args.emulator_state, context.virtual_time, context.hidraw, error);
  if (target && target->Emulator() && context.on_emulator) context.on_emulator(*target->Emulator());
  return target;
}

// Opens the target and connects to the mouse, as the program does on connection: discovery,
// then the function option. Without a mouse, *error says why.
std::unique_ptr<MouseTarget> ConnectedTarget(const CliArguments& args, CliContext& context,
                                             std::string* error) {
  auto target = OpenTarget(args, context, error);
  // A failed Connect has already filled *error; the function option is sent only once discovery
  // has found the mouse.
  if (!target || !target->Connect(error)) return nullptr;
  SetFunctionOption(target->Link());
  return target;
}

// "\rUploading to the mouse: NN%" after every pause, measured against the upload's whole pacing.
class UploadProgress {
 public:
  explicit UploadProgress(std::ostream& err) : err_(err) {}
  void Pause(std::chrono::milliseconds pause) {
    paused_ms_ += static_cast<int>(pause.count());
    // Integer percent of the pauses so far against the whole pacing, capped at 100: if
    // kUploadPacingMs were 2000, 500 ms of pauses would print 25%. The leading \r rewrites the
    // same terminal line each time.
    const int percent = std::min(100, paused_ms_ * 100 / kUploadPacingMs);
    err_ << "\rUploading to the mouse: " << percent << '%' << std::flush;
  }
  // Ends the progress line so later messages start on a fresh line.
  void Finish() { err_ << '\n' << std::flush; }

 private:
  std::ostream& err_;
  int paused_ms_ = 0;
};

}  // namespace

int RunList(const CliArguments& args, CliContext& context) {
  std::string error;
  auto target = OpenTarget(args, context, &error);
  if (!target) return Fail(context, error);
  auto collections = target->Platform().Enumerate();
  if (!collections) return Fail(context, "cannot list the HID devices");
  for (const HidCollectionInfo& c : *collections) {
    // Only collections whose vendor and product id match the mouse are printed; other HID devices
    // are skipped.
    if (c.vendor_id != kMouseVendorId || c.product_id != kMouseProductId) continue;
    context.out << c.path << " usage_page=" << Hex16(c.usage_page) << " usage=" << Hex16(c.usage)
                << " input=" << c.input_report_length << " output=" << c.output_report_length
                << " feature=" << c.feature_report_length << '\n';
  }
  // Discovery runs here without Connect, so the reader's wake event is not set up first. Only a
  // result of exactly 1 counts as connected, and a missing mouse still ends with kCliOk.
  const bool connected = DiscoverDevice(target->Link()) == 1;
  context.out << "connected=" << (connected ? 1 : 0) << '\n';
  if (!connected)
    context.err << "quellmark-cli: not connected: " << target->WhyNotConnected(false) << '\n';
  return kCliOk;
}

int RunApply(const CliArguments& args, CliContext& context) {
  // operands[0] is read without a check because the operands are already counted before a command
  // runs.
  const std::string& file = args.operands[0];
  ProfileSettings record{};
  std::string error;
  if (!ReadSettingsFileRecord(file, &record, &error)) return Fail(context, error);
  // A file of the right size can still be anything; the mouse gets no field outside its range
  // unless asked to.
  ProfileSettings checked = record;
  // NormaliseSettings works on a copy and returns the names of the out-of-range fields. The upload
  // below sends the unchanged record, so --force sends the file exactly as read.
  const std::vector<std::string> out_of_range = NormaliseSettings(checked);
  if (!out_of_range.empty()) {
    const std::string fields = std::to_string(out_of_range.size()) +
                               (out_of_range.size() == 1 ? " field" : " fields") +
                               " out of range, the first is " + out_of_range.front();
    if (!args.force)
      return Fail(context, "'" + file + "' has " + fields + "; nothing was sent (--force sends it as it is)");
    Warn(context, "sending '" + file + "' as it is, with " + fields);
  }
  auto target = ConnectedTarget(args, context, &error);
  if (!target) return Fail(context, error);

  std::optional<UploadProgress> progress;
  // Progress is shown only on a terminal. The pause observer captures the local progress, so it is
  // removed right after the upload.
  if (context.err_is_terminal) {
    progress.emplace(context.err);
    target->OnPause([&](std::chrono::milliseconds pause) { progress->Pause(pause); });
  }
  DeviceImage image;
  const bool uploaded = SendDeviceImage(target->Link(), image, record);
  target->OnPause(nullptr);
  if (progress) progress->Finish();

  // As the program's Apply: the desktop settings follow the upload, whether or not it went through.
  GSettingsWriter gsettings;
  std::optional<LinuxPointerSettings> linux_desktop;
  PointerSettings* desktop = context.desktop;
  // Without a desktop in the context, one is built here that writes through GSettings. Lines
  // reported while the pointer settings are applied go to err as warnings.
  if (desktop == nullptr) desktop = &linux_desktop.emplace(gsettings);
  ReportingPointerSettings warning_desktop(*desktop, [&](const std::string& line) { Warn(context, line); });
  ApplyPointerSettings(record, warning_desktop);

  if (!uploaded) return Fail(context, "the upload to the mouse failed");
  // An emulated mouse whose memory could not be saved has not kept what was sent.
  if (target->Emulator() && target->Emulator()->Firmware().AutosaveFailed()) {
    // Dereferencing emulator_state is sound here because Emulator() is non-null only when
    // --emulator was given.
    return Fail(context, "the emulated mouse's state could not be saved to '" + *args.emulator_state + "'");
  }
  return kCliOk;
}

int RunReadConfig(const CliArguments& args, CliContext& context) {
  std::string error;
  auto target = ConnectedTarget(args, context, &error);
  if (!target) return Fail(context, error);
  uint8_t slot = 0;
  if (!GetActiveSlot(target->Link(), &slot)) return Fail(context, "the mouse did not report its active slot");
  // Room for the longest length the mouse can announce.
  std::array<uint8_t, 255> page{};
  uint8_t announced = 0;
  if (!ReadConfigPage(target->Link(), slot, page, &announced))
    return Fail(context, "the mouse did not send its configuration page");
  context.out << "slot=" << static_cast<int>(slot) << '\n';
  // Only the announced number of bytes is printed, not the whole 255-byte buffer.
  context.out << "config=" << HexOf(std::span<const uint8_t>(page.data(), announced)) << '\n';
  return kCliOk;
}

int RunEvents(const CliArguments& args, CliContext& context) {
  StopRequest own_stop;
  // Uses the context's StopRequest when one is given, otherwise a local one.
  StopRequest& stop = context.stop != nullptr ? *context.stop : own_stop;
  // Armed before the mouse is opened, so an interruption from here on ends the run cleanly.
  stop.Arm();
  // The destructor disarms on every return below, including the early Fail returns, so a pending
  // request is cleared and cannot carry into a later command.
  struct DisarmAtExit {
    StopRequest& stop;
    ~DisarmAtExit() { stop.Disarm(); }
  } disarm_at_exit{stop};

  std::string error;
  auto target = ConnectedTarget(args, context, &error);
  if (!target) return Fail(context, error);
  if (!target->Link().InputHandle()) return Fail(context, "the mouse's event collection cannot be opened");

  // A limit of 0 means no --count was given: reports are printed until the run is stopped.
  const int limit = args.count.value_or(0);
  std::atomic<int> printed{0};
  EventReader reader(target->Link(), [&](uint8_t kind, uint8_t value) {
    // Runs on the reader's thread. printed is atomic because WaitUntil's predicate reads it from
    // this thread. Reports past the limit are dropped until Stop.
    if (limit != 0 && printed >= limit) return;
    context.out << "kind=" << static_cast<int>(kind) << " value=" << static_cast<int>(value) << '\n'
                << std::flush;
    ++printed;
    stop.Notify();
  });
  reader.Start();
  if (context.err_is_terminal) {
    context.err << "quellmark-cli: waiting for "
                << (limit != 0 ? std::to_string(limit) + " event report" + (limit == 1 ? "" : "s") : "event reports")
                << " from the mouse (its DPI and macro keys); Ctrl-C stops\n"
                << std::flush;
  }
  if (context.on_listening) context.on_listening(target->Emulator());
  // Returns when a stop is requested or, with a limit, once that many reports are printed: with
  // --count=2 it returns after the second report.
  stop.WaitUntil([&] { return limit != 0 && printed >= limit; });
  reader.Stop();
  return kCliOk;
}

}  // namespace qm
