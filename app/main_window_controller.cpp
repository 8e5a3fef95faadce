#include "app/main_window_controller.h"

#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include <cstring>

#include "app/gated_ui_poster.h"
#include "app/main_profile_window.h"
#include "app/tray_icon.h"
#include "app/upload_runner.h"
#include "base/trace.h"
#include "config/device_image.h"
#include "config/pointer_settings.h"
#include "session/upload.h"
#include "mainwindow/mouse_configuration_dlg.h"
#include "skin/ex_menu.h"
#include "catalogue/function_names.h"
#include "catalogue/text_catalogue.h"

namespace qm {
namespace {

constexpr int kProgressIntervalMs = 40;
constexpr char kVersionText[] = "Version:1.0";

QString Text(int slot) { return QString::fromStdString(CatalogueText(slot)); }

// Stands in when no desktop pointer settings were given: every call reports failure (traced).
class NoPointerSettings final : public PointerSettings {
 public:
  bool SetMouse(int, int, int) override { return false; }
  bool SetMouseSpeed(int) override { return false; }
  bool SetWheelScrollLines(int) override { return false; }
  bool SetDoubleClickTime(int) override { return false; }
};

PointerSettings& NoDesktop() {
  static NoPointerSettings none;
  return none;
}

}  // namespace

MainWindowController::MainWindowController(ControllerServices services, WindowPlugins plugins,
                                           QObject* parent)
    : QObject(parent),
      m_services(services),
      m_plugins(std::move(plugins)),
      m_pacing(services.pacing ? *services.pacing : RealSleeper()),
      m_link(*services.platform, m_pacing),
      m_store(LiveSettings()),
      m_poster(new GatedUiPoster(this)),
      m_runner(new UploadRunner(this)) {
  m_window = std::make_unique<CMouseConfigurationDlg>(m_store.Record(), m_store.AssignmentLabels);
  m_session = std::make_unique<DeviceSession>(m_link, *this, *m_poster, services.notices);
  if (!m_services.pointer) m_services.pointer = &NoDesktop();
  m_profileWindow = std::make_unique<MainProfileWindow>(
      *m_window, [this] { RefreshPages(); }, [this] { CloseProfilePage(); });
  m_actions = std::make_unique<ProfileActions>(m_store, *m_profileWindow, m_link, TheDeviceImage(),
                                               *m_services.pointer);
  m_progressTimer.setInterval(kProgressIntervalMs);
  connect(&m_progressTimer, &QTimer::timeout, this, [this] {
    m_window->SetUploadProgress(int(m_pacing.Slept().count() * 1000 / kUploadPacingMs));
  });
  connect(m_runner, &UploadRunner::finished, this, &MainWindowController::OnDeviceJobFinished);
  if (!m_plugins.open_url) m_plugins.open_url = [](const QUrl& url) { QDesktopServices::openUrl(url); };
}

MainWindowController::~MainWindowController() {
  // The upload owns the link and the store until it ends.
  m_runner->Wait();
  m_session->Shutdown();
  if (m_tray) m_tray->Remove();
  m_window.reset();
}

bool MainWindowController::Initialize() {
  const bool started = m_session->StartSession();
  m_store.LoadCurrentProfile();
  CopyLiveToApplied();
  m_store.ReadLanguageCode();
  BuildCatalogue(m_store.LanguageCode);
  if (!started) return false;  // no contents; the tray icon still offers "Exit"
  m_store.ReadProfileIni(m_store.ProfileIniPath);
  TakeAppliedSnapshot();

  m_window->CreateContents(m_store.LanguageCode);
  if (m_plugins.create_pages_container) {
    m_window->SetPagesContainer(m_plugins.create_pages_container(*m_window));
  }
  ConnectWindow();

  if (m_link.Connected) {
    m_window->RefreshAssignmentLabels();
    m_window->SyncSensitivitySliders();
  }
  TakeDpiActionNamesFromCatalogue();
  m_window->ShowRowList(CMouseConfigurationDlg::kTopRows);
  return true;
}

void MainWindowController::ShowAtStartup() {
  // Without a mouse the window is never shown: it waits in the tray.
  if (!m_link.Connected || !m_window->HasContents()) {
    CompleteStartUp();
    return;
  }
  // The tray icon and the desktop's pointer settings follow once the window is on the screen:
  // both talk to other processes, and the user sees the window sooner.
  connect(m_window.get(), &CMouseConfigurationDlg::firstPainted, this,
          &MainWindowController::CompleteStartUp, Qt::QueuedConnection);
  if (QScreen* screen = m_window->screen()) {
    m_window->move(screen->availableGeometry().center() - m_window->rect().center());
  }
  m_window->show();
  m_window->activateWindow();
}

void MainWindowController::CompleteStartUp() {
  if (m_startUpComplete) return;
  m_startUpComplete = true;
  AddTray(m_window->HasContents() ? m_window->CaptionFont() : QFont());
  if (m_window->HasContents()) ApplyPointerSettings(m_store.Record(), *m_services.pointer);
}

void MainWindowController::AddTray(const QFont& menu_font) {
  m_tray = std::make_unique<TrayIcon>(menu_font);
  connect(m_tray.get(), &TrayIcon::restoreRequested, this, &MainWindowController::RestoreFromTray);
  connect(m_tray.get(), &TrayIcon::menuOpening, this, [this] {
    if (m_window->isVisible()) m_window->activateWindow();
  });
  connect(m_tray.get(), &TrayIcon::exitRequested, this, &MainWindowController::exitRequested);
  m_tray->Add();
  for (const PendingBalloon& b : std::exchange(m_pendingBalloons, {})) {
    m_tray->ShowBalloon(b.title, b.text, b.timeout_ms);
  }
}

void MainWindowController::ConnectWindow() {
  CMouseConfigurationDlg* w = m_window.get();
  connect(w, &CMouseConfigurationDlg::applyClicked, this, &MainWindowController::OnApply);
  connect(w, &CMouseConfigurationDlg::cancelClicked, this, &MainWindowController::OnCancel);
  connect(w, &CMouseConfigurationDlg::resetClicked, this, &MainWindowController::OnReset);
  connect(w, &CMouseConfigurationDlg::closeClicked, this, &MainWindowController::OnClose);
  connect(w, &CMouseConfigurationDlg::minimiseClicked, this, &MainWindowController::OnMinimise);
  connect(w, &CMouseConfigurationDlg::helpClicked, this, &MainWindowController::OnHelp);
  connect(w, &CMouseConfigurationDlg::profileListClicked, this,
          &MainWindowController::OnProfileList);
  connect(w, &CMouseConfigurationDlg::macroManagerClicked, this,
          &MainWindowController::OnMacroManager);
  connect(w, &CMouseConfigurationDlg::assignmentMenuRequested, this, [this](int row) {
    if (m_plugins.open_assignment_menu) m_plugins.open_assignment_menu(*m_window, row);
  });
}

void MainWindowController::TakeAppliedSnapshot() {
  CopyLiveToApplied();
  m_appliedLabels = m_store.AssignmentLabels;
}

bool MainWindowController::Uploading() const { return m_runner->Running(); }

void MainWindowController::RefreshPages() {
  if (m_plugins.refresh_pages) m_plugins.refresh_pages();
}

// --- command buttons -------------------------------------------------------------------------

void MainWindowController::OnApply() {
  if (Uploading()) return;
  m_window->ClearSelection();
  if (!m_link.Connected) return;  // without a mouse nothing is written, saved or applied
  StartDeviceJob([this] { return UploadDeviceImage(m_link, TheDeviceImage(), m_store); },
                 [this](bool ok) { FinishApply(ok); });
}

void MainWindowController::StartDeviceJob(std::function<bool()> job,
                                           std::function<void(bool)> done) {
  m_appliedBeforeJob = AppliedSettings();
  m_jobDone = std::move(done);
  m_window->SetUploadInProgress(true);
  if (m_tray) m_tray->SetBlocked(true);
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // Device events and plug notices wait until the job is over: their reads must not come between
  // its transfers.
  m_poster->Hold();
  m_pacing.ResetTally();
  m_progressTimer.start();
  m_runner->Start(std::move(job));
}

void MainWindowController::OnDeviceJobFinished(bool ok) {
  m_progressTimer.stop();
  m_window->SetUploadInProgress(false);
  if (m_tray) m_tray->SetBlocked(false);
  QGuiApplication::restoreOverrideCursor();
  if (auto done = std::exchange(m_jobDone, nullptr)) done(ok);
  m_poster->Release();
  if (!ok) ShowUploadFailure();
  emit uploadFinished(ok);
}

void MainWindowController::FinishApply(bool ok) {
  if (!ok) return;  // the record stays unapplied; the files are saved all the same
  TakeAppliedSnapshot();
  ApplyPointerSettings(m_store.Record(), *m_services.pointer);
}

void MainWindowController::ShowUploadFailure() {
  // The edits stay live and are saved in the profile files; the mouse did not take them all.
  if (m_failureNotice) m_failureNotice->close();
  auto* box = new QMessageBox(QMessageBox::Warning, Text(kSlotTitle), Text(kSlotUploadFailed),
                              QMessageBox::Ok, m_window.get());
  box->setAttribute(Qt::WA_DeleteOnClose);
  m_failureNotice = box;
  box->open();
}

void MainWindowController::OnCancel() {
  m_window->ClearSelection();
  // The record and its labels go back together, so a later Apply saves labels that match.
  CopyAppliedToLive();
  m_store.AssignmentLabels = m_appliedLabels;
  m_window->RefreshAssignmentLabels();
  m_window->SyncSensitivitySliders();
  RefreshPages();
  m_window->hide();
}

void MainWindowController::OnReset() {
  if (Uploading()) return;
  if (!m_profileWindow->ConfirmReset(CatalogueText(kSlotResetQuestion),
                                     CatalogueText(kSlotAttention))) {
    return;
  }
  m_window->ClearSelection();
  if (!m_link.Connected) {
    // Nothing to write: the defaults become live and the labels go back to str.ini.
    m_actions->ResetSequence();
    FinishReset(false, true);
    return;
  }
  StartDeviceJob([this] { return m_actions->ResetSequence(); },
                 [this](bool ok) { FinishReset(true, ok); });
}

void MainWindowController::FinishReset(bool uploaded, bool ok) {
  // The window's half of the factory reset, after its device half ran on the worker.
  if (uploaded && !ok) AppliedSettings() = m_appliedBeforeJob;
  m_window->SetAssignPanelCollapsed(1);
  m_window->SetAxisPanelCollapsed(1);
  m_window->SyncSensitivitySliders();
  RefreshPages();
  m_window->SwitchView(CMouseConfigurationDlg::kTopView);
  CloseProfilePage();
  m_window->SyncSensitivitySliders();
  m_window->RefreshAssignmentLabels();
  for (int row = 0; row < kButtonCount; ++row) m_window->StoreRowLabel(row);
  // Without the mouse ProfileIniPath still names str.ini: the default labels go back there.
  m_store.WriteAssignmentLabels(m_store.ProfileIniPath);
  if (uploaded && ok) m_appliedLabels = m_store.AssignmentLabels;
}

void MainWindowController::OnClose() {
  m_window->ClearSelection();
  m_window->hide();
}

void MainWindowController::OnMinimise() {
  m_window->ClearSelection();
  QMetaObject::invokeMethod(m_window.get(), &QWidget::showMinimized, Qt::QueuedConnection);
}

void MainWindowController::OnHelp() {
  m_window->ClearSelection();
  m_window->raise();
  m_window->activateWindow();
  CExMenu menu(m_window->CaptionFont(), m_window.get());
  menu.SetItemWidth(kHelpMenuWidth);
  menu.AppendItem(kWebSiteCommand, Text(kSlotWebAddress));
  menu.AppendItem(kVersionCommand, QString::fromLatin1(kVersionText));
  OnHelpCommand(menu.TrackPopupMenu(QCursor::pos()));
}

void MainWindowController::OnHelpCommand(int command) {
  if (command == kWebSiteCommand) {
    m_plugins.open_url(QUrl::fromUserInput(Text(kSlotWebAddress)));
  }
  // The version item only shows the version.
}

void MainWindowController::OnProfileList() {
  m_window->ClearSelection();
  if (m_profilePage || !m_plugins.create_profile_page) return;
  QWidget* page = m_plugins.create_profile_page(*m_window);
  if (!page) return;
  m_profilePage = page;
  page->show();
  page->raise();
  m_window->SetLeftColumnEntriesHidden(true);
  m_actions->ProfilePageItem = m_store.CurrentProfileIndex;
}

void MainWindowController::CloseProfilePage() {
  if (!m_profilePage) return;
  m_profilePage->hide();
  m_profilePage->deleteLater();
  m_profilePage = nullptr;
  m_window->SetLeftColumnEntriesHidden(false);
}

void MainWindowController::PostProfileListMessage(int action, int slot) {
  QMetaObject::invokeMethod(
      this, [this, action, slot] { OnProfileListMessage(action, slot); }, Qt::QueuedConnection);
}

void MainWindowController::OnProfileListMessage(int action, int slot) {
  const bool switches = action == kProfileListClosed && m_actions->ImportPending == 0 &&
                        slot != m_actions->ProfilePageItem;
  m_actions->OnProfileListMessage(action, slot);
  // Another stored profile was loaded: Cancel goes back to it, labels included.
  if (switches) TakeAppliedSnapshot();
}

void MainWindowController::OnMacroManager() {
  // The window cleared the selection already. The manager is modal; a second one never opens.
  if (m_macroManagerOpen || !m_plugins.run_macro_manager) return;
  m_macroManagerOpen = true;
  MacroSlotBytes compiled{};
  if (m_plugins.run_macro_manager(*m_window, compiled)) {
    std::memcpy(m_store.Record().MacroSlots, compiled.data(), sizeof(m_store.Record().MacroSlots));
  }
  m_macroManagerOpen = false;
}

// --- tray ------------------------------------------------------------------------------------

void MainWindowController::RestoreFromTray() {
  if (!m_link.Connected || !m_window->HasContents() || Uploading()) return;
  if (QScreen* screen = m_window->screen()) {
    m_window->move(screen->availableGeometry().center() - m_window->rect().center());
  }
  m_window->SyncSensitivitySliders();
  m_window->RefreshAssignmentLabels();
  m_window->SetAssignPanelCollapsed(1);
  m_window->SetAxisPanelCollapsed(1);
  RefreshPages();
  m_window->showNormal();
  m_window->raise();
  m_window->activateWindow();
}

// --- the device session's requests -------------------------------------------------------------

void MainWindowController::ShowBalloon(std::string_view title, std::string_view text,
                                       int timeout_ms) {
  if (m_tray) {
    m_tray->ShowBalloon(title, text, timeout_ms);
  } else {
    m_pendingBalloons.push_back({std::string(title), std::string(text), timeout_ms});
  }
}

void MainWindowController::HideMainWindow() { m_window->hide(); }

void MainWindowController::ReloadCurrentProfile() {
  m_store.LoadCurrentProfile();
  m_store.ReadProfileIni(m_store.ProfileIniPath);
  TakeAppliedSnapshot();
  m_window->RefreshAssignmentLabels();
  m_window->SyncSensitivitySliders();
  RefreshPages();
}

}  // namespace qm
