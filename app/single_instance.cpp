#include "app/single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include "base/trace.h"

namespace qm {
namespace {

constexpr char kShowRequest[] = "show\n";
// How long a later start keeps trying to reach a first instance that holds the lock but may not
// be listening yet (it is still starting).
constexpr int kAskTimeoutMs = 3000;
constexpr int kRetryPauseMs = 50;

}  // namespace

SingleInstance::SingleInstance(QString key, QString folder, QObject* parent)
    : QObject(parent), m_key(std::move(key)), m_folder(std::move(folder)) {}

SingleInstance::~SingleInstance() {
  if (m_server) m_server->close();
}

QString SingleInstance::DefaultFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  return folder;
}

QString SingleInstance::SocketPath() const { return QDir(m_folder).filePath(m_key); }
QString SingleInstance::LockPath() const { return QDir(m_folder).filePath(m_key + ".lock"); }

bool SingleInstance::Claim() {
  if (m_server) return true;
  QDir().mkpath(m_folder);
  m_lock = std::make_unique<QLockFile>(LockPath());
  m_lock->setStaleLockTime(0);  // stale only when its process is gone, never by age
  if (!m_lock->tryLock(0)) {
    m_lock.reset();
    if (!AskToShow(SocketPath(), kAskTimeoutMs)) Trace("The running instance did not answer.");
    return false;
  }
  // The lock is ours, so a socket file still there was left by a process that died.
  QLocalServer::removeServer(SocketPath());
  m_server = new QLocalServer(this);
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!m_server->listen(SocketPath())) {
    Trace("The instance socket could not be opened.");
  }
  connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::OnNewConnection);
  return true;
}

void SingleInstance::OnNewConnection() {
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      while (socket->canReadLine()) {
        if (socket->readLine(64) == kShowRequest) emit showRequested();
      }
      // Anything else is not ours: drop the connection rather than buffer it.
      if (socket->bytesAvailable() > 64) socket->abort();
    });
  }
}

bool SingleInstance::AskToShow(const QString& socket_path, int timeout_ms) {
  QDeadlineTimer deadline(timeout_ms);
  while (true) {
    QLocalSocket socket;
    socket.connectToServer(socket_path);
    if (socket.waitForConnected(int(std::max<qint64>(1, deadline.remainingTime())))) {
      socket.write(kShowRequest);
      const bool sent = socket.waitForBytesWritten(int(std::max<qint64>(1, deadline.remainingTime())));
      socket.disconnectFromServer();
      if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(200);
      return sent;
    }
    if (deadline.hasExpired()) return false;
    QThread::msleep(kRetryPauseMs);
  }
}

}  // namespace qm
