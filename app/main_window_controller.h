#pragma once
// The main window's controller: the start-up order (session, profile, applied copy, language,
// labels, window contents, tray, pointer settings), what the command buttons do (Apply, Cancel,
// Reset, Close, Minimise, Help, Profile list, macro manager), the tray, and the device session's
// requests (balloons, hiding, reloading). Everything runs on the UI thread except the upload,
// which runs on a worker while the window keeps painting and takes no input.
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/controller_services.h"
#include "app/counting_sleeper.h"
#include "app/window_plugins.h"
#include "session/device_session.h"
#include "device/hid_link.h"
#include "session/profile_actions.h"
#include "store/profile_store.h"


namespace qm {

class CMouseConfigurationDlg;
class GatedUiPoster;
class MainProfileWindow;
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
  // Shows the window after start-up when a mouse is connected; without one it stays hidden.
  // The tray icon and the pointer settings follow the window's first paint (at once when the
  // window stays hidden).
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

  // The profile list page's message (import, export, the list closing), handled in a later turn
  // of the event loop as the page posts it.
  void PostProfileListMessage(int action, int slot);
  void OnProfileListMessage(int action, int slot);
  // Destroys the profile list page when it is open and shows the left-column entries again.
  void CloseProfilePage();

  // Tray double-click and a second start: shows the window, refreshed and with both panels
  // closed, only while a mouse is connected.
  void RestoreFromTray();

  // --- SessionOwner
  void ShowBalloon(std::string_view title, std::string_view text, int timeout_ms) override;
  void HideMainWindow() override;
  void ReloadCurrentProfile() override;

  // The record and labels as last applied or loaded.
  void TakeAppliedSnapshot();
  const std::array<std::string, kButtonCount>& AppliedLabels() const { return m_appliedLabels; }

  CMouseConfigurationDlg& Window() const { return *m_window; }
  TrayIcon& Tray() const { return *m_tray; }
  HidLink& Link() { return m_link; }
  ProfileStore& Store() { return m_store; }
  ProfileActions& Actions() { return *m_actions; }
  DeviceSession& Session() { return *m_session; }
  GatedUiPoster& Poster() const { return *m_poster; }
  bool Uploading() const;
  QWidget* ProfilePage() const { return m_profilePage; }
  // The notice of the last failed upload while it is open.
  QMessageBox* UploadFailureNotice() const { return m_failureNotice; }

 signals:
  // The tray menu's "Exit": the program ends.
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
  void FinishApply(bool ok);
  void FinishReset(bool uploaded, bool ok);
  void ShowUploadFailure();
  void RefreshPages();

  ControllerServices m_services;
  WindowPlugins m_plugins;
  CountingSleeper m_pacing;
  HidLink m_link;
  ProfileStore m_store;
  std::array<std::string, kButtonCount> m_appliedLabels;
  GatedUiPoster* m_poster;
  UploadRunner* m_runner;
  std::unique_ptr<CMouseConfigurationDlg> m_window;
  std::unique_ptr<TrayIcon> m_tray;
  std::unique_ptr<DeviceSession> m_session;
  std::unique_ptr<MainProfileWindow> m_profileWindow;
  std::unique_ptr<ProfileActions> m_actions;
  std::function<void(bool)> m_jobDone;
  ProfileSettings m_appliedBeforeJob{};
  QTimer m_progressTimer;
  QPointer<QWidget> m_profilePage;
  QPointer<QMessageBox> m_failureNotice;
  bool m_macroManagerOpen = false;
  bool m_startUpComplete = false;
  struct PendingBalloon {
    std::string title;
    std::string text;
    int timeout_ms;
  };
  std::vector<PendingBalloon> m_pendingBalloons;  // asked for before the tray icon existed
};

}  // namespace qm
