// The commands that talk to the mouse, end to end against the emulated mouse, in-process.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "base/trace.h"
#include "cli/hex_text.h"
#include "cli/stop_request.h"
#include "cli_test_support.h"
#include "config/device_image.h"
#include "emulator/mouse_emulator.h"

namespace qm::test {
namespace {

// Each test gets a fresh temporary folder with profile.bin written from record_, and an in-process
// runner whose desktop double records every call. mouse.state does not exist until a command opens
// the emulated mouse.
class CliMouseTest : public ::testing::Test {
 protected:
  // Starts from the reset defaults, then changes fields so that the page and the desktop calls
  // differ from the factory ones. ApplyThenReadConfig expects PointerSpeed 5 to become
  // "SetMouseSpeed 8" and DoubleClickSpeed 3 to become "SetDoubleClickTime 760".
  CliMouseTest() {
    ResetSettings(record_);
    record_.ReportRate = 2;
    record_.StageDpi[1] = 77;
    record_.LightMode = 3;
    record_.ButtonType[2] = kFnMultimedia;
    record_.ButtonMediaCode[2] = 0xE9;
    // Each macro byte is 3 * n + i cast to a byte, so slot 0 starts 00 01 02 and slot 1 starts 03
    // 04 05; large values wrap modulo 256.
    for (int n = 0; n < kMacroSlotCount; ++n)
      for (int i = 0; i < kMacroSlotSize; ++i) record_.MacroSlots[n][i] = static_cast<uint8_t>(3 * n + i);
    record_.PointerAccel = 1;
    record_.PointerSpeed = 5;
    record_.WheelPageMode = 0;
    record_.WheelLines = 7;
    record_.DoubleClickSpeed = 3;
    WriteSettings(Settings(), record_);
  }

  std::string Settings() const { return dir_.File("profile.bin").string(); }
  std::string State() const { return dir_.File("mouse.state").string(); }
  std::string Emulator() const { return "--emulator=" + State(); }

  // Reads the state file the emulator saved. A parse failure is reported through EXPECT, and the
  // default-constructed state is then returned.
  FirmwareState SavedState() const {
    FirmwareState state;
    EXPECT_TRUE(ParseFirmwareState(ReadText(State()), &state));
    return state;
  }

