#pragma once
// EditingSession: the one owner of the profile being edited. It holds the live record that every
// window edits in place, its applied copy ("as last applied or loaded"), the twelve row labels
// and their applied copy, the device image and the profile store, and it runs every operation
// that replaces them: loading, Apply, Cancel, the factory reset, import, export and the switch
// when the profile list closes. Windows call these and refresh when an observer is told that the
// record or the labels were replaced. Everything here runs on the UI thread; only an upload job
// handed to a JobRunner may run elsewhere, while the windows leave the record alone.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config/device_image.h"
#include "config/profile_settings.h"
#include "platform/pointer_settings.h"
#include "session/profile_transfer.h"
#include "session/profile_window.h"
#include "session/upload.h"
#include "store/profile_store.h"

namespace qm {

class HidLink;

using Labels = std::array<std::string, kButtonCount>;
using MacroSlotBytes = std::array<std::array<std::uint8_t, kMacroSlotSize>, kMacroSlotCount>;

// Actions of the profile list's message to the main window.
enum ProfileListAction : int {
  kProfileListImport = 0,  // import into the live settings
  kProfileListExport = 1,  // export the live settings
  kProfileListClosed = 2,  // the list closed; the slot is the row last selected in it
};

class EditingSession {
 public:
  enum Change : unsigned {
    kRecordReplaced = 1u,
    kLabelsReplaced = 2u,
    kEverythingReplaced = kRecordReplaced | kLabelsReplaced,
  };
  using Observer = std::function<void(unsigned changes)>;

  // An upload talks to the mouse for seconds. The runner decides where `job` runs and calls
  // `done` with its result on the UI thread once it has ended; RunAtOnce does both in place.
  using UploadJob = std::function<bool()>;
  using JobRunner = std::function<void(UploadJob job, std::function<void(bool ok)> done)>;
  static void RunAtOnce(UploadJob job, std::function<void(bool ok)> done) { done(job()); }

  // `link`, `pointer` and `window` must outlive the session.
  EditingSession(HidLink& link, PointerSettings& pointer, ProfileWindow& window);
  EditingSession(const EditingSession&) = delete;
  EditingSession& operator=(const EditingSession&) = delete;

  ProfileSettings& Record() { return live_; }
  const ProfileSettings& Applied() const { return applied_; }
  Labels& AssignmentLabels() { return store_.AssignmentLabels; }
  const Labels& AppliedLabels() const { return applied_labels_; }
  ProfileStore& Store() { return store_; }
  DeviceImage& Image() { return image_; }
  bool MousePresent() const;

  // Observers are told, with a mask of Change bits, after the record or the labels were replaced
  // as a whole. Edits a window makes itself are not announced.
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
  // copies.
  void ReloadCurrentProfile();

  // Apply: without a mouse nothing happens (false). Otherwise `run` is given the upload, which
  // writes the mouse and then saves the profile files; when both succeeded the record and labels
  // become the applied copies and the pointer settings go to the desktop. A failed upload or save
  // leaves the edits live and unapplied, so the next Apply tries again; LastUpload tells which.
  bool Apply(const JobRunner& run);
  // The outcome of the last upload of Apply or a factory reset, once its `done` was called.
  const UploadOutcome& LastUpload() const { return last_upload_; }
  // The record and the labels go back to their applied copies together.
  void Cancel();

  // Asks for confirmation (false when declined), then puts the factory defaults into the record
  // (keeping DeviceSlot and the macro slots) and the default labels into the labels. With a mouse
  // they are uploaded through `run` (which saves them into the current profile's files) and
  // become applied when the upload succeeded; the pointer settings follow. The labels are
  // written back to the profile ini in use at the end.
  bool FactoryReset(const JobRunner& run);

  // The compiled macro slots of the macro manager into the record.
  void SetMacroSlots(const MacroSlotBytes& slots);

  // Macro `deleted` left the macro store and every later macro moved one number down. The live
  // record and its applied copy follow: buttons of that macro are deactivated (with the label
  // "Deactivated" in both label sets), later ones renumbered, compiled slots moved with their
  // macros; so do the profiles stored in the data folder. Observers are then told to read the
  // record and the labels again. (session/editing_session_macros.cpp)
  void RemoveMacroReferences(int deleted);

  // The profile list: opened on the current profile; its import, export and closing messages.
  // An import that took settings makes `slot` the profile a later Apply saves them into; an
  // export reloads the current profile with its labels (unapplied edits are dropped); closing
  // switches to `slot` unless an import is pending or it is the profile already loaded, and a
  // negative slot (an empty list) switches nothing.
  void ProfileListOpened();
  void OnProfileListMessage(int action, int slot);
  // The list page deleted an entry and moved the rows below it: CurrentProfileIndex follows the
  // live profile. When that profile itself was deleted, the one now at CurrentProfileIndex is
  // loaded at once (settings and labels, applied copies taken), so no Apply can write the deleted
  // settings over another profile.
  void ProfileRowsMoved(bool live_profile_deleted);
  // 1 from an import that took settings until the profile list closes.
  int ImportPending() const { return import_pending_; }
  // The list row that was current when the profile list opened.
  int ProfilePageItem() const { return profile_page_item_; }

  // Import and export without their dialogs: `chosen` as the user would have typed it.
  ImportResult ImportFrom(const std::filesystem::path& chosen);
  bool ExportTo(const std::filesystem::path& chosen);

 private:
  void TakeAppliedCopies();
  void Notify(unsigned changes);
  void LoadFactoryDefaults();
  // The upload as a job: its outcome is kept for LastUpload.
  UploadJob UploadStep();
  // Loads stored profile `slot` with its labels; they become the applied copies.
  void LoadStoredProfile(int slot);

  HidLink& link_;
  PointerSettings& pointer_;
  ProfileWindow& window_;
  ProfileSettings live_{};
  ProfileSettings applied_{};
  Labels applied_labels_;
  DeviceImage image_{};
  ProfileStore store_{live_};
  UploadOutcome last_upload_;
  int import_pending_ = 0;
  int profile_page_item_ = 0;
  int next_observer_ = 0;
  std::vector<std::pair<int, Observer>> observers_;
};

}  // namespace qm
