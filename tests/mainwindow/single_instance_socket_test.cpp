// The single-instance socket against clients that are not a second start: garbage, oversized
// and split messages, idle clients, a descriptor limit, and a listener that never accepts.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "app/single_instance.h"

namespace qm {
namespace {

constexpr int kWaitMs = 20000;  // bound of a wait for what must happen; never reached when it does

sockaddr_un Address(const QString& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray native = path.toLocal8Bit();
  std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
  return address;
}

// A client socket connected to path (non-blocking), or -1.
int Connect(const QString& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  const sockaddr_un address = Address(path);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void Send(int fd, std::string_view bytes) {
  ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
}

// True once the server has closed its end of the connection.
bool ClosedByServer(int fd) {
  char byte = 0;
  const ssize_t got = ::recv(fd, &byte, 1, MSG_DONTWAIT);
  return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

class SingleInstanceSocketTest : public ::testing::Test {
 protected:
  void Start(SingleInstanceLimits limits) {
    server_ = std::make_unique<SingleInstance>(QStringLiteral("Quellmark_Mutex"), dir_.path(),
                                               nullptr, limits);
    ASSERT_TRUE(server_->Claim());
    shows_ = std::make_unique<QSignalSpy>(server_.get(), &SingleInstance::showRequested);
  }
  void TearDown() override {
    for (int fd : clients_) ::close(fd);
  }
  int Client() {
    const int fd = Connect(server_->SocketPath());
    EXPECT_GE(fd, 0);
    clients_.push_back(fd);
    return fd;
  }

  QTemporaryDir dir_;
  std::unique_ptr<SingleInstance> server_;
  std::unique_ptr<QSignalSpy> shows_;
  std::vector<int> clients_;
};

TEST_F(SingleInstanceSocketTest, OnlyTheRequestShowsTheWindowAndEveryOtherClientIsDropped) {
  Start({});
  const int garbage = Client();
  Send(garbage, "\x01\x02hello\n");
  const int near_miss = Client();
  Send(near_miss, "shoW\n");
  const int empty = Client();
  ::shutdown(empty, SHUT_WR);  // connects, sends nothing, ends
  // Far more than a request: whatever the socket takes at once.
  const int oversized = Client();
  const std::string flood(1 << 20, 'x');
  ASSERT_GT(::send(oversized, flood.data(), flood.size(), MSG_NOSIGNAL), 1000);
  for (int fd : {garbage, near_miss, empty, oversized}) {
    QTRY_VERIFY_WITH_TIMEOUT(ClosedByServer(fd), kWaitMs);
  }
  EXPECT_EQ(shows_->count(), 0);

  // The request itself, also when it arrives in pieces: the server holds the client open after
  // the first piece, and shows the window once, after the last.
  const int split = Client();
  Send(split, "sh");
  QTRY_COMPARE_WITH_TIMEOUT(server_->OpenClients(), 1, kWaitMs);
  EXPECT_FALSE(ClosedByServer(split));
  Send(split, "ow\n");
  QTRY_VERIFY_WITH_TIMEOUT(ClosedByServer(split), kWaitMs);
  EXPECT_EQ(shows_->count(), 1);
  EXPECT_TRUE(SingleInstance::AskToShow(server_->SocketPath(), 1000));
  QTRY_COMPARE_WITH_TIMEOUT(shows_->count(), 2, kWaitMs);
  QTRY_COMPARE_WITH_TIMEOUT(server_->OpenClients(), 0, kWaitMs);
}

TEST_F(SingleInstanceSocketTest, IdleClientsAreClosedAndARequestWaitsForTheirPlace) {
  SingleInstanceLimits limits;
  limits.client_timeout_ms = 100;
  limits.max_clients = 2;
  Start(limits);
  const int idle = Client();
  const int half = Client();
  Send(half, "sho");  // and then nothing
  QTRY_COMPARE_WITH_TIMEOUT(server_->OpenClients(), 2, kWaitMs);
  // Both places are taken: the request waits in the listen queue, and gets its turn when the
  // idle clients have timed out.
  ASSERT_TRUE(SingleInstance::AskToShow(server_->SocketPath(), 1000));
  ASSERT_TRUE(shows_->wait(kWaitMs));
  QTRY_VERIFY_WITH_TIMEOUT(ClosedByServer(idle), kWaitMs);
  QTRY_VERIFY_WITH_TIMEOUT(ClosedByServer(half), kWaitMs);
  EXPECT_EQ(shows_->count(), 1);
}

// Holds RLIMIT_NOFILE at the lowest free descriptor number while it lives, so that no further
// descriptor can be opened in this process.
class NoMoreDescriptors {
 public:
  NoMoreDescriptors() {
    ::getrlimit(RLIMIT_NOFILE, &old_);
    const int lowest_free = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ::close(lowest_free);
    rlimit lower = old_;
    lower.rlim_cur = rlim_t(lowest_free);
    ::setrlimit(RLIMIT_NOFILE, &lower);
  }
  ~NoMoreDescriptors() { ::setrlimit(RLIMIT_NOFILE, &old_); }
  NoMoreDescriptors(const NoMoreDescriptors&) = delete;
  NoMoreDescriptors& operator=(const NoMoreDescriptors&) = delete;

 private:
  rlimit old_{};
};

TEST_F(SingleInstanceSocketTest, AtTheDescriptorLimitTheListenerPausesAndThenCatchesUp) {
  Start({});
  const int request = Client();  // queued: connecting needs no accept
  Send(request, "show\n");
  {
    NoMoreDescriptors limit;
    // A failed accept pauses the listener rather than retrying at once (which would spin).
    QTRY_VERIFY_WITH_TIMEOUT(server_->FailedAccepts() >= 1, kWaitMs);
    EXPECT_TRUE(server_->ListeningPaused());
  }
  ASSERT_TRUE(shows_->wait(kWaitMs));
  EXPECT_EQ(shows_->count(), 1);
}

TEST(OpenFileLimitTest, TheSoftLimitIsRaisedToTheHardOne) {
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
  if (old.rlim_max == RLIM_INFINITY || old.rlim_max < 32) GTEST_SKIP() << "no finite hard limit to raise to";
  rlimit low = old;
  low.rlim_cur = 16;  // as some desktops start programs
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
  EXPECT_EQ(RaiseOpenFileLimit(), long(old.rlim_max));
  rlimit now{};
  ::getrlimit(RLIMIT_NOFILE, &now);
  EXPECT_EQ(now.rlim_cur, old.rlim_max);
  ::setrlimit(RLIMIT_NOFILE, &old);
}

TEST(SingleInstanceAskTest, AFullListenQueueDoesNotHoldTheSecondStartPastItsDeadline) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("never_accepts"));
  const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un address = Address(path);
  ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  std::vector<int> queued;
  for (int fd; queued.size() < 64 && (fd = Connect(path)) >= 0;) queued.push_back(fd);
  ASSERT_LT(queued.size(), 64u) << "the queue never filled";

  // A blocking connect would wait here until the test's own time-out.
  EXPECT_FALSE(SingleInstance::AskToShow(path, 200));

  for (int fd : queued) ::close(fd);
  ::close(listener);
}

}  // namespace
}  // namespace qm
