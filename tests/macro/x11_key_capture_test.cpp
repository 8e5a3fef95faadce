// The X11 key capture against a private Xvfb server: keys injected through XTEST reach the
// capture with their virtual-key codes and flags, never the window that has the focus, and
// reach that window again once the capture is gone.
#include "platform/linux/x11_key_capture.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "macro/macro_recorder.h"
#include "tests/macro/fake_macro_manager.h"

// Last: Xlib defines macros (None, Bool, Status) that clash with names in the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace qm {
namespace {

using ::testing::ElementsAre;

constexpr auto kPatience = std::chrono::seconds(20);  // an upper bound, never a measurement

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string candidate = dirs.substr(start, end - start) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// An Xvfb of its own on the first free display number (the server picks it and reports it).
class Xvfb {
 public:
  Xvfb() {
    if (!OnPath("Xvfb")) return;
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 1);
      ::dup2(null, 2);
      std::string fd = std::to_string(fds[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
               "640x480x24", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
      pollfd p{fds[0], POLLIN, 0};
      if (::poll(&p, 1, 200) <= 0) continue;
      char c;
      if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    ::close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~Xvfb() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Another program's window that holds the keyboard focus and notes every key it gets.
class FocusedWindow {
 public:
  explicit FocusedWindow(const std::string& display_name) {
    display_ = XOpenDisplay(display_name.c_str());
    if (!display_) return;
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 100, 100, 0, 0, 0);
    XSelectInput(display_, window_, KeyPressMask | KeyReleaseMask | StructureNotifyMask);
    XMapWindow(display_, window_);
    for (XEvent event;;) {
      XNextEvent(display_, &event);
      if (event.type == MapNotify) break;
    }
    XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
    XSync(display_, False);
  }
  ~FocusedWindow() {
    if (display_) XCloseDisplay(display_);
  }
  bool ok() const { return display_ != nullptr; }

  // Key events that have arrived so far. XSync first: every event the server produced before
  // this call is then in the queue.
  int KeysReceived() {
    XSync(display_, False);
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == KeyPress || event.type == KeyRelease) ++keys_;
    }
    return keys_;
  }

 private:
  Display* display_ = nullptr;
  Window window_ = 0;
  int keys_ = 0;
};

// Presses and releases keys as the keyboard would (XTEST).
class Keyboard {
 public:
  explicit Keyboard(const std::string& display_name)
      : display_(XOpenDisplay(display_name.c_str())) {}
  ~Keyboard() {
    if (display_) XCloseDisplay(display_);
  }
  void Press(KeySym keysym) { Send(keysym, True); }
  void Release(KeySym keysym) { Send(keysym, False); }
  void Tap(KeySym keysym) {
    Press(keysym);
    Release(keysym);
  }

 private:
  void Send(KeySym keysym, Bool down) {
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, keysym), down, CurrentTime);
    XSync(display_, False);
  }
  Display* display_;
};

// Runs the capture's event processing until done() holds (or gives up after kPatience).
bool ProcessUntil(X11KeyCapture& capture, const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline || !capture.Installed()) return done();
    pollfd p{capture.ConnectionFd(), POLLIN, 0};
    ::poll(&p, 1, 100);
    capture.ProcessPendingEvents();
  }
  return true;
}

class X11KeyCaptureTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new Xvfb; }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    if (server_->display().empty()) GTEST_SKIP() << "no Xvfb to run an X server";
  }
  const std::string& display() const { return server_->display(); }

  static Xvfb* server_;
};

Xvfb* X11KeyCaptureTest::server_ = nullptr;

struct Key {
  uint32_t code;
  uint32_t flags;
  bool operator==(const Key&) const = default;
};

void PrintTo(const Key& key, std::ostream* out) {
  *out << std::hex << "{0x" << key.code << ", 0x" << key.flags << "}";
}

