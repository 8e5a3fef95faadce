#pragma once
// The main window's side of import, export and the factory reset: the file dialogs, the reset
// confirmation, the question about unapplied edits, the wait cursor and the notice of a refused
// import. Each dialog closes, choosing nothing, when the main window hides (the mouse went away).
#include <QWidget>

#include "session/profile_window.h"

namespace qm {

class MainProfileWindow final : public ProfileWindow {
 public:
  // The dialogs' parent: the main window, set once it exists.
  void SetParentWindow(QWidget* window) { window_ = window; }

  std::optional<std::filesystem::path> AskExportPath(const std::filesystem::path& proposed) override;
  std::optional<std::filesystem::path> AskImportPath(const std::filesystem::path& proposed) override;
  bool ConfirmReset(const std::string& text, const std::string& caption) override;
  bool ConfirmSend(const std::string& question) override;
  UnappliedChoice AskUnappliedEdits(const std::string& profile_name, bool can_apply) override;
  void SetWaitCursor(bool on) override;
  void ImportRefused(const std::filesystem::path& file) override;
  void ImportNormalised(const std::filesystem::path& file,
                        const std::vector<std::string>& fields) override;

 private:
  QWidget* window_ = nullptr;
  int wait_cursors_ = 0;
};

}  // namespace qm
