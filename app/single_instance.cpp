#include "app/single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "base/trace.h"

namespace qm {
namespace {

constexpr char kShowRequest[] = "show\n";
constexpr int kShowRequestLength = int(sizeof(kShowRequest) - 1);
// How long a later start keeps trying to reach a first instance that holds the lock but may not
// be listening yet (it is still starting).
constexpr int kAskTimeoutMs = 3000;
constexpr int kRetryPauseMs = 50;
constexpr int kBacklog = 8;

// The socket address of `path`; false when the path does not fit.
bool SocketAddress(const QString& path, sockaddr_un* address) {
  const QByteArray native = QFile::encodeName(path);
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  if (size_t(native.size()) >= sizeof address->sun_path) return false;
  std::memcpy(address->sun_path, native.constData(), size_t(native.size()));
  return true;
}

}  // namespace

struct SingleInstance::Client {
  QSocketNotifier* notifier = nullptr;
  QTimer* timeout = nullptr;
  QByteArray received;  // never more than the request
};

SingleInstance::SingleInstance(QString key, QString folder, QObject* parent,
                               SingleInstanceLimits limits)
    : QObject(parent), m_key(std::move(key)), m_folder(std::move(folder)), m_limits(limits) {}

SingleInstance::~SingleInstance() {
  for (int fd : m_clients.keys()) CloseClient(fd);
  delete m_serverNotifier;
  if (m_serverFd >= 0) {
    ::close(m_serverFd);
    ::unlink(QFile::encodeName(SocketPath()).constData());
  }
  // Closing releases the lock. The file stays: removing it could let two later starts lock two
  // different files.
  if (m_lockFd >= 0) ::close(m_lockFd);
}

QString SingleInstance::DefaultFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  return folder;
}

QString SingleInstance::SocketPath() const { return QDir(m_folder).filePath(m_key); }
QString SingleInstance::LockPath() const { return QDir(m_folder).filePath(m_key + ".lock"); }

bool SingleInstance::Claim() {
  if (m_first) return true;
  QDir().mkpath(m_folder);
  const QByteArray lock_path = QFile::encodeName(LockPath());
  m_lockFd = ::open(lock_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (m_lockFd < 0) {
    Trace("The instance lock file cannot be opened.");
  } else if (::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
    ::close(m_lockFd);
    m_lockFd = -1;
    if (!AskToShow(SocketPath(), kAskTimeoutMs)) Trace("The running instance did not answer.");
    return false;
  } else {
    // Who holds it, for whoever looks.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(m_lockFd, 0) != 0 || ::write(m_lockFd, pid.data(), pid.size()) < 0) {
      Trace("The instance lock file cannot be written.");
    }
  }
  m_first = true;
  if (!Listen()) Trace("The instance socket could not be opened.");
  return true;
}

bool SingleInstance::Listen() {
  sockaddr_un address;
  if (!SocketAddress(SocketPath(), &address)) return false;
  m_serverFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (m_serverFd < 0) return false;
  // The lock is ours, so a socket file still there was left by a process that died.
  ::unlink(address.sun_path);
  // Only this user may connect.
  const mode_t old_mask = ::umask(0077);
  const bool bound = ::bind(m_serverFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::umask(old_mask);
  if (!bound || ::listen(m_serverFd, kBacklog) != 0) {
    ::close(m_serverFd);
    m_serverFd = -1;
    return false;
  }
  m_serverNotifier = new QSocketNotifier(m_serverFd, QSocketNotifier::Read, this);
  connect(m_serverNotifier, &QSocketNotifier::activated, this, &SingleInstance::OnConnection);
  return true;
}

void SingleInstance::OnConnection() {
  while (int(m_clients.size()) < m_limits.max_clients) {
    const int client = ::accept4(m_serverFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (client < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK) return;  // nothing more waiting
      if (errno == EINTR || errno == ECONNABORTED) continue;
      // Out of descriptors or memory: the connection stays queued and the listener stays
      // readable, so retrying at once would spin. Pause, and try again later.
      ++m_failedAccepts;
      PauseListening();
      return;
    }
    if (!DescriptorLeavesReserve(client)) {
      ::close(client);
      ++m_failedAccepts;
      PauseListening();
      return;
    }
    m_pauseMs = 0;
    auto* state = new Client;
    state->notifier = new QSocketNotifier(client, QSocketNotifier::Read, this);
    connect(state->notifier, &QSocketNotifier::activated, this,
            [this, client] { OnClientData(client); });
    state->timeout = new QTimer(this);
    state->timeout->setSingleShot(true);
    connect(state->timeout, &QTimer::timeout, this, [this, client] { CloseClient(client); });
    state->timeout->start(m_limits.client_timeout_ms);
    m_clients.insert(client, state);
  }
  // As many clients as are held at once: later ones wait in the listen queue until one of these
  // is done (at the latest when it times out).
  UpdateListening();
}

bool SingleInstance::ListeningPaused() const {
  return m_resumeTimer != nullptr && m_resumeTimer->isActive();
}

bool SingleInstance::DescriptorLeavesReserve(int fd) const {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return true;
  // Descriptors are handed out lowest first: a high one means few are left above it.
  return rlim_t(fd) + rlim_t(m_limits.reserved_descriptors) < limit.rlim_cur;
}

long RaiseOpenFileLimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return -1;
  if (limit.rlim_cur < limit.rlim_max) {
    rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max;
    if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  }
  return limit.rlim_cur == RLIM_INFINITY ? -1 : long(limit.rlim_cur);
}

