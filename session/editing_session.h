#pragma once
// EditingSession: the one owner and the only writer of the profile being edited. It holds the
// live record, its applied copy ("as last applied or loaded"), the twelve row labels and their
// applied copy, the device image and the profile store, and it runs every operation that changes
// them: the windows' edits (through ProfileEditor), loading, Apply, Cancel, the factory reset,
// import, export, the switch when the profile list closes and the committing of the macro
// library. Windows read through const access, change the profile through these operations and
// refresh when an observer is told what changed. Everything here runs on the UI thread; only an
// upload job handed to the JobRunner may run elsewhere, while the windows leave the record alone.
//
// The live record's macro slots always hold what the macro store compiles to: every operation
// that loads, restores or sends a record compiles them again.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config/device_image.h"
#include "config/profile_editor.h"
#include "config/profile_settings.h"
#include "platform/pointer_settings.h"
#include "session/profile_transfer.h"
#include "session/profile_window.h"
#include "session/upload.h"
#include "store/profile_list.h"
#include "store/profile_store.h"

namespace qm {

class HidLink;
class MacroLibrary;

using Labels = ButtonLabels;

// Actions of the profile list's message to the main window.
enum ProfileListAction : int {
  kProfileListImport = 0,  // import into the live settings
  kProfileListExport = 1,  // export the live settings
  kProfileListClosed = 2,  // the list closed; the slot is the row selected in it (-1: none)
};

class EditingSession final : public ProfileEditor {
 public:
  enum Change : unsigned {
    kRecordReplaced = 1u,  // loaded, restored or reset as a whole: every view reads it again
    kLabelsReplaced = 2u,
    kEverythingReplaced = kRecordReplaced | kLabelsReplaced,
    kRecordEdited = 4u,  // a window's edit of some fields
    kLabelsEdited = 8u,  // a window's edit of a label
    kAppliedChanged = 16u,  // the applied copies were taken (after Apply or a load)
  };
  using Observer = std::function<void(unsigned changes)>;

  // An upload talks to the mouse for seconds. The runner decides where `job` runs and calls
  // `done` with its result on the UI thread once it has ended; RunAtOnce does both in place.
  using UploadJob = std::function<bool()>;
  using JobRunner = std::function<void(UploadJob job, std::function<void(bool ok)> done)>;
  static void RunAtOnce(UploadJob job, std::function<void(bool ok)> done) { done(job()); }

  // `link`, `pointer` and `window` must outlive the session. Uploads run at once until a runner
  // is set.
  EditingSession(HidLink& link, PointerSettings& pointer, ProfileWindow& window);
  EditingSession(const EditingSession&) = delete;
  EditingSession& operator=(const EditingSession&) = delete;

  void SetJobRunner(JobRunner run) { run_ = std::move(run); }

  // --- ProfileEditor: the windows' edits. The macro slots and the mouse's slot stay as they
  // are whatever an edit does to them.
  const ProfileSettings& Record() const override { return live_; }
  void Edit(const RecordEdit& edit) override;
  const ButtonLabels& Labels() const override { return store_.AssignmentLabels(); }
  void SetLabel(int row, std::string text) override;

  const ProfileSettings& Applied() const { return applied_; }
  const ButtonLabels& AppliedLabels() const { return applied_labels_; }
  const ProfileStore& Store() const { return store_; }
  const std::string& LanguageCode() const { return store_.LanguageCode(); }
  // The device image is the mouse's state, written by the device session and the upload.
  DeviceImage& Image() { return image_; }
  // The mouse reported the slot it plays: both copies of the record take it (it is no edit).
  void SetDeviceSlot(std::uint8_t slot);
  bool MousePresent() const;

  // True while the record or the labels differ from their applied copies: edits the mouse and
  // the profile files have not received.
  bool HasUnappliedEdits() const;
  // The name the profile list gives the profile whose settings are live (empty without one).
  std::string CurrentProfileName() const;

  // Observers are told, with a mask of Change bits, after every change.
  int AddObserver(Observer observer);
  void RemoveObserver(int id);
  // Tells every observer to read the record and the labels again (a window coming back into
  // view shows exactly what they hold).
  void RefreshViews() { Notify(kEverythingReplaced); }

  // Start-up: temporaries of interrupted rewrites removed from the data folder, then the
  // current profile (macros compiled from the library), the language code and the text catalogue
  // built for it, the profile's labels; the applied copies are taken.
  void LoadAtStartUp();
  // A mouse arrived: the current profile and its labels are read again and become the applied
  // copies; unapplied edits are kept instead (they were made for this mouse, the next Apply
  // sends them).
  void ReloadCurrentProfile();

