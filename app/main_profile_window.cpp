#include "app/main_profile_window.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>

#include "mainwindow/mouse_configuration_dlg.h"
#include "catalogue/text_catalogue.h"

namespace qm {
namespace {

const QString kProfileFilter = QStringLiteral("Gaming Mouse Profile(*.bin)");

std::optional<std::filesystem::path> RunFileDialog(QWidget* parent, QFileDialog::AcceptMode mode,
                                                   const std::filesystem::path& proposed) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  dialog.setNameFilter(kProfileFilter);
  dialog.setOption(QFileDialog::ReadOnly, false);
  dialog.setDefaultSuffix(QString());
  if (!proposed.empty()) dialog.selectFile(QString::fromStdString(proposed.string()));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

}  // namespace

MainProfileWindow::MainProfileWindow(CMouseConfigurationDlg& window,
                                     std::function<void()> refresh_pages,
                                     std::function<void()> close_profile_page)
    : window_(window),
      refresh_pages_(std::move(refresh_pages)),
      close_profile_page_(std::move(close_profile_page)) {}

std::optional<std::filesystem::path> MainProfileWindow::AskExportPath(
    const std::filesystem::path& proposed) {
  return RunFileDialog(&window_, QFileDialog::AcceptSave, proposed);
}

std::optional<std::filesystem::path> MainProfileWindow::AskImportPath(
    const std::filesystem::path& proposed) {
  return RunFileDialog(&window_, QFileDialog::AcceptOpen, proposed);
}

bool MainProfileWindow::ConfirmReset(const std::string& text, const std::string& caption) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption),
                  QString::fromStdString(text), QMessageBox::Ok | QMessageBox::Cancel, &window_);
  return box.exec() == QMessageBox::Ok;
}

void MainProfileWindow::SetWaitCursor(bool on) {
  if (on) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ++wait_cursors_;
  } else if (wait_cursors_ > 0) {
    QGuiApplication::restoreOverrideCursor();
    --wait_cursors_;
  }
}

void MainProfileWindow::ClearSelection() { window_.ClearSelection(); }
void MainProfileWindow::SyncSensitivitySliders() { window_.SyncSensitivitySliders(); }
void MainProfileWindow::RefreshSettingsPages() {
  if (refresh_pages_) refresh_pages_();
}
void MainProfileWindow::RefreshAssignmentLabels() { window_.RefreshAssignmentLabels(); }
void MainProfileWindow::StoreRowLabel(int row) { window_.StoreRowLabel(row); }
void MainProfileWindow::SetAssignPanelCollapsed(bool collapsed) {
  window_.SetAssignPanelCollapsed(collapsed ? 1 : 0);
}
void MainProfileWindow::SetAxisPanelCollapsed(bool collapsed) {
  window_.SetAxisPanelCollapsed(collapsed ? 1 : 0);
}
void MainProfileWindow::SwitchView(int view) { window_.SwitchView(view); }
void MainProfileWindow::CloseProfilePage() {
  if (close_profile_page_) close_profile_page_();
}

void MainProfileWindow::ShowListedRowLabels() {
  if (window_.AssignPanelCollapsed()) return;
  window_.setUpdatesEnabled(false);
  window_.ShowRowList(window_.CurrentView() == CMouseConfigurationDlg::kTopView
                          ? CMouseConfigurationDlg::kTopRows
                          : CMouseConfigurationDlg::kSideRows);
  window_.RefreshAssignmentLabels();
  window_.setUpdatesEnabled(true);
}

void MainProfileWindow::ImportRefused(const std::filesystem::path& file) {
  auto* box = new QMessageBox(QMessageBox::Warning,
                              QString::fromStdString(CatalogueText(kSlotTitle)),
                              QString::fromStdString(CatalogueText(kSlotImportRefused)),
                              QMessageBox::Ok, &window_);
  box->setInformativeText(QString::fromStdString(file.string()));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

}  // namespace qm