void SingleInstance::UpdateListening() {
  if (m_serverNotifier == nullptr) return;
  m_serverNotifier->setEnabled(!ListeningPaused() && int(m_clients.size()) < m_limits.max_clients);
}

void SingleInstance::PauseListening() {
  if (m_pauseMs == 0) {
    Trace("The instance socket cannot accept a connection now; it pauses.");
    m_pauseMs = m_limits.first_pause_ms;
  }
  if (m_resumeTimer == nullptr) {
    m_resumeTimer = new QTimer(this);
    m_resumeTimer->setSingleShot(true);
    connect(m_resumeTimer, &QTimer::timeout, this, [this] {
      UpdateListening();
      OnConnection();
    });
  }
  m_resumeTimer->start(m_pauseMs);
  m_pauseMs = std::min(m_pauseMs * 2, m_limits.max_pause_ms);
  UpdateListening();
}

void SingleInstance::OnClientData(int fd) {
  Client* client = m_clients.value(fd);
  if (client == nullptr) return;
  // Only the request's few bytes are ever read; whatever else a client sends stays unread.
  char buffer[kShowRequestLength];
  const int wanted = kShowRequestLength - int(client->received.size());
  const ssize_t got = ::recv(fd, buffer, size_t(wanted), 0);
  if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
  if (got > 0) client->received.append(buffer, int(got));
  const bool request_so_far =
      got > 0 && std::memcmp(client->received.constData(), kShowRequest,
                             size_t(client->received.size())) == 0;
  if (request_so_far && client->received.size() < kShowRequestLength) return;  // more to come
  // The whole request, anything else, the end of the stream or an error: done with it.
  CloseClient(fd);
  if (request_so_far) emit showRequested();
}

void SingleInstance::CloseClient(int fd) {
  Client* client = m_clients.take(fd);
  if (client == nullptr) return;
  client->notifier->setEnabled(false);
  client->notifier->deleteLater();
  client->timeout->stop();
  client->timeout->deleteLater();
  delete client;
  ::close(fd);
  UpdateListening();
}

bool SingleInstance::AskToShow(const QString& socket_path, int timeout_ms) {
  sockaddr_un address;
  if (!SocketAddress(socket_path, &address)) return false;
  QDeadlineTimer deadline(timeout_ms);
  // Waits until fd is ready for `events` or the deadline passes.
  auto wait_for = [&](int fd, short events) {
    pollfd watched{fd, events, 0};
    while (true) {
      const int ready = ::poll(&watched, 1, int(std::max<qint64>(0, deadline.remainingTime())));
      if (ready > 0) return true;
      if (ready == 0 || errno != EINTR) return false;
    }
  };
  while (true) {
    // Non-blocking: a full listen queue makes a blocking connect wait without end.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (!connected && errno == EINPROGRESS && wait_for(fd, POLLOUT)) {
      int error = 0;
      socklen_t length = sizeof error;
      connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    if (connected) {
      // The request is a few bytes and fits any socket buffer, but a listener that has not read
      // earlier requests could still hold it up; it waits no longer than the deadline.
      const bool sent = wait_for(fd, POLLOUT) &&
                        ::send(fd, kShowRequest, size_t(kShowRequestLength),
                               MSG_NOSIGNAL | MSG_DONTWAIT) == kShowRequestLength;
      ::close(fd);
      return sent;
    }
    ::close(fd);
    // Nobody listening yet (the first instance is still starting) or its queue is full.
    if (deadline.hasExpired()) return false;
    QThread::msleep(ulong(std::min<qint64>(kRetryPauseMs, deadline.remainingTime())));
  }
}

}  // namespace qm
