#pragma once
// The main window's side of import, export and the factory reset: the file dialogs, the reset
// confirmation, the wait cursor and the notice of a refused import.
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
  void SetWaitCursor(bool on) override;
  void ImportRefused(const std::filesystem::path& file) override;

 private:
  QWidget* window_ = nullptr;
  int wait_cursors_ = 0;
};

}  // namespace qm
