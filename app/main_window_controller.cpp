#include "app/main_window_controller.h"

#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/gated_ui_poster.h"
#include "app/main_profile_window.h"
#include "app/no_mouse_notice.h"
#include "app/tray_icon.h"
#include "app/upload_runner.h"
#include "app/window_buffer.h"
#include "base/data_folder.h"
#include "base/trace.h"
#include "config/pointer_settings.h"
#include "session/upload.h"
#include "mainwindow/main_window.h"
#include "skin/ex_menu.h"
#include "skin/skin_image.h"
#include "skin/skin_message_box.h"
#include "catalogue/text_catalogue.h"

namespace qm {
namespace {

constexpr int kProgressIntervalMs = 40;
constexpr int kConfirmationMs = 4000;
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
      m_poster(new GatedUiPoster(this)),
      m_runner(new UploadRunner(this)) {
  if (!m_services.pointer) m_services.pointer = &NoDesktop();
  m_profileWindow = std::make_unique<MainProfileWindow>();
  m_editing = std::make_unique<EditingSession>(m_link, *m_services.pointer, *m_profileWindow);
  m_editing->SetJobRunner([this](EditingSession::UploadJob job, std::function<void(bool)> done) {
    StartDeviceJob(std::move(job), std::move(done));
  });
  m_window = std::make_unique<MainWindow>(*m_editing);
  m_profileWindow->SetParentWindow(m_window.get());
  m_session = std::make_unique<DeviceSession>(m_link, *this, *m_poster, services.notices,
                                              m_editing->Image(),
                                              [this](std::uint8_t slot) { m_editing->SetDeviceSlot(slot); },
                                              m_editing->Applied());
  m_context.reset(new WindowContext{*m_editing, *m_window, [this](int action, int slot) {
                                      PostProfileListMessage(action, slot);
                                    }});
  m_editing->AddObserver([this](unsigned changes) { RefreshViews(changes); });
  m_progressTimer.setInterval(kProgressIntervalMs);
  m_confirmationTimer.setSingleShot(true);
  m_confirmationTimer.setInterval(kConfirmationMs);
  connect(&m_confirmationTimer, &QTimer::timeout, this, [this] { m_window->SetStatusText({}); });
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
  m_editing->LoadAtStartUp();
  if (!started) return false;  // no contents; the tray icon still offers "Exit"

  m_window->CreateContents(m_editing->LanguageCode());
  if (m_plugins.create_pages_container) {
    m_window->SetPagesContainer(m_plugins.create_pages_container(*m_context));
  }
  ConnectWindow();

  if (m_link.Connected) RefreshViews(EditingSession::kEverythingReplaced);
  m_window->ShowRowList(MainWindow::kTopRows);
  return true;
}

void MainWindowController::ShowAtStartup() {
  // Without a mouse the window is not shown: it waits in the tray, and a notice says why.
  if (!m_link.Connected || !m_window->HasContents()) {
    CompleteStartUp();
    if (m_window->HasContents()) ShowNoMouseNotice();
    return;
  }
  // The tray icon and the desktop's pointer settings follow once the window is on the screen:
  // both talk to other processes, and the user sees the window sooner.
  connect(m_window.get(), &MainWindow::firstPainted, this,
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
  m_window->setWindowIcon(ProgramIcon());
  AddTray(m_window->HasContents() ? m_window->CaptionFont() : QFont());
  if (m_window->HasContents()) ApplyPointerSettings(m_editing->Record(), *m_services.pointer);
  if (m_window->isVisible()) ShowLoadProblems();
  UpdateNoMouseStatus();
#ifdef __GLIBC__
  // Start-up's one-off allocations (file buffers, decoder rows, font matching) are freed by now;
  // their pages go back to the system rather than waiting in the heap for a later peak.
  QTimer::singleShot(0, this, [] { malloc_trim(0); });
#endif
}

void MainWindowController::AddTray(const QFont& menu_font) {
  m_tray = std::make_unique<TrayIcon>(menu_font);
  connect(m_tray.get(), &TrayIcon::restoreRequested, this, &MainWindowController::RestoreFromTray);
  connect(m_tray.get(), &TrayIcon::menuOpening, this, [this] {
    if (m_window->isVisible()) m_window->activateWindow();
  });
  connect(m_tray.get(), &TrayIcon::exitRequested, this, &MainWindowController::OnExit);
  m_tray->Add();
  for (const PendingBalloon& b : std::exchange(m_pendingBalloons, {})) {
    m_tray->ShowBalloon(b.title, b.text, b.timeout_ms);
  }
}

void MainWindowController::ConnectWindow() {
  MainWindow* w = m_window.get();
  connect(w, &MainWindow::applyClicked, this, &MainWindowController::OnApply);
  connect(w, &MainWindow::cancelClicked, this, &MainWindowController::OnCancel);
  connect(w, &MainWindow::resetClicked, this, &MainWindowController::OnReset);
  connect(w, &MainWindow::closeClicked, this, &MainWindowController::OnClose);
  connect(w, &MainWindow::minimiseClicked, this, &MainWindowController::OnMinimise);
  connect(w, &MainWindow::helpClicked, this, &MainWindowController::OnHelp);
  connect(w, &MainWindow::profileListClicked, this,
          &MainWindowController::OnProfileList);
  connect(w, &MainWindow::macroManagerClicked, this,
          &MainWindowController::OnMacroManager);
  connect(w, &MainWindow::assignmentMenuRequested, this, [this](int row) {
    if (m_plugins.open_assignment_menu) m_plugins.open_assignment_menu(*m_context, row);
  });
}

bool MainWindowController::Uploading() const { return m_runner->Running(); }

void MainWindowController::RefreshViews(unsigned changes) {
  if (!m_window->HasContents()) return;
  if (changes & EditingSession::kRecordReplaced) m_window->SyncSensitivitySliders();
  if (changes & (EditingSession::kLabelsReplaced | EditingSession::kLabelsEdited)) {
    m_window->RefreshAssignmentLabels();
  }
  // The profile's name is read from the list file only when more than a field changed.
  const unsigned edits = EditingSession::kRecordEdited | EditingSession::kLabelsEdited;
  const QString name = (changes & ~edits) ? QString::fromStdString(m_editing->CurrentProfileName())
                                          : m_window->ProfileName();
  m_window->SetProfileState(name, m_editing->HasUnappliedEdits());
}

// --- command buttons -------------------------------------------------------------------------

void MainWindowController::OnApply() {
  if (Uploading()) return;
  m_window->ClearSelection();
  m_editing->Apply();
}

void MainWindowController::StartDeviceJob(std::function<bool()> job,
                                           std::function<void(bool)> done) {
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
  m_poster->Release();
  if (ok) {
    ShowConfirmation(Text(kSlotSavedToMouse));
  } else {
    ShowUploadFailure();
  }
  // Last: the session's completion may go on to what waited for the upload (a profile switch, a
  // reset, quitting), which may start another upload.
  if (auto done = std::exchange(m_jobDone, nullptr)) done(ok);
  emit uploadFinished(ok);
}

void MainWindowController::ShowUploadFailure() {
  // The edits stay live and unapplied. Either the mouse did not take them all (the files keep
  // them), or it did and the profile file could not be written (the next Apply tries again).
  const UploadOutcome& outcome = m_editing->LastUpload();
  if (outcome.sent && !outcome.saved) {
    ShowNotice(Text(kSlotSaveFailed), QString::fromStdString(Store().LastSaveError()));
  } else {
    ShowNotice(Text(kSlotUploadFailed), QString());
  }
}

void MainWindowController::ShowNotice(const QString& text, const QString& details) {
  if (m_failureNotice) m_failureNotice->close();
  auto* box = new QMessageBox(QMessageBox::Warning, Text(kSlotTitle), text, QMessageBox::Ok,
                              m_window.get());
  if (!details.isEmpty()) box->setInformativeText(details);
  ApplySkinLook(*box);
  box->setAttribute(Qt::WA_DeleteOnClose);
  m_failureNotice = box;
  box->open();
}

void MainWindowController::ShowConfirmation(const QString& text) {
  m_window->SetStatusText(text);
  m_confirmationTimer.start();
}

void MainWindowController::ShowLoadProblems() {
  // Once per run: a profile folder that could not be had (the installed defaults were loaded
  // instead), else the files of the first load that could not be used.
  if (m_loadProblemsShown) return;
  if (!DataFolderProblem().empty()) {
    m_loadProblemsShown = true;
    ShowNotice(Text(kSlotDataFolderUnusable), QString::fromStdString(DataFolderProblem()));
    return;
  }
  const ProfileStore& store = Store();
  if (store.LoadProblems().empty() && store.FieldsReset().empty()) return;
  m_loadProblemsShown = true;
  QStringList files;
  for (const auto& file : store.LoadProblems()) files << QString::fromStdString(file.string());
  files.removeDuplicates();
  QStringList paragraphs;
  if (!files.isEmpty()) paragraphs << files.join(QLatin1Char('\n'));
  // Readable settings files that held values the mouse cannot take: which values were reset.
  for (const ProfileStore::ResetFields& reset : store.FieldsReset()) {
    QStringList fields;
    for (const std::string& field : reset.fields) fields << QString::fromStdString(field);
    paragraphs << Text(kSlotFieldsReset).arg(QString::fromStdString(reset.file.filename().string())) +
                      QLatin1Char(' ') + fields.join(QStringLiteral(", "));
  }
  if (!store.DamagedCopies().empty()) paragraphs << Text(kSlotDamagedCopiesKept);
  const QString text = files.isEmpty() ? paragraphs.takeFirst() : Text(kSlotUnreadableFiles);
  ShowNotice(text, paragraphs.join(QStringLiteral("\n\n")));
}

void MainWindowController::OnCancel() {
  m_window->ClearSelection();
  m_editing->Cancel();
  HideToTray();
}

bool MainWindowController::TrayAvailable() const {
  return m_services.tray_available ? m_services.tray_available()
                                   : QSystemTrayIcon::isSystemTrayAvailable();
}

void MainWindowController::HideToTray() {
  if (!TrayAvailable()) {
    // Nobody could reach a hidden window: it goes to the task bar instead.
    m_window->showMinimized();
    return;
  }
  m_window->hide();
  ReleaseWhileHidden();
  if (!m_toldKeepsRunning && m_tray) {
    m_toldKeepsRunning = true;
    m_tray->ShowBalloon(CatalogueText(kSlotTitle), CatalogueText(kSlotKeepsRunning),
                        TrayIcon::kDefaultBalloonMs);
  }
}

void MainWindowController::OnReset() {
  if (Uploading()) return;
  m_editing->FactoryReset([this] {
    // The window's half of the factory reset: the defaults are in the record and labels already.
    m_window->ClearSelection();
    m_window->SetAssignPanelCollapsed(1);
    m_window->SetAxisPanelCollapsed(1);
    m_window->SwitchView(MainWindow::kTopView);
    CloseProfilePage();
  });
}

void MainWindowController::OnExit() {
  if (Uploading()) return;
  // Edits not yet applied are applied, discarded or kept (the program then stays) first.
  m_editing->ResolveUnappliedEdits([this] { emit exitRequested(); });
}

void MainWindowController::OnClose() {
  m_window->ClearSelection();
  HideToTray();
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
  QWidget* page = m_plugins.create_profile_page(*m_context);
  if (!page) return;
  m_profilePage = page;
  page->show();
  page->raise();
  m_window->SetLeftColumnEntriesHidden(true);
  m_editing->ProfileListOpened();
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
  m_editing->OnProfileListMessage(action, slot);
  if (action == kProfileListClosed) {
    CloseProfilePage();
    m_window->ShowListedRowLabels();
    // The list may have renamed the profile being edited.
    RefreshViews(EditingSession::kAppliedChanged);
  }
}

void MainWindowController::OnMacroManager() {
  // The window cleared the selection already. The manager is modal; a second one never opens.
  if (m_macroManagerOpen || !m_plugins.run_macro_manager) return;
  m_macroManagerOpen = true;
  // The manager commits its edits through the session on OK; Cancel leaves everything as it was.
  m_plugins.run_macro_manager(*m_context);
  m_macroManagerOpen = false;
}

// --- tray ------------------------------------------------------------------------------------

void MainWindowController::RestoreFromTray() {
  if (!m_window->HasContents() || Uploading()) return;
  if (!m_link.Connected) {
    ShowNoMouseNotice();
    return;
  }
  if (QScreen* screen = m_window->screen()) {
    m_window->move(screen->availableGeometry().center() - m_window->rect().center());
  }
  m_window->SetAssignPanelCollapsed(1);
  m_window->SetAxisPanelCollapsed(1);
  m_editing->RefreshViews();
  m_window->showNormal();
  m_window->raise();
  m_window->activateWindow();
  ShowLoadProblems();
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

void MainWindowController::HideMainWindow() {
  m_window->hide();
  ReleaseWhileHidden();
}

void MainWindowController::ReleaseWhileHidden() {
  // The decoded pictures (the controls let theirs go as they hide) and the window's back buffer;
  // the next paint after the window shows again decodes and paints what it shows.
  ReleaseSkinPictures();
  ReleaseWindowBuffer(*m_window);
#ifdef __GLIBC__
  // The pictures' large blocks went back to the system as they were freed; the small ones and
  // what painting left in the heap go now.
  malloc_trim(0);
#endif
}

void MainWindowController::ReloadCurrentProfile() { m_editing->ReloadCurrentProfile(); }

void MainWindowController::ConnectionChecked(bool connected) {
  UpdateNoMouseStatus();
  const bool notice_shown = m_noMouseNotice && m_noMouseNotice->isVisible();
  if (connected) {
    if (!notice_shown) return;
    m_noMouseNotice->hide();
    RestoreFromTray();
  } else if (m_link.LastDiscovery.result == DiscoveryOutcome::Result::kCannotOpen) {
    // The mouse was just plugged in and cannot be used: say why at once.
    ShowNoMouseNotice();
  }
}

void MainWindowController::ShowNoMouseNotice() {
  if (!m_noMouseNotice) m_noMouseNotice = std::make_unique<NoMouseNotice>(m_editing->LanguageCode());
  UpdateNoMouseStatus();
  if (!m_noMouseNotice->isVisible()) {
    if (QScreen* screen = m_noMouseNotice->screen()) {
      m_noMouseNotice->move(screen->availableGeometry().center() - m_noMouseNotice->rect().center());
    }
  }
  m_noMouseNotice->show();
  m_noMouseNotice->raise();
  m_noMouseNotice->activateWindow();
}

void MainWindowController::UpdateNoMouseStatus() {
  const bool connected = m_link.Connected != 0;
  if (m_noMouseNotice && !connected) m_noMouseNotice->SetOutcome(m_link.LastDiscovery);
  if (m_tray) m_tray->SetStatus(connected ? QString() : NoMouseNotice::HeadingFor(m_link.LastDiscovery));
}

}  // namespace qm
