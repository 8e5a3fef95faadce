#pragma once
// The main window's controller: puts the program together (device session, editing session, main
// window, plugged-in windows, tray), runs the start-up order, turns the command buttons (Apply,
// Cancel, Reset, Close, Minimise, Help, Profile list, macro manager) into the editing session's
// operations and the window's own steps, and serves the device session's requests (balloons,
// hiding, reloading). Everything runs on the UI thread except an upload, which runs on a worker
// while the window keeps painting and takes no input.
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <thread>
#include <string>
#include <string_view>
#include <vector>

#include "app/controller_services.h"
#include "app/counting_sleeper.h"
#include "app/window_plugins.h"
#include "session/device_session.h"
#include "device/hid_link.h"
#include "session/editing_session.h"
#include "store/profile_store.h"


namespace qm {

class MainWindow;
class GatedUiPoster;
class MainProfileWindow;
class NoMouseNotice;
class PointerSettings;
class TrayIcon;
class UploadRunner;

class MainWindowController final : public QObject, public SessionOwner {
  Q_OBJECT

 public:
  static constexpr int kHelpMenuWidth = 120;
  static constexpr int kWebSiteCommand = 1001;
  static constexpr int kVersionCommand = 1003;

  explicit MainWindowController(ControllerServices services, WindowPlugins plugins = {},
                                QObject* parent = nullptr);
  ~MainWindowController() override;

  // The start-up. False when the device session could not start: the window then has no
  // contents (the tray icon is still added, so the program can be ended).
  bool Initialize();
  // Shows the window after start-up when a mouse is connected; without one it stays hidden and
  // the no-mouse notice says why. The window's icon, the tray icon and the pointer settings
  // follow the window's first paint (at once when the window stays hidden).
  void ShowAtStartup();
  bool StartUpComplete() const { return m_startUpComplete; }

  // --- command buttons
  void OnApply();
  void OnCancel();
  void OnReset();
  void OnClose();
  void OnMinimise();
  void OnHelp();
  void OnHelpCommand(int command);
  void OnProfileList();
  void OnMacroManager();
  // The tray's Exit: asks about unapplied edits first, then the program ends (exitRequested).
  void OnExit();

  // The profile list page's message (import, export, the list closing), handled in a later turn
  // of the event loop as the page posts it.
  void PostProfileListMessage(int action, int slot);
  void OnProfileListMessage(int action, int slot);
  // Destroys the profile list page when it is open and shows the left-column entries again.
  void CloseProfilePage();

  // Tray double-click and a second start: shows the window, refreshed and with both panels
  // closed, only while a mouse is connected; without one, the no-mouse notice instead.
  void RestoreFromTray();

  // --- SessionOwner
  void ShowBalloon(std::string_view title, std::string_view text, int timeout_ms) override;
  void HideMainWindow() override;
  void ReloadCurrentProfile() override;
  // The notice follows what discovery found; a mouse arriving while it is shown brings the
  // window up in its place.
  void ConnectionChecked(bool connected) override;


  MainWindow& Window() const { return *m_window; }
  TrayIcon& Tray() const { return *m_tray; }
  HidLink& Link() { return m_link; }
  EditingSession& Editing() { return *m_editing; }
  const ProfileStore& Store() const { return m_editing->Store(); }
  DeviceSession& Session() { return *m_session; }
  WindowContext& Context() { return *m_context; }
  GatedUiPoster& Poster() const { return *m_poster; }
  bool Uploading() const;
  QWidget* ProfilePage() const { return m_profilePage; }
  // The notice of the last failed upload (or of unreadable files) while it is open.
  QMessageBox* UploadFailureNotice() const { return m_failureNotice; }
  // The notice shown while no mouse is connected; nullptr until it was first needed.
  NoMouseNotice* NoMouseNoticeWindow() const { return m_noMouseNotice.get(); }

 signals:
  // The tray menu's "Exit", once unapplied edits were dealt with: the program ends.
  void exitRequested();
  // An upload (Apply, or a factory reset with the mouse present) has ended.
  void uploadFinished(bool ok);

 private:
  void ConnectWindow();
  void CompleteStartUp();
  void AddTray(const QFont& menu_font);
  // Runs `job` (which writes the mouse) on the worker with the window painting and taking no
  // input and device events held back; `done` follows on the UI thread.
  void StartDeviceJob(std::function<bool()> job, std::function<void(bool ok)> done);
  void OnDeviceJobFinished(bool ok);
  void ShowUploadFailure();
  void ShowNotice(const QString& text, const QString& details);
  // A short confirmation in the window's status line that goes by itself.
  void ShowConfirmation(const QString& text);
  bool TrayAvailable() const;
  // Close and Cancel: into the tray, or minimised where the desktop has no tray.
  void HideToTray();
  // The window is hidden: lets go of its decoded pictures and its back buffer until it shows.
  void ReleaseWhileHidden();
  void ShowLoadProblems();
  void RefreshViews(unsigned changes);
  void ShowNoMouseNotice();
  // The notice's texts and the tray tip, from the last discovery.
  void UpdateNoMouseStatus();

  ControllerServices m_services;
  WindowPlugins m_plugins;
  CountingSleeper m_pacing;
  HidLink m_link;
  std::unique_ptr<MainProfileWindow> m_profileWindow;
  std::unique_ptr<EditingSession> m_editing;
  GatedUiPoster* m_poster;
  UploadRunner* m_runner;
  std::unique_ptr<MainWindow> m_window;
  std::unique_ptr<TrayIcon> m_tray;
  std::unique_ptr<DeviceSession> m_session;
  std::unique_ptr<WindowContext> m_context;
  std::unique_ptr<NoMouseNotice> m_noMouseNotice;
  std::function<void(bool)> m_jobDone;
  QTimer m_progressTimer;
  QPointer<QWidget> m_profilePage;
  QPointer<QMessageBox> m_failureNotice;
  bool m_macroManagerOpen = false;
  bool m_startUpComplete = false;
  bool m_loadProblemsShown = false;
  bool m_toldKeepsRunning = false;
  QTimer m_confirmationTimer;
  struct PendingBalloon {
    std::string title;
    std::string text;
    int timeout_ms;
  };
  std::vector<PendingBalloon> m_pendingBalloons;  // asked for before the tray icon existed
};

}  // namespace qm
