#pragma once
// What import, export, factory reset and the closing profile list need from the main window:
// its file dialogs, the reset confirmation and the refreshes of its views. The GUI implements it;
// tests and the command-line tool use their own.
#include <filesystem>
#include <optional>
#include <string>

namespace qm {

class ProfileWindow {
 public:
  virtual ~ProfileWindow() = default;

  // The save (export) and open (import) dialogs: one filter "Gaming Mouse Profile(*.bin)" with the
  // pattern "*.bin", no default extension, the read-only box hidden, overwriting confirmed, only
  // existing files accepted. `proposed` is the file name the dialog starts with. The full path the
  // user chose, or nullopt when the dialog was cancelled.
  virtual std::optional<std::filesystem::path> AskExportPath(const std::filesystem::path& proposed) = 0;
  virtual std::optional<std::filesystem::path> AskImportPath(const std::filesystem::path& proposed) = 0;

  // An OK / Cancel message box; true for OK.
  virtual bool ConfirmReset(const std::string& text, const std::string& caption) = 0;

  virtual void SetWaitCursor(bool on) = 0;
  virtual void ClearSelection() = 0;
  virtual void SyncSensitivitySliders() = 0;   // sliders from the record
  virtual void RefreshSettingsPages() = 0;     // the advanced pages from the record
  virtual void RefreshAssignmentLabels() = 0;  // row labels from the store's AssignmentLabels
  virtual void StoreRowLabel(int row) = 0;     // a row label's text back into AssignmentLabels
  virtual void SetAssignPanelCollapsed(bool collapsed) = 0;
  virtual void SetAxisPanelCollapsed(bool collapsed) = 0;
  virtual void SwitchView(int view) = 0;  // 1 = top view

  // Destroys the profile list page when it is open and shows the three left-column headers.
  virtual void CloseProfilePage() = 0;
  // After the list closed: when the assignment panel is open, shows the labels of the rows the
  // current view lists and refreshes their texts, with window updates suspended meanwhile.
  virtual void ShowListedRowLabels() = 0;

  // An import whose profile file was refused (not a profile file of the right size): nothing was
  // taken over, neither settings nor labels.
  virtual void ImportRefused(const std::filesystem::path& file) = 0;
};

}  // namespace qm