  // Apply: without a mouse nothing happens (false), nor when every DPI stage is off and the user
  // does not confirm sending such settings. Otherwise the runner is given the upload,
  // which writes the mouse and then saves the profile files; when both succeeded the record and
  // labels become the applied copies and the pointer settings go to the desktop. A failed upload
  // or save leaves the edits live and unapplied, so the next Apply tries again; LastUpload tells
  // which. `after` follows with the result.
  bool Apply(std::function<void(bool ok)> after = {});
  // The outcome of the last upload of Apply or a factory reset, once it has ended.
  const UploadOutcome& LastUpload() const { return last_upload_; }
  // The record and the labels go back to their applied copies together.
  void Cancel();

  // Runs `then` once no unapplied edit stands in the way: at once when there is none, else after
  // the window asked the user, who applies them (`then` runs when Apply succeeded), discards
  // them (Cancel, then `then`) or stays (`stay` runs instead, and nothing changes).
  void ResolveUnappliedEdits(std::function<void()> then, std::function<void()> stay = {});

  // Asks about unapplied edits (an Apply they ask for comes first) and then for confirmation;
  // either declined, nothing happens. Then puts the factory defaults into the record (keeping
  // DeviceSlot) and the default labels into the labels, ends a pending import (the profile the
  // list names stays current) and runs `reset` (the window's half). With a mouse they are
  // uploaded (which saves them into the current profile's files) and become applied when the
  // upload succeeded; the pointer settings follow. The labels are written back to the profile
  // ini in use at the end.
  void FactoryReset(std::function<void()> reset = {});

  // The macro manager's OK: the library's copy is written into the macro store. Buttons of a
  // deleted macro are deactivated (labelled "Deactivated") and buttons of later macros follow
  // them down, in the live record, its applied copy and every stored profile (never the
  // installed defaults); buttons of a renamed macro take its new name as their label; the live
  // record's macro slots are compiled from the store. False when the store could not be written
  // (nothing else changes then).
  bool CommitMacroLibrary(MacroLibrary& library);

  // The profile list: opened on the current profile; its import, export and closing messages.
  // An import that took settings makes `slot` the profile a later Apply saves them into; an
  // export writes the live settings and labels and changes nothing else. Closing on another
  // profile than the live one switches to it, asking first about unapplied edits (staying keeps
  // the live profile current); a pending import instead stays live; a negative slot means
  // nothing is selected (the first profile), and an empty list switches nothing.
  void ProfileListOpened();
  void OnProfileListMessage(int action, int slot);
  // The list the profile page edits, on this session's store.
  ProfileList OpenProfileList() { return ProfileList(store_); }
  // The list page deleted an entry and moved the rows below it: CurrentProfileIndex follows the
  // live profile. When that profile itself was deleted, the one now at CurrentProfileIndex is
  // loaded at once (settings and labels, applied copies taken), so no Apply can write the deleted
  // settings over another profile.
  void ProfileRowsMoved(bool live_profile_deleted);
  // True from an import that took settings until the profile list closes (or a reset).
  bool ImportPending() const { return import_pending_; }
  // The list row that was current when the profile list opened.
  int ProfilePageItem() const { return profile_page_item_; }

  // Import and export without their dialogs: `chosen` as the user would have typed it.
  ImportResult ImportFrom(const std::filesystem::path& chosen);
  bool ExportTo(const std::filesystem::path& chosen);

 private:
  void TakeAppliedCopies();
  void Notify(unsigned changes);
  void LoadFactoryDefaults();
  void ResetToFactoryDefaults(const std::function<void()>& reset);
  // The live record's macro slots from the macro store as it is now (when it exists).
  void CompileMacroSlots();
  // The upload as a job: its outcome is kept for LastUpload.
  UploadJob UploadStep();
  // Loads stored profile `slot` with its labels; they become the applied copies.
  void LoadStoredProfile(int slot);
  // The profile list file names `row` as current (an empty list: nothing).
  void CloseProfileListOn(int row);
  void ProfileListClosed(int selected);
  // After a macro commit: buttons of renamed macros take their new labels.
  void RelabelRenamedMacros(ProfileSettings& record, ButtonLabels& labels,
                            const std::vector<std::pair<int, std::string>>& renamed,
                            const std::vector<std::string>& names);

  HidLink& link_;
  PointerSettings& pointer_;
  ProfileWindow& window_;
  JobRunner run_ = RunAtOnce;
  ProfileSettings live_{};
  ProfileSettings applied_{};
  ButtonLabels applied_labels_;
  DeviceImage image_{};
  ProfileStore store_{live_};
  UploadOutcome last_upload_;
  bool import_pending_ = false;
  std::vector<std::string> imported_fields_reset_;  // by the last import
  int profile_page_item_ = 0;
  int next_observer_ = 0;
  std::vector<std::pair<int, Observer>> observers_;
};

}  // namespace qm