  TempFolder dir_;
  ProfileSettings record_{};
  // The context hooks (on_emulator, on_listening, stop, err_is_terminal) and the desktop's
  // refusals are set per test before Run.
  InProcess cli_;
};

TEST_F(CliMouseTest, ApplyThenReadConfigShowsThePageBuiltFromTheFile) {
  CliResult r = cli_.Run({Emulator(), "apply", Settings()});
  ASSERT_EQ(r.code, kCliOk) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");  // no terminal: no progress; the desktop took everything
  // The four desktop calls are expected in exactly this order, with the values derived from the
  // record.
  EXPECT_EQ(cli_.desktop.CallTexts(), (std::vector<std::string>{"SetMouse 6 10 1", "SetMouseSpeed 8",
                                                          "SetWheelScrollLines 7",
                                                          "SetDoubleClickTime 760"}));

  r = cli_.Run({"read-config", Emulator()});
  ASSERT_EQ(r.code, kCliOk) << r.err;
  EXPECT_EQ(r.out, "slot=0\nconfig=" + HexOf(BuildConfigPage(record_)) + "\n");

  // Only the two files the test named: nothing else was written anywhere near them.
  EXPECT_EQ(dir_.Entries(), (std::vector<std::string>{"mouse.state", "profile.bin"}));
}

TEST_F(CliMouseTest, ImageIsWhatApplyPutIntoTheMouse) {
  ASSERT_EQ(cli_.Run({Emulator(), "apply", Settings()}).code, kCliOk);
  const FirmwareState state = SavedState();
  const CliResult image = cli_.Run({"image", Settings()});
  ASSERT_EQ(image.code, kCliOk) << image.err;

  // The expected text is built from what the emulator stored after apply (slot 0's config and
  // buttons pages, then one line per firmware macro), so image, which reads only the file, must
  // match the mouse's memory.
  std::string want = "config=" + HexOf(state.slot_memory[0].config) + "\nbuttons=" + HexOf(state.slot_memory[0].buttons) + "\n";
  for (int n = 0; n < kFirmwareMacros; ++n)
    want += "macro" + std::to_string(n + 1) + "=" + HexOf(state.macros[n]) + "\n";
  EXPECT_EQ(image.out, want);
  EXPECT_EQ(state.slot_memory[0].report_rate, 2);
  EXPECT_EQ(state.active_slot, 0);
}

TEST_F(CliMouseTest, ListShowsTheMousesCollectionsThenConnected) {
  const CliResult r = cli_.Run({Emulator(), "list"});
  ASSERT_EQ(r.code, kCliOk) << r.err;
  std::string want;
  for (const EmulatedCollection& c : MouseCollections()) {
    want += EmulatedHidPlatform::CollectionPath(c) + " usage_page=" + Hex16(c.usage_page) +
            " usage=" + Hex16(c.usage) + " input=" + std::to_string(c.input_length) +
            " output=" + std::to_string(c.output_length) + " feature=" + std::to_string(c.feature_length) + "\n";
  }
  // list prints one line per collection, then the connection flag.
  EXPECT_EQ(r.out, want + "connected=1\n");
  // The state file is created with the factory memory.
  EXPECT_EQ(SavedState(), FactoryFirmwareState());
}

TEST_F(CliMouseTest, WithoutAMouseOnlyListSucceedsAndEachCommandSaysWhy) {
  // on_emulator runs on the emulator before the command uses it; once the mouse is unplugged, list
  // still exits 0 and puts the reason on stderr.
  cli_.context.on_emulator = [](MouseEmulator& mouse) { mouse.Firmware().Unplug(); };
  CliResult r = cli_.Run({Emulator(), "list"});
  EXPECT_EQ(r.code, kCliOk);
  EXPECT_EQ(r.out, "connected=0\n");
  EXPECT_EQ(r.err, "quellmark-cli: not connected: no mouse 04d9:a116 is plugged in\n");
  for (const std::vector<std::string>& args : {std::vector<std::string>{Emulator(), "apply", Settings()},
                                               {Emulator(), "read-config"},
                                               {Emulator(), "events"}}) {
    r = cli_.Run(args);
    EXPECT_EQ(r.code, kCliFailure) << args[1];
    EXPECT_EQ(r.out, "");
    // The emulated mouse was asked for: no hint to use it.
    EXPECT_EQ(r.err, "quellmark-cli: no mouse 04d9:a116 is plugged in\n");
  }
  // No command reached the desktop, so no settings were applied without a mouse.
  EXPECT_TRUE(cli_.desktop.calls.empty());  // nothing applied without a mouse

  // Present but held by someone else.
  cli_.context.on_emulator = [](MouseEmulator& mouse) { mouse.Platform().FailOpen("MI_02", EBUSY); };
  r = cli_.Run({Emulator(), "list"});
  EXPECT_EQ(r.code, kCliOk);
  EXPECT_EQ(Lines(r.out).back(), "connected=0");
  EXPECT_EQ(r.err, "quellmark-cli: not connected: the mouse is at emulator:VID_04D9&PID_A116&MI_02 but "
                   "cannot be opened (" + std::string(std::strerror(EBUSY)) + ")\n");
}

TEST_F(CliMouseTest, AFailedUploadIsExitOneAfterTheDesktopSettings) {
  cli_.context.on_emulator = [](MouseEmulator& mouse) {
    FirmwareFaults faults;
    // The mouse disappears after 12 transfers, part way through the upload.
    faults.vanish_after_transfers = 12;  // in the middle of the upload
    mouse.Firmware().SetFaults(faults);
  };
  const CliResult r = cli_.Run({Emulator(), "apply", Settings()});
  EXPECT_EQ(r.code, kCliFailure);
  EXPECT_EQ(r.err, "quellmark-cli: the upload to the mouse failed\n");
  // All four desktop calls were still made even though the upload failed.
  EXPECT_EQ(cli_.desktop.calls.size(), 4u);  // as the program's Apply does
}

TEST_F(CliMouseTest, ProgressOnATerminalAndAWarningPerRefusedDesktopSetting) {
  // With stderr on a terminal, apply draws progress. SetDoubleClickTime is refused with no reason
  // given, which yields the generic "on this desktop" warning. SetMouse carries a place and a
  // reason, and SetMouseSpeed is not refused and gets no line.
  cli_.context.err_is_terminal = true;
  cli_.desktop.refuse = {"SetWheelScrollLines", "SetMouse", "SetDoubleClickTime"};
  cli_.desktop.refusals["SetMouse"] = {"the X display :5", "it cannot be reached", false};
  // A setting the desktop does not have at all is traced, not warned about at every apply.
  cli_.desktop.refusals["SetWheelScrollLines"] = {"the QmTest desktop", "no such setting", true};
  TraceCapture trace;
  const CliResult r = cli_.Run({Emulator(), "apply", Settings()});
  EXPECT_EQ(r.code, kCliOk);
  const std::vector<std::string> lines = Lines(r.err);
  ASSERT_EQ(lines.size(), 3u) << r.err;
  // The progress redraws use carriage returns without newlines, so the whole progress display is
  // lines[0], and its last segment must read 100%.
  EXPECT_EQ(lines[0].substr(0, 25), "\rUploading to the mouse: ");
  EXPECT_EQ(lines[0].substr(lines[0].rfind('\r')), "\rUploading to the mouse: 100%");
  EXPECT_EQ(lines[1], "quellmark-cli: warning: pointer acceleration not set on the X display :5: it cannot be reached");
  EXPECT_EQ(lines[2], "quellmark-cli: warning: double-click time not set on this desktop");
  EXPECT_TRUE(trace.Contains("wheel scroll lines not set on the QmTest desktop: no such setting"));
}

TEST_F(CliMouseTest, ApplyRefusesFieldsOutOfRangeUnlessForced) {
  ProfileSettings bad = record_;
  // Three out-of-range fields; the message gives the count and names ReportRate as the first.
  bad.ReportRate = 3;
  bad.StageDpi[4] = 0;
  bad.SensitivityY = 40;
  const std::string file = dir_.File("bad.bin").string();
  WriteSettings(file, bad);

  CliResult r = cli_.Run({Emulator(), "apply", file});
  EXPECT_EQ(r.code, kCliFailure);
  EXPECT_EQ(r.err, "quellmark-cli: '" + file + "' has 3 fields out of range, the first is ReportRate; "
                   "nothing was sent (--force sends it as it is)\n");
  // The fields are checked before the mouse is opened, so no state file exists yet.
  EXPECT_FALSE(std::filesystem::exists(State()));  // the mouse was not even opened
  EXPECT_TRUE(cli_.desktop.calls.empty());

  r = cli_.Run({Emulator(), "apply", "--force", file});
  EXPECT_EQ(r.code, kCliOk) << r.err;
  EXPECT_EQ(r.err, "quellmark-cli: warning: sending '" + file +
                       "' as it is, with 3 fields out of range, the first is ReportRate\n");
  // With --force the page is built from the bad record unchanged.
  EXPECT_EQ(SavedState().slot_memory[0].config, BuildConfigPage(bad));

  // --force belongs to apply alone.
  r = cli_.Run({Emulator(), "list", "--force"});
  EXPECT_EQ(r.code, kCliUsage);
  EXPECT_EQ(r.err, "quellmark-cli: list does not take --force (see --help)\n");
}

TEST_F(CliMouseTest, RefusedFilesLeaveTheMouseAndItsStateAlone) {
  // 1790 bytes is one short of the 1791 a settings file has, so apply refuses the file before
  // opening the mouse.
  WriteBytes(dir_.File("short.bin"), std::vector<uint8_t>(1790, 0));
  CliResult r = cli_.Run({Emulator(), "apply", dir_.File("short.bin").string()});
  EXPECT_EQ(r.code, kCliFailure);
  EXPECT_EQ(Lines(r.err).size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(State()));  // the mouse was not even opened

  // The state file holds text the parser rejects; each command must refuse it and leave it as
  // written.
  WriteText(State(), "active_slot banana\n");
  for (const char* command : {"list", "read-config", "events"}) {
    r = cli_.Run({Emulator(), command});
    EXPECT_EQ(r.code, kCliFailure) << command;
    EXPECT_EQ(r.err, "quellmark-cli: '" + State() + "' is not an emulator state file\n");
  }
  EXPECT_EQ(ReadText(State()), "active_slot banana\n");  // never saved over
  EXPECT_TRUE(cli_.desktop.calls.empty());

  // A state file that cannot be read or created says why.
  const std::string folder = dir_.path().string();
  // The folder does not exist, so creating the state file fails with ENOENT, while a folder given
  // as the state path fails to read with EISDIR.
  const std::string unborn = dir_.File("no-such-folder/mouse.state").string();
  const struct {
    std::string state;
    std::string says;
  } cases[] = {
      {folder, "cannot read the emulator state file '" + folder + "': " + std::strerror(EISDIR)},
      {unborn, "cannot create the emulator state file '" + unborn + "': " + std::strerror(ENOENT)},
  };
  for (const auto& c : cases) {
    r = cli_.Run({"--emulator=" + c.state, "list"});
    EXPECT_EQ(r.code, kCliFailure) << c.state;
    EXPECT_EQ(r.err, "quellmark-cli: " + c.says + "\n");
  }
}

TEST_F(CliMouseTest, ApplyFailsWhenTheEmulatedMousesStateCannotBeSaved) {
  // After the state file was opened, a folder takes its place: no save can replace it.
  cli_.context.on_emulator = [this](MouseEmulator&) {
    std::filesystem::remove(State());
    std::filesystem::create_directory(State());
  };
  const CliResult r = cli_.Run({Emulator(), "apply", Settings()});
  EXPECT_EQ(r.code, kCliFailure);
  EXPECT_EQ(r.err, "quellmark-cli: the emulated mouse's state could not be saved to '" + State() + "'\n");
}

TEST_F(CliMouseTest, EventsPrintsEachEventReportUpToTheCount) {
  // Four events and one other input are sent once events is listening. --count=3 stops after the
  // third event, so kind 3 is never printed, and the input that is not an event is neither printed
  // nor counted.
  cli_.context.on_listening = [](MouseEmulator* mouse) {
    ASSERT_NE(mouse, nullptr);
    mouse->Firmware().SendEvent(1, 2);
    mouse->Firmware().SendInput(kEventInterface, {0x06, 0x08, 5, 5, 0, 0, 0, 0});  // not an event
    mouse->Firmware().SendEvent(9, 3);
    mouse->Firmware().SendEvent(2, 7);
    mouse->Firmware().SendEvent(3, 1);  // past the count
  };
  CliResult r = cli_.Run({Emulator(), "events", "--count=3"});
  EXPECT_EQ(r.code, kCliOk) << r.err;
  EXPECT_EQ(r.out, "kind=1 value=2\nkind=9 value=3\nkind=2 value=7\n");
  EXPECT_EQ(r.err, "");

  // On a terminal it says that it waits, and how to stop.
  cli_.context.err_is_terminal = true;
  r = cli_.Run({Emulator(), "events", "--count=3"});
  EXPECT_EQ(r.code, kCliOk) << r.err;
  EXPECT_EQ(r.err, "quellmark-cli: waiting for 3 event reports from the mouse (its DPI and macro keys); "
                   "Ctrl-C stops\n");
}

TEST_F(CliMouseTest, EventsEndsCleanlyWhenStopped) {
  // The test's StopRequest replaces the process-wide one. The hook requests a stop from inside the
  // run, and Request returns true because the run has armed it.
  StopRequest stop;
  cli_.context.stop = &stop;
  cli_.context.on_listening = [&](MouseEmulator*) { EXPECT_TRUE(stop.Request()); };
  const CliResult r = cli_.Run({Emulator(), "events"});
  EXPECT_EQ(r.code, kCliOk) << r.err;
  EXPECT_EQ(r.out, "");
  // Outside a run the request is not taken (the binary then lets the signal end the process).
  EXPECT_FALSE(stop.Request());
  EXPECT_FALSE(stop.Requested());
}

}  // namespace
}  // namespace qm::test
