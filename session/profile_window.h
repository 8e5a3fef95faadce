#pragma once
// What import, export and the factory reset need from a window, and only a window can do: the
// file dialogs, the reset confirmation, the question about unapplied edits, the wait cursor and
// the notice of a refused import. The GUI implements it; tests use their own.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// The user's answer about edits not yet applied.
enum class UnappliedChoice {
  kApply,    // send them to the mouse and save them first
  kDiscard,  // drop them
  kStay,     // do nothing: the edits and the profile stay as they are
};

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

  // A yes / no question before settings the mouse may not work well with are sent; true for
  // yes. (Test doubles that do not script it say yes.)
  virtual bool ConfirmSend(const std::string& question) { return !question.empty(); }

  // The profile named `profile_name` has edits that are not applied: apply, discard or stay.
  // Without a mouse (`can_apply` false) the question offers no Apply.
  virtual UnappliedChoice AskUnappliedEdits(const std::string& profile_name, bool can_apply) = 0;

  // An import whose profile file was refused (not a profile file of the right size): nothing was
  // taken over, neither settings nor labels.
  virtual void ImportRefused(const std::filesystem::path& file) = 0;
  // An imported profile file held values out of range: these fields took their reset values.
  virtual void ImportNormalised(const std::filesystem::path& file,
                                const std::vector<std::string>& fields) = 0;
};

}  // namespace qm