TEST_F(X11KeyCaptureTest, SwallowsKeysAndDeliversVirtualKeyCodes) {
  FocusedWindow window(display());
  ASSERT_TRUE(window.ok());
  Keyboard keyboard(display());
  keyboard.Tap(XK_x);  // the window has the focus: it gets the key
  ASSERT_EQ(window.KeysReceived(), 2);

  X11KeyCapture capture(display());
  int watched = -2;
  capture.SetConnectionWatcher([&](int fd) { watched = fd; });
  std::vector<Key> keys;
  ASSERT_EQ(capture.Install([&](const CapturedKey& key) {
              keys.push_back({key.virtual_key, key.flags});
              return true;
            }),
            0);
  EXPECT_EQ(watched, capture.ConnectionFd());
  EXPECT_GE(watched, 0);

  keyboard.Tap(XK_a);
  keyboard.Tap(XK_KP_Enter);
  keyboard.Tap(XK_Return);
  keyboard.Tap(XK_Control_L);
  keyboard.Tap(XK_Control_R);
  keyboard.Tap(XK_Shift_R);
  keyboard.Tap(XK_Super_L);
  keyboard.Tap(XK_KP_1);  // Num Lock is off: the keypad's End
  keyboard.Tap(XK_Num_Lock);
  keyboard.Tap(XK_KP_1);
  keyboard.Tap(XK_Num_Lock);
  keyboard.Tap(XK_F12);
  const std::vector<Key> expected = {
      {0x41, 0x00}, {0x41, 0x80}, {0x0D, 0x01}, {0x0D, 0x81}, {0x0D, 0x00}, {0x0D, 0x80},
      {0xA2, 0x00}, {0xA2, 0x80}, {0xA3, 0x01}, {0xA3, 0x81}, {0xA1, 0x00}, {0xA1, 0x80},
      {0x5B, 0x01}, {0x5B, 0x81}, {0x23, 0x00}, {0x23, 0x80}, {0x90, 0x01}, {0x90, 0x81},
      {0x61, 0x00}, {0x61, 0x80}, {0x90, 0x01}, {0x90, 0x81}, {0x7B, 0x00}, {0x7B, 0x80},
  };
  ASSERT_TRUE(ProcessUntil(capture, [&] { return keys.size() >= expected.size(); }));
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(window.KeysReceived(), 2) << "a captured key reached the focused window";

  capture.Uninstall();
  EXPECT_EQ(watched, -1);
  keyboard.Tap(XK_b);
  EXPECT_EQ(window.KeysReceived(), 4);
}

TEST_F(X11KeyCaptureTest, RecorderRecordsInjectedKeystrokes) {
  FocusedWindow window(display());
  ASSERT_TRUE(window.ok());
  X11KeyCapture capture(display());
  test::FakeManager manager;
  MacroRecorder recorder(capture);
  recorder.SetTarget(&manager);
  recorder.StartRecording();
  ASSERT_TRUE(recorder.Recording()) << (manager.messages.empty() ? "" : manager.messages[0]);

  Keyboard keyboard(display());
  keyboard.Press(XK_Shift_L);
  keyboard.Tap(XK_q);
  keyboard.Release(XK_Shift_L);
  keyboard.Tap(XK_KP_Enter);
  ASSERT_TRUE(ProcessUntil(capture, [&] {
    manager.Pump(recorder);
    return manager.events.size() >= 6;
  }));
  recorder.StopRecording();
  EXPECT_THAT(manager.events, ElementsAre("Shift   Dn", "Q   Dn", "Q   Up", "Shift   Up",
                                          "Num Enter   Dn", "Num Enter   Up"));
  ASSERT_EQ(manager.saved.size(), 1u);
  EXPECT_EQ(manager.saved[0].lines, manager.events);
  EXPECT_EQ(window.KeysReceived(), 0);
}

TEST_F(X11KeyCaptureTest, SecondGrabIsRefusedWithTheGrabStatus) {
  X11KeyCapture first(display());
  ASSERT_EQ(first.Install([](const CapturedKey&) { return true; }), 0);
  X11KeyCapture second(display());
  EXPECT_EQ(second.Install([](const CapturedKey&) { return true; }), AlreadyGrabbed);
  EXPECT_FALSE(second.Installed());
  EXPECT_EQ(second.ConnectionFd(), -1);
}

TEST(X11KeyCaptureNoServerTest, InstallFailsWithoutDisplay) {
  X11KeyCapture capture(":4093");
  EXPECT_EQ(capture.Install([](const CapturedKey&) { return true; }), kX11CaptureNoDisplay);
  EXPECT_FALSE(capture.Installed());

  // The recorder turns that into its message box and does not record.
  test::FakeManager manager;
  MacroRecorder recorder(capture);
  recorder.SetTarget(&manager);
  recorder.StartRecording();
  EXPECT_FALSE(recorder.Recording());
  EXPECT_THAT(manager.messages, ElementsAre("JournalRecordHook Install error code :1001\n"));
}

}  // namespace
}  // namespace qm
