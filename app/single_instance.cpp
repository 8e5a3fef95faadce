#include "app/single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "base/trace.h"

namespace qm {
namespace {

constexpr char kShowRequest[] = "show\n";
constexpr size_t kShowRequestLength = sizeof(kShowRequest) - 1;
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

SingleInstance::SingleInstance(QString key, QString folder, QObject* parent)
    : QObject(parent), m_key(std::move(key)), m_folder(std::move(folder)) {}

SingleInstance::~SingleInstance() {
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
  while (true) {
    const int client = ::accept4(m_serverFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (client < 0) return;  // EAGAIN: nothing more waiting
    auto* notifier = new QSocketNotifier(client, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this,
            [this, client, notifier] { OnClientData(client, notifier); });
  }
}

void SingleInstance::OnClientData(int fd, QSocketNotifier* notifier) {
  // The whole request is a few bytes written at once; anything else is not ours.
  char buffer[16];
  const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
  if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
  notifier->setEnabled(false);
  notifier->deleteLater();
  ::close(fd);
  if (got == ssize_t(kShowRequestLength) && std::memcmp(buffer, kShowRequest, kShowRequestLength) == 0) {
    emit showRequested();
  }
}

bool SingleInstance::AskToShow(const QString& socket_path, int timeout_ms) {
  sockaddr_un address;
  if (!SocketAddress(socket_path, &address)) return false;
  QDeadlineTimer deadline(timeout_ms);
  while (true) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      const bool sent = ::send(fd, kShowRequest, kShowRequestLength, MSG_NOSIGNAL) ==
                        ssize_t(kShowRequestLength);
      ::close(fd);
      return sent;
    }
    ::close(fd);
    if (deadline.hasExpired()) return false;
    QThread::msleep(kRetryPauseMs);
  }
}

}  // namespace qm
