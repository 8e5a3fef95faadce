#include "app/main_profile_window.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>

#include "catalogue/text_catalogue.h"
#include "skin/skin_message_box.h"

namespace qm {
namespace {

const QString kProfileFilter = QStringLiteral("Gaming Mouse Profile(*.bin)");

// Set in the environment, the program uses Qt's own file dialogs even where the desktop offers a
// portal or native one (tests drive them with synthetic input).
constexpr char kPlainDialogsVariable[] = "QUELLMARK_PLAIN_FILE_DIALOGS";

// Rejects the dialog when the main window is hidden while it is open: the mouse went away (the
// only way the window hides while a modal dialog runs), and what the dialog would return belongs
// to a page that is gone.
class DialogGuard : public QObject {
 public:
  DialogGuard(QWidget* window, QDialog* dialog) : QObject(dialog), m_dialog(dialog) {
    if (window) window->installEventFilter(this);
  }
  bool Abandoned() const { return m_abandoned; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide && !m_abandoned) {
      m_abandoned = true;
      m_dialog->reject();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QDialog* m_dialog;
  bool m_abandoned = false;
};

std::optional<std::filesystem::path> RunFileDialog(QWidget* parent, QFileDialog::AcceptMode mode,
                                                   const std::filesystem::path& proposed) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(mode);
  // Open: only existing files; save: any name, an existing one after confirming the overwrite.
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  dialog.setNameFilter(kProfileFilter);
  dialog.setOption(QFileDialog::ReadOnly, false);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  dialog.setOption(QFileDialog::DontUseNativeDialog, qEnvironmentVariableIsSet(kPlainDialogsVariable));
  dialog.setDefaultSuffix(QString());
  if (!proposed.empty()) {
    dialog.setDirectory(QString::fromStdString(proposed.parent_path().string()));
    dialog.selectFile(QString::fromStdString(proposed.filename().string()));
  }
  const DialogGuard* guard = new DialogGuard(parent ? parent->window() : nullptr, &dialog);
  const int result = dialog.exec();
  if (guard->Abandoned() || result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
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
