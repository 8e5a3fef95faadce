/*
 * Asks the main window's questions and shows its notices with Qt dialogs. These cover import and
 * export paths, reset and send confirmations, the choice over unapplied edits, a counted wait
 * cursor, and reports after an import. Each modal question runs exec() under a WindowHideWatcher
 * whose callback rejects the dialog. When the main window hides, the question therefore ends with
 * the answer that changes nothing. The import reports open without blocking and delete themselves
 * when closed.
 */
#include "app/main_profile_window.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include "catalogue/text_catalogue.h"
#include "mainwindow/window_hide_watcher.h"
#include "skin/skin_message_box.h"

namespace qm {
namespace {

// Both file dialogs list only files matching *.bin.
const QString kProfileFilter = QStringLiteral("Gaming Mouse Profile(*.bin)");

// Set in the environment, the program uses Qt's own file dialogs even where the desktop offers a
// portal or native one (tests drive them with synthetic input).
constexpr char kPlainDialogsVariable[] = "QUELLMARK_PLAIN_FILE_DIALOGS";

// Returns the chosen path. It returns nullopt when the dialog is cancelled, closed by the watcher,
// or returns no file. A non-empty `proposed` preselects its folder and file name.
std::optional<std::filesystem::path> RunFileDialog(QWidget* parent, QFileDialog::AcceptMode mode,
                                                   const std::filesystem::path& proposed) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(mode);
  // Open: only existing files; save: any name, an existing one after confirming the overwrite.
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  dialog.setNameFilter(kProfileFilter);
  dialog.setOption(QFileDialog::ReadOnly, false);
  // With DontConfirmOverwrite off, saving over an existing file asks first.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  // Only whether the variable is set matters, not its value.
  dialog.setOption(QFileDialog::DontUseNativeDialog, qEnvironmentVariableIsSet(kPlainDialogsVariable));
  // With an empty suffix, a name typed without an extension is kept as typed.
  dialog.setDefaultSuffix(QString());
  if (!proposed.empty()) {
    dialog.setDirectory(QString::fromStdString(proposed.parent_path().string()));
    dialog.selectFile(QString::fromStdString(proposed.filename().string()));
  }
  // The main window hides when the mouse goes away, and what the dialog would return belongs to
  // a page that is gone: the dialog closes with it.
  bool abandoned = false;
  const WindowHideWatcher watcher(parent ? parent->window() : nullptr, [&] {
    abandoned = true;
    dialog.reject();
  });
  const int result = dialog.exec();
  // `abandoned` is checked first, so a selection already made does not count once the window has
  // hidden.
  if (abandoned || result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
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
  // Unplugging the mouse hides the main window: the question goes with it, and nothing resets.
  bool abandoned = false;
  const WindowHideWatcher watcher(window_, [&] {
    abandoned = true;
    box.reject();
  });
  // Both conditions must hold: Ok was pressed, and the watcher did not close the box.
  return box.exec() == QMessageBox::Ok && !abandoned;
}

bool MainProfileWindow::ConfirmSend(const std::string& question) {
  QMessageBox box(QMessageBox::Warning, QString::fromStdString(CatalogueText(kSlotAttention)),
                  QString::fromStdString(question), QMessageBox::Yes | QMessageBox::No, window_);
  // No is the default, so Enter alone does not send.
  box.setDefaultButton(QMessageBox::No);
  ApplySkinLook(box);
  const WindowHideWatcher watcher(window_, [&box] { box.reject(); });
  // Any answer other than Yes counts as no, including a close caused by the window hiding.
  return box.exec() == QMessageBox::Yes;
}

UnappliedChoice MainProfileWindow::AskUnappliedEdits(const std::string& profile_name,
                                                     bool can_apply) {
  auto text = [](int slot) { return QString::fromStdString(CatalogueText(slot)); };
  QMessageBox box(QMessageBox::Question, text(kSlotUnappliedTitle),
                  text(kSlotUnappliedQuestion).arg(QString::fromStdString(profile_name)),
                  QMessageBox::NoButton, window_);
  // Apply is added only when `can_apply` is true. Without it, "keep editing" becomes the default.
  QPushButton* apply = can_apply ? box.addButton(text(kSlotApply), QMessageBox::AcceptRole) : nullptr;
  QPushButton* discard = box.addButton(text(kSlotDiscardEdits), QMessageBox::DestructiveRole);
  QPushButton* stay = box.addButton(text(kSlotKeepEditing), QMessageBox::RejectRole);
  box.setDefaultButton(apply ? apply : stay);
  // Escape and closing the box count as staying.
  box.setEscapeButton(stay);
  ApplySkinLook(box);
  // Unplugging the mouse hides the main window: the question goes with it and nothing changes.
  const WindowHideWatcher watcher(window_, [&box] { box.reject(); });
  box.exec();
  // `apply` is checked for null first. After a reject, clickedButton may be null, and it would
  // then compare equal to a null `apply`.
  if (apply && box.clickedButton() == apply) return UnappliedChoice::kApply;
  if (box.clickedButton() == discard) return UnappliedChoice::kDiscard;
  return UnappliedChoice::kStay;
}

// Counts the override cursors it has set, so an "off" without a matching "on" does nothing. Each
// "off" removes exactly one of this window's overrides.
void MainProfileWindow::SetWaitCursor(bool on) {
  if (on) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ++wait_cursors_;
  } else if (wait_cursors_ > 0) {
    QGuiApplication::restoreOverrideCursor();
    --wait_cursors_;
  }
}

void MainProfileWindow::ImportNormalised(const std::filesystem::path& file,
                                         const std::vector<std::string>& fields) {
  QStringList names;
  for (const std::string& field : fields) names << QString::fromStdString(field);
  // The catalogue text gets the file's name alone in its %1. The reset fields go below as the
  // informative text, joined with ", ".
  auto* box = new QMessageBox(QMessageBox::Information,
                              QString::fromStdString(CatalogueText(kSlotTitle)),
                              QString::fromStdString(CatalogueText(kSlotFieldsReset))
                                  .arg(QString::fromStdString(file.filename().string())),
                              QMessageBox::Ok, window_);
  box->setInformativeText(names.join(QStringLiteral(", ")));
  ApplySkinLook(*box);
  box->setAttribute(Qt::WA_DeleteOnClose);
  // open() shows the box without blocking, and WA_DeleteOnClose frees it when it is closed.
  box->open();
}

void MainProfileWindow::ImportRefused(const std::filesystem::path& file) {
  auto* box = new QMessageBox(QMessageBox::Warning,
                              QString::fromStdString(CatalogueText(kSlotTitle)),
                              QString::fromStdString(CatalogueText(kSlotImportRefused)),
                              QMessageBox::Ok, window_);
  // This notice gives the full path, while the normalised notice gives only the file name.
  box->setInformativeText(QString::fromStdString(file.string()));
  ApplySkinLook(*box);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

}  // namespace qm
