#pragma once
// Keeps the program to one instance per user session. The first process holds a lock on a file
// and listens on a local socket, both named after the instance key; a later process finds the
// lock taken, asks the first through the socket to show its window, and ends. The lock is the
// kernel's (flock): it goes away with its process, so a crashed instance never blocks the next.
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace qm {

inline constexpr const char* kInstanceKey = "Quellmark_Mutex";

class SingleInstance final : public QObject {
  Q_OBJECT

 public:
  // The lock file "<key>.lock" and the socket "<key>" live in `folder` (the user's runtime
  // folder unless given).
  explicit SingleInstance(QString key = QString::fromLatin1(kInstanceKey),
                          QString folder = DefaultFolder(), QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when this process is the first: it then holds the lock and listens. Otherwise the
  // running instance has been asked to show its window (as far as it could be reached) and the
  // caller ends quietly. When the lock file cannot be opened at all the process runs as the first
  // (a trace line says so) rather than not at all.
  bool Claim();
  bool IsFirst() const { return m_first; }

  QString SocketPath() const;
  QString LockPath() const;

  // The user's runtime folder, or the temporary folder where there is none.
  static QString DefaultFolder();

  // Sends the show request to the instance listening at `socket_path`; false when none took it
  // within `timeout_ms`.
  static bool AskToShow(const QString& socket_path, int timeout_ms);

 signals:
  // A later start asked for the window (delivered on the UI thread).
  void showRequested();

 private:
  bool Listen();
  void OnConnection();
  void OnClientData(int fd, QSocketNotifier* notifier);

  QString m_key;
  QString m_folder;
  bool m_first = false;
  int m_lockFd = -1;
  int m_serverFd = -1;
  QSocketNotifier* m_serverNotifier = nullptr;
};

}  // namespace qm
