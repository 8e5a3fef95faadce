#pragma once
// Keeps the program to one instance per user session. The first process holds a lock file and
// listens on a local socket, both named after the instance key; a later process finds the lock
// taken, asks the first through the socket to show its window, and ends.
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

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
  // caller ends quietly. A lock left by a process that died is taken over.
  bool Claim();
  bool IsFirst() const { return m_server != nullptr; }

  QString SocketPath() const;
  QString LockPath() const;

  // The user's runtime folder, or the temporary folder where there is none.
  static QString DefaultFolder();

  // Sends the show request to the instance listening at `socket_path`; false when none answered
  // within `timeout_ms`.
  static bool AskToShow(const QString& socket_path, int timeout_ms);

 signals:
  // A later start asked for the window (delivered on the UI thread).
  void showRequested();

 private:
  void OnNewConnection();

  QString m_key;
  QString m_folder;
  std::unique_ptr<QLockFile> m_lock;
  QLocalServer* m_server = nullptr;
};

}  // namespace qm
