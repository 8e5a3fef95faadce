// The Linux pointer backend against a real X server (Xvfb started for the test) and GSettings with
// a keyfile backend in a temporary folder.
#include "platform/linux/pointer_settings_linux.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xlib.h>
#include <gio/gio.h>

#include "base/trace.h"
#include "platform/linux/glib_messages.h"
#include "platform/linux/gsettings_writer.h"
#include "tests/support/temp_folder.h"

namespace qm {
namespace {

using test::TempFolder;

// Xvfb on a display it picks itself (-displayfd), stopped with the object.
class Xvfb {
 public:
  // Xvfb writes its display number to the pipe's write end, and the parent reads it from the read
  // end. If the pipe cannot be made, the name stays empty and no child exists.
  Xvfb() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      int null = open("/dev/null", O_WRONLY);
      // Server output is thrown away so it does not mix with the test's own output.
      dup2(null, STDERR_FILENO);
      dup2(null, STDOUT_FILENO);
      std::string fd = std::to_string(fds[1]);
      // -noreset: the server would otherwise forget its settings when our last client leaves.
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-nolisten", "tcp", "-screen", "0",
             "640x480x24", static_cast<char*>(nullptr));
      // Reached only if Xvfb cannot be started. The parent then reads EOF and keeps an empty name.
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    // Xvfb writes the display number once it accepts connections; EOF means it failed.
    while (read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
    close(fds[0]);
    // ":" plus the number is the display name used by XOpenDisplay and LinuxPointerSettings.
    if (!number.empty()) name_ = ":" + number;
  }
  ~Xvfb() {
    if (pid_ > 0) {
      // Only a started server is stopped, and waitpid reaps it so no zombie is left.
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& Name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

struct PointerControl {
  int numerator = 0, denominator = 0, threshold = 0;
};

PointerControl ReadPointerControl(const std::string& name) {
  PointerControl pc;
  Display* display = XOpenDisplay(name.c_str());
  // If the display cannot be opened, all three values are 0, which none of the assertions expect.
  if (display == nullptr) return pc;
  XGetPointerControl(display, &pc.numerator, &pc.denominator, &pc.threshold);
  XCloseDisplay(display);
  return pc;
}

TEST(LinuxPointerSettingsTest, AccelerationReachesTheXServer) {
  Xvfb xvfb;
  ASSERT_FALSE(xvfb.Name().empty()) << "Xvfb did not start";
  GSettingsWriter gsettings;
  LinuxPointerSettings system(gsettings, xvfb.Name());

  ASSERT_TRUE(system.SetMouse(6, 10, 1));
  PointerControl on = ReadPointerControl(xvfb.Name());
  // For SetMouse(6, 10, 1) the server reports acceleration 2/1 with threshold 6; SetMouse(0, 0, 0)
  // gives 1/1, which is no acceleration.
  EXPECT_EQ(on.numerator, 2);
  EXPECT_EQ(on.denominator, 1);
  EXPECT_EQ(on.threshold, 6);

  ASSERT_TRUE(system.SetMouse(0, 0, 0));
  PointerControl off = ReadPointerControl(xvfb.Name());
  EXPECT_EQ(off.numerator, 1);
  EXPECT_EQ(off.denominator, 1);
}

TEST(LinuxPointerSettingsTest, RefusalsSayWhereAndWhy) {
  setenv("XDG_CURRENT_DESKTOP", "QmTest", 1);
  GSettingsWriter gsettings;
  // Display :4093 has nothing listening, and the schema does not exist, so each call below is
  // refused for its own reason.
  LinuxPointerSettings system(gsettings, ":4093", "org.example.no-such-schema");  // nothing listens there
  EXPECT_FALSE(system.SetMouse(6, 10, 1));
  EXPECT_EQ(system.LastRefusal().desktop, "the X display :4093");
  EXPECT_EQ(system.LastRefusal().reason, "it cannot be reached");
  EXPECT_FALSE(system.LastRefusal().unsupported);

  EXPECT_FALSE(system.SetMouseSpeed(10));
  EXPECT_EQ(system.LastRefusal().desktop, "the QmTest desktop");
  EXPECT_EQ(system.LastRefusal().reason, "the GSettings schema org.example.no-such-schema is not installed");

  EXPECT_FALSE(system.SetWheelScrollLines(3));  // no desktop-wide setting exists
  EXPECT_TRUE(system.LastRefusal().unsupported);

  // Both variables are removed so the default constructor falls back to DISPLAY and finds it
  // unset.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");  // an X session without its display
  LinuxPointerSettings nowhere(gsettings);
  EXPECT_FALSE(nowhere.SetMouse(6, 10, 1));
  EXPECT_EQ(nowhere.LastRefusal().reason, "no X display (DISPLAY is not set)");
}

TEST(GLibMessages, GoToTheTraceAndToCapturesNeverToStderr) {
  unsetenv("QUELLMARK_TRACE");
  // mkstemp replaces the XXXXXX with a unique suffix and opens the file, which takes the place of
  // stderr for this test.
  char name[] = "/tmp/qm-stderr-XXXXXX";
  const int file = mkstemp(name);
  ASSERT_GE(file, 0);
  // The real stderr is saved so it can be put back after the GLib calls.
  const int saved = dup(STDERR_FILENO);
  dup2(file, STDERR_FILENO);
  std::vector<std::string> traced;
  std::vector<std::string> captured;
  {
    TraceCapture trace;
    GLibWarningCapture capture;
    g_log("qm-test", G_LOG_LEVEL_WARNING, "%s", "plain warning");
    // A log call from a second thread must reach the same trace and capture.
    std::thread other([] { g_log_structured("qm-test", G_LOG_LEVEL_CRITICAL, "MESSAGE", "%s", "from a thread"); });
    other.join();
    g_log("qm-test", G_LOG_LEVEL_MESSAGE, "%s", "a message");
    traced = trace.Lines();
    captured = capture.Warnings();
  }
  // Anything still buffered in stderr is flushed into the temporary file before the real stderr is
  // restored, so the check below sees it.
  fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::ifstream in(name);
  const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  close(file);
  unlink(name);

  EXPECT_EQ(printed, "");
  EXPECT_EQ(traced, (std::vector<std::string>{"qm-test: plain warning", "qm-test: from a thread",
                                              "qm-test: a message"}));
  // Only warnings and worse tell a caller that its GLib call went wrong.
  EXPECT_EQ(captured, (std::vector<std::string>{"qm-test: plain warning", "qm-test: from a thread"}));
}

// GSettings written through the keyfile backend into a temporary config folder.
class GSettingsKeyfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Read by GLib on first use; every test runs in its own process.
    setenv("GSETTINGS_BACKEND", "keyfile", 1);
    // The keyfile backend stores the settings under XDG_CONFIG_HOME, so each test writes only into
    // its own temporary folder.
    setenv("XDG_CONFIG_HOME", folder_.path().c_str(), 1);
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema =
        source ? g_settings_schema_source_lookup(source, "org.gnome.desktop.peripherals.mouse", TRUE) : nullptr;
    // The mouse schema is needed for every test in this fixture; without it the test is skipped
    // rather than failed.
    if (schema == nullptr) GTEST_SKIP() << "gsettings-desktop-schemas is not installed";
    g_settings_schema_unref(schema);
  }

  std::string Keyfile() const {
    std::ifstream in(folder_ / "glib-2.0" / "settings" / "keyfile");
    // The keyfile backend writes glib-2.0/settings/keyfile under XDG_CONFIG_HOME.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  TempFolder folder_;
  GSettingsWriter gsettings_;
};

TEST_F(GSettingsKeyfileTest, SpeedAndDoubleClickAreStored) {
  LinuxPointerSettings system(gsettings_, ":4093");
  // The speed maps to (speed - 10) / 10: 1 gives -0.9, 10 gives 0.0, 14 gives 0.4 and 20 gives
  // 1.0.
  struct Case { int speed; double gnome; } cases[] = {{1, -0.9}, {10, 0.0}, {14, 0.4}, {20, 1.0}};
  for (const Case& c : cases) {
    ASSERT_TRUE(system.SetMouseSpeed(c.speed)) << c.speed;
    GSettings* settings = g_settings_new("org.gnome.desktop.peripherals.mouse");
    EXPECT_DOUBLE_EQ(g_settings_get_double(settings, "speed"), c.gnome) << c.speed;
    g_object_unref(settings);
  }
  ASSERT_TRUE(system.SetDoubleClickTime(550));
  GSettings* settings = g_settings_new("org.gnome.desktop.peripherals.mouse");
  EXPECT_EQ(g_settings_get_int(settings, "double-click"), 550);
  g_object_unref(settings);
  // The values are on disk, not only in this process.
  const std::string keyfile = Keyfile();
  EXPECT_NE(keyfile.find("double-click=550"), std::string::npos) << keyfile;
  // The last speed written was 20, so the file holds speed=1.0.
  EXPECT_NE(keyfile.find("speed=1.0"), std::string::npos) << keyfile;
}

TEST_F(GSettingsKeyfileTest, InAWaylandSessionAccelerationIsTheDesktopsProfile) {
  setenv("WAYLAND_DISPLAY", "wayland-qm-test", 1);
  setenv("DISPLAY", ":4093", 1);  // an X server there would not move the pointer
  LinuxPointerSettings system(gsettings_);
  const struct {
    int threshold1, level;
    const char* profile;
  } cases[] = {{6, 1, "adaptive"}, {6, 2, "adaptive"}, {0, 1, "flat"}, {6, 0, "flat"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(system.SetMouse(c.threshold1, 10, c.level)) << c.threshold1 << " " << c.level;
    GSettings* settings = g_settings_new("org.gnome.desktop.peripherals.mouse");
    gchar* profile = g_settings_get_string(settings, "accel-profile");
    EXPECT_STREQ(profile, c.profile) << c.threshold1 << " " << c.level;
    g_free(profile);
    g_object_unref(settings);
  }
  // The last case set flat, so the file on disk must hold flat.
  EXPECT_NE(Keyfile().find("accel-profile='flat'"), std::string::npos) << Keyfile();
  // WAYLAND_DISPLAY is removed again so later code in this process sees no Wayland session.
  unsetenv("WAYLAND_DISPLAY");
}

TEST_F(GSettingsKeyfileTest, MissingSchemaOrOutOfRangeValueIsAFailure) {
  LinuxPointerSettings missing(gsettings_, ":4093", "org.example.no-such-schema");
  EXPECT_FALSE(missing.SetMouseSpeed(10));
  EXPECT_FALSE(missing.SetDoubleClickTime(550));
  LinuxPointerSettings system(gsettings_, ":4093");
  // A negative time is refused, and nothing with double-click is written to the keyfile.
  EXPECT_FALSE(system.SetDoubleClickTime(-200));  // no such time
  EXPECT_TRUE(Keyfile().find("double-click") == std::string::npos);
}

}  // namespace
}  // namespace qm
