#pragma once
// The main window's side of import, export, the factory reset and the closing profile list: the
// file dialogs, the reset confirmation, the wait cursor and the refreshes of the window.
#include <functional>

#include "session/profile_window.h"

namespace qm {

class CMouseConfigurationDlg;

class MainProfileWindow final : public ProfileWindow {
 public:
  // `refresh_pages` refreshes the settings pages; `close_profile_page` destroys the profile list
  // page when it is open and shows the left-column headers again. `window` must outlive this.
  MainProfileWindow(CMouseConfigurationDlg& window, std::function<void()> refresh_pages,
                    std::function<void()> close_profile_page);

  std::optional<std::filesystem::path> AskExportPath(const std::filesystem::path& proposed) override;
  std::optional<std::filesystem::path> AskImportPath(const std::filesystem::path& proposed) override;
  bool ConfirmReset(const std::string& text, const std::string& caption) override;
  void SetWaitCursor(bool on) override;
  void ClearSelection() override;
  void SyncSensitivitySliders() override;
  void RefreshSettingsPages() override;
  void RefreshAssignmentLabels() override;
  void StoreRowLabel(int row) override;
  void SetAssignPanelCollapsed(bool collapsed) override;
  void SetAxisPanelCollapsed(bool collapsed) override;
  void SwitchView(int view) override;
  void CloseProfilePage() override;
  void ShowListedRowLabels() override;
  void ImportRefused(const std::filesystem::path& file) override;

 private:
  CMouseConfigurationDlg& window_;
  std::function<void()> refresh_pages_;
  std::function<void()> close_profile_page_;
  int wait_cursors_ = 0;
};

}  // namespace qm
