#pragma once
// The tray icon: the program icon with the title as its tip, balloons for the device session,
// restoring the main window by a click or double-click, and the right-click menu with "Open"
// and "Exit" (desktops whose tray shows only the menu reach the window through "Open").
#include <QFont>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QSystemTrayIcon>

#include <string_view>

namespace qm {

class TrayIcon final : public QObject {
  Q_OBJECT

 public:
  static constexpr int kOpenCommand = 1;
  static constexpr int kExitCommand = 2;
  // Balloons asking less than this would not be seen (a platform shows them for the time asked);
  // they get the platform's default duration instead.
  static constexpr int kShortestVisibleBalloonMs = 1000;
  static constexpr int kDefaultBalloonMs = 10000;

  // `menu_font` draws the tray menu (the main window's caption font).
  explicit TrayIcon(const QFont& menu_font, QObject* parent = nullptr);
  ~TrayIcon() override;

  // Shows the icon with the catalogue's title as its tip (not on a Wayland desktop without a tray).
  void Add();
  // A line under the title in the tip (why no mouse is connected); empty: the title alone.
  void SetStatus(const QString& status);
  void Remove();
  bool Added() const { return m_icon.isVisible(); }

  // A balloon with the information icon. Shown by the tray when there is one.
  void ShowBalloon(std::string_view title, std::string_view text, int timeout_ms);
  static int BalloonDuration(int requested_ms);

  struct Balloon {
    QString title;
    QString text;
    int duration_ms = 0;
  };
  const Balloon& LastBalloon() const { return m_lastBalloon; }
  int BalloonCount() const { return m_balloons; }

  // Handles an activation as the tray reports it.
  void OnActivated(QSystemTrayIcon::ActivationReason reason);

  // Opens the tray menu at `screen_pos` and acts on the choice.
  void OpenMenu(const QPoint& screen_pos);

  // While blocked (an upload runs) activations do nothing.
  void SetBlocked(bool blocked) { m_blocked = blocked; }

  QSystemTrayIcon& Icon() { return m_icon; }

 signals:
  void restoreRequested();
  // The menu is about to open: the owner brings its window forward.
  void menuOpening();
  void exitRequested();

 private:
  QSystemTrayIcon m_icon;
  QFont m_menuFont;
  QString m_status;
  Balloon m_lastBalloon;
  int m_balloons = 0;
  bool m_blocked = false;
};

}  // namespace qm
