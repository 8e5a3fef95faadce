// quellmark-cli on the real hidraw backend, against a fake sysfs tree and FUSE-served nodes:
// what it says when no mouse is there, and when the mouse's node is one this user may not open
// (the FUSE node answers EACCES; the tests run as root, whom file modes would not stop).
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "emulator/emulator_clock.h"
#include "emulator/mouse_firmware.h"
#include "platform/linux/hidraw_platform.h"
#include "platform/linux/udev_rule.h"
#include "tests/transport/fake_sysfs.h"
#include "tests/transport/firmware_nodes.h"
#include "tests/transport/fuse_hid_server.h"

namespace qm::test {
namespace {

struct CliRun {
  int code = -1;
  std::string out;
  std::string err;
};

CliRun RunCliOn(const HidrawSettings& hidraw, std::vector<std::string> args) {
  std::ostringstream out;
  std::ostringstream err;
  CliContext context(out, err);
  context.hidraw = &hidraw;
  CliRun run;
  run.code = RunCli(args, context);
  run.out = out.str();
  run.err = err.str();
  return run;
}

const std::string kEmulatorHint = "; to try without it: --emulator=STATE";

TEST(CliOverHidraw, WithoutTheMouseListAndTheMouseCommandsSayItIsNotPluggedIn) {
  FakeSysfs sysfs;
  const uint8_t boot_mouse[] = {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x09, 0x01, 0xA1, 0x00,
                                0x05, 0x09, 0x19, 0x01, 0x29, 0x03, 0x15, 0x00, 0x25, 0x01,
                                0x95, 0x03, 0x75, 0x01, 0x81, 0x02, 0x95, 0x01, 0x75, 0x05,
                                0x81, 0x01, 0xC0, 0xC0};
  sysfs.AddNode("hidraw0", 0x046D, 0xC077, boot_mouse);  // somebody else's mouse
  const HidrawSettings hidraw{sysfs.Root(), sysfs.Root() / "dev", nullptr};

  CliRun r = RunCliOn(hidraw, {"list"});
  EXPECT_EQ(r.code, kCliOk);
  EXPECT_EQ(r.out, "connected=0\n");
  EXPECT_EQ(r.err, "quellmark-cli: not connected: no mouse 04d9:a116 is plugged in\n");

  r = RunCliOn(hidraw, {"read-config"});
  EXPECT_EQ(r.code, kCliFailure);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "quellmark-cli: no mouse 04d9:a116 is plugged in" + kEmulatorHint + "\n");
}

TEST(CliOverHidraw, AMouseThisUserMayNotOpenGetsTheRulesInstallCommand) {
  VirtualClock clock;
  MouseFirmware firmware(clock);
  FirmwareNodes mouse(firmware, 1);
  std::string why_not;
  auto server = FuseHidServer::Mount(mouse.Nodes(), &why_not);
  if (!server) GTEST_SKIP() << "FUSE-served device nodes are not available: " << why_not;
  mouse.Attach(*server);
  FakeSysfs sysfs;
  for (int i = 0; i < kMouseInterfaceCount; ++i)
    sysfs.AddNode(mouse.NodeName(i), 0x04D9, 0xA116, MouseReportDescriptor(i));
  const HidrawSettings hidraw{sysfs.Root(), server->Folder(), nullptr};
  for (int i = 0; i < kMouseInterfaceCount; ++i) mouse.RefuseOpen(i, EACCES);

  const std::string where = "the mouse is at " + (server->Folder() / mouse.NodeName(kCommandInterface)).string() +
                            " but this user may not open it (" + std::strerror(EACCES) + ")";
  const std::string install = "; install the udev rule once with: " + UdevRuleInstallCommand();

  CliRun r = RunCliOn(hidraw, {"list"});
  EXPECT_EQ(r.code, kCliOk);
  EXPECT_EQ(r.out.substr(r.out.rfind("connected=")), "connected=0\n");  // after the collections
  EXPECT_EQ(r.err, "quellmark-cli: not connected: " + where + install + "\n");

  r = RunCliOn(hidraw, {"read-config"});
  EXPECT_EQ(r.code, kCliFailure);
  EXPECT_EQ(r.err, "quellmark-cli: " + where + kEmulatorHint + install + "\n");

  // The rule in place: the same command reads the mouse.
  for (int i = 0; i < kMouseInterfaceCount; ++i) mouse.RefuseOpen(i, 0);
  r = RunCliOn(hidraw, {"read-config"});
  EXPECT_EQ(r.code, kCliOk) << r.err;
  EXPECT_EQ(r.out.rfind("slot=0\nconfig=", 0), 0u) << r.out;
  server->Vanish();
}

}  // namespace
}  // namespace qm::test
