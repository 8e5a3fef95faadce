#pragma once
// Keeps the program to one instance per user session. The first process holds a lock on a file
// and listens on a local socket, both named after the instance key; a later process finds the
// lock taken, asks the first through the socket to show its window, and ends. The lock is the
// kernel's (flock): it goes away with its process, so a crashed instance never blocks the next.
//
// The socket is the user's own (mode 0700), but whatever connects is handled with bounded
// effort: a client is read until it has sent the few bytes of the request and closed after it,
// after anything else, or when it has not sent it within a short time; at most a few clients
// are held at once (later ones wait in the listen queue); and when accepting fails (no
// descriptors left) the listener pauses, growing the pause up to a second, instead of retrying
// at once.
#include <QHash>
#include <QObject>
#include <QString>

class QSocketNotifier;
class QTimer;

namespace qm {

inline constexpr const char* kInstanceKey = "Quellmark_Mutex";

struct SingleInstanceLimits {
  int client_timeout_ms = 2000;  // a client that has not sent its request by then is closed
  int max_clients = 8;           // held at once; later connections wait in the listen queue
  int first_pause_ms = 50;       // after a failed accept; doubles up to max_pause_ms
  int max_pause_ms = 1000;
  // Descriptors kept free for the window (fonts, skin files, the display): a connection whose
  // descriptor would eat into them is closed at once and the listener pauses.
  int reserved_descriptors = 64;
};

// Raises this process's soft limit of open files to its hard limit (a desktop may start programs
// with a low soft limit; the window's fonts and pictures need descriptors). The limit reached.
long RaiseOpenFileLimit();

class SingleInstance final : public QObject {
  Q_OBJECT

 public:
  // The lock file "<key>.lock" and the socket "<key>" live in `folder` (the user's runtime
  // folder unless given).
  explicit SingleInstance(QString key = QString::fromLatin1(kInstanceKey),
                          QString folder = DefaultFolder(), QObject* parent = nullptr,
                          SingleInstanceLimits limits = {});
  ~SingleInstance() override;

  // True when this process is the first: it then holds the lock and listens. Otherwise the
  // running instance has been asked to show its window (as far as it could be reached within
  // three seconds) and the caller ends quietly. When the lock file cannot be opened at all the
  // process runs as the first (a trace line says so) rather than not at all.
  bool Claim();
  bool IsFirst() const { return m_first; }

  QString SocketPath() const;
  QString LockPath() const;

  // The user's runtime folder, or the temporary folder where there is none.
  static QString DefaultFolder();

  // Sends the show request to the instance listening at `socket_path`; false when none took it
  // within `timeout_ms`. Never blocks past the deadline, also when the listener's queue is full.
  static bool AskToShow(const QString& socket_path, int timeout_ms);

  // Clients being read, and accepts that failed so far (for diagnostics and tests).
  int OpenClients() const { return int(m_clients.size()); }
  int FailedAccepts() const { return m_failedAccepts; }
  // True while the listener waits before it tries to accept again (after a failed accept).
  bool ListeningPaused() const;

 signals:
  // A later start asked for the window (delivered on the UI thread).
  void showRequested();

 private:
  struct Client;

  bool Listen();
  void OnConnection();
  void UpdateListening();
  void PauseListening();
  bool DescriptorLeavesReserve(int fd) const;
  void OnClientData(int fd);
  void CloseClient(int fd);

  QString m_key;
  QString m_folder;
  SingleInstanceLimits m_limits;
  bool m_first = false;
  int m_lockFd = -1;
  int m_serverFd = -1;
  QSocketNotifier* m_serverNotifier = nullptr;
  QTimer* m_resumeTimer = nullptr;
  int m_pauseMs = 0;  // the pause after the next failed accept; 0 after a good one
  int m_failedAccepts = 0;
  QHash<int, Client*> m_clients;
};

}  // namespace qm
