#include "app/main_profile_window.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>

#include "catalogue/text_catalogue.h"
#include "skin/skin_message_box.h"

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

std::optional<std::filesystem::path> MainProfileWindow::AskExportPath(
    const std::filesystem::path& proposed) {
  return RunFileDialog(window_, QFileDialog::AcceptSave, proposed);
}

std::optional<std::filesystem::path> MainProfileWindow::AskImportPath(
    const std::filesystem::path& proposed) {
  return RunFileDialog(window_, QFileDialog::AcceptOpen, proposed);
}

bool MainProfileWindow::ConfirmReset(const std::string& text, const std::string& caption) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption),
                  QString::fromStdString(text), QMessageBox::Ok | QMessageBox::Cancel, window_);
  ApplySkinLook(box);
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

void MainProfileWindow::ImportRefused(const std::filesystem::path& file) {
  auto* box = new QMessageBox(QMessageBox::Warning,
                              QString::fromStdString(CatalogueText(kSlotTitle)),
                              QString::fromStdString(CatalogueText(kSlotImportRefused)),
                              QMessageBox::Ok, window_);
  box->setInformativeText(QString::fromStdString(file.string()));
  ApplySkinLook(*box);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

}  // namespace qm
