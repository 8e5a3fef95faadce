#include "session/editing_session.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "base/data_folder.h"
#include "base/file_io.h"
#include "base/temporary_files.h"
#include "catalogue/text_catalogue.h"
#include "config/pointer_settings.h"
#include "config/setting_rules.h"
#include "device/hid_link.h"
#include "macro/macro_compiler.h"
#include "macro/macro_store.h"
#include "store/profile_list_file.h"

namespace qm {

EditingSession::EditingSession(HidLink& link, PointerSettings& pointer, ProfileWindow& window)
    : link_(link), pointer_(pointer), window_(window) {}

bool EditingSession::MousePresent() const { return link_.Connected.load() == 1; }

// --- observers ---------------------------------------------------------------------------------

int EditingSession::AddObserver(Observer observer) {
  observers_.emplace_back(++next_observer_, std::move(observer));
  return next_observer_;
}

void EditingSession::RemoveObserver(int id) {
  std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

void EditingSession::Notify(unsigned changes) {
  // A copy: an observer may add or remove observers while it is told.
  const auto observers = observers_;
  for (const auto& [id, observer] : observers) observer(changes);
}

// --- the windows' edits ------------------------------------------------------------------------

void EditingSession::Edit(const RecordEdit& edit) {
  // What no window may change: the slots compiled from the macro store and the mouse's slot.
  const std::uint8_t device_slot = live_.DeviceSlot;
  std::uint8_t macros[kMacroSlotCount][kMacroSlotSize];
  std::memcpy(macros, live_.MacroSlots, sizeof macros);
  edit(live_);
  live_.DeviceSlot = device_slot;
  std::memcpy(live_.MacroSlots, macros, sizeof macros);
  Notify(kRecordEdited);
}

void EditingSession::SetLabel(int row, std::string text) {
  if (row < 0 || row >= kButtonCount) return;
  store_.SetAssignmentLabel(row, std::move(text));
  Notify(kLabelsEdited);
}

void EditingSession::SetDeviceSlot(std::uint8_t slot) {
  live_.DeviceSlot = slot;
  applied_.DeviceSlot = slot;
}

bool EditingSession::HasUnappliedEdits() const {
  return std::memcmp(&live_, &applied_, sizeof live_) != 0 ||
         store_.AssignmentLabels() != applied_labels_;
}

std::string EditingSession::CurrentProfileName() const {
  const ProfileListFile list = ReadProfileListFile(
      store_.ProfileListPath().empty() ? ProfileListFilePath() : store_.ProfileListPath());
  const auto index = static_cast<size_t>(store_.CurrentProfileIndex());
  return index < list.names.size() ? list.names[index] : std::string();
}

// --- loading -----------------------------------------------------------------------------------

void EditingSession::TakeAppliedCopies() {
  applied_ = live_;
  applied_labels_ = store_.AssignmentLabels();
}

void EditingSession::CompileMacroSlots() {
  const std::filesystem::path store =
      store_.MacroLibraryPath().empty() ? MacroStorePath() : store_.MacroLibraryPath();
  // Without a store no macro was ever kept: the slots keep what the profile holds.
  if (!FileExists(store)) return;
  CompileMacrosIntoClearedSlots(store, MacroSlotBytes(&live_.MacroSlots[0][0], kMacroAllSlotsSize));
}

void EditingSession::LoadAtStartUp() {
  // Whole files left by a rewrite that a crash interrupted.
  RemoveStaleTemporaries(DataFolder());
  store_.LoadCurrentProfile();
  CompileMacroSlots();
  store_.ReadLanguageCode();
  BuildCatalogue(store_.LanguageCode());
  store_.ReadProfileIni();
  TakeAppliedCopies();
  Notify(kEverythingReplaced | kAppliedChanged);
}

void EditingSession::ReloadCurrentProfile() {
  if (HasUnappliedEdits()) {
    // The edits stay live for the mouse that came back; the window shows them as unapplied.
    Notify(kEverythingReplaced);
    return;
  }
  store_.LoadCurrentProfile();
  CompileMacroSlots();
  store_.ReadProfileIni();
  TakeAppliedCopies();
  Notify(kEverythingReplaced | kAppliedChanged);
}

void EditingSession::LoadStoredProfile(int slot) {
  profile_page_item_ = slot;
  store_.LoadProfileSlot(slot);
  CompileMacroSlots();
  store_.ReadProfileIni();
  // Another stored profile was loaded: Cancel goes back to it, labels included.
  TakeAppliedCopies();
  Notify(kEverythingReplaced | kAppliedChanged);
}

// --- Apply, Cancel, reset ----------------------------------------------------------------------

EditingSession::UploadJob EditingSession::UploadStep() {
  // The mouse gets the macros the store holds now.
  CompileMacroSlots();
  return [this] {
    last_upload_ = UploadDeviceImage(link_, image_, live_, store_);
    return last_upload_.ok();
  };
}

bool EditingSession::Apply(std::function<void(bool ok)> after) {
  if (!MousePresent()) return false;  // without a mouse nothing is written, saved or applied
  // A record without any DPI stage (a damaged file read as zeros, or every stage switched off)
  // would leave the mouse without a resolution: sent only when the user says so.
  if (!AnyStageEnabled(live_) && !window_.ConfirmSend(CatalogueText(kSlotNoDpiStageQuestion))) {
    return false;
  }
  run_(UploadStep(), [this, after = std::move(after)](bool ok) {
    // A failure leaves the edits live and unapplied; saved files keep them all the same.
    if (ok) {
      TakeAppliedCopies();
      ApplyPointerSettings(live_, pointer_);
      Notify(kAppliedChanged);
    }
    if (after) after(ok);
  });
  return true;
}

void EditingSession::Cancel() {
  // The record and its labels go back together, so a later Apply saves labels that match; the
  // macro slots stay what the store compiles to.
  live_ = applied_;
  CompileMacroSlots();
  store_.SetAssignmentLabels(applied_labels_);
  Notify(kEverythingReplaced);
}

void EditingSession::ResolveUnappliedEdits(std::function<void()> then, std::function<void()> stay) {
  if (!HasUnappliedEdits()) {
    then();
    return;
  }
  switch (window_.AskUnappliedEdits(CurrentProfileName(), MousePresent())) {
    case UnappliedChoice::kApply:
      if (Apply([then, stay](bool ok) {
            if (ok) {
              then();
            } else if (stay) {
              stay();
            }
          })) {
        return;
      }
      break;  // no mouse to apply to, or sending was declined: nothing changes
    case UnappliedChoice::kDiscard:
      Cancel();
      then();
      return;
    case UnappliedChoice::kStay:
      break;
  }
  if (stay) stay();
}

void EditingSession::LoadFactoryDefaults() {
  // The defaults play no other macros: the slots stay (compiled again from the store).
  const std::uint8_t device_slot = live_.DeviceSlot;
  std::uint8_t macros[kMacroSlotCount][kMacroSlotSize];
  std::memcpy(macros, live_.MacroSlots, sizeof macros);
  store_.LoadFactoryDefaults();  // config.bin; the labels' file becomes str.ini
  ResetSettings(live_);
  live_.DeviceSlot = device_slot;
  std::memcpy(live_.MacroSlots, macros, sizeof macros);
  CompileMacroSlots();
  store_.ReadProfileIni();
}

void EditingSession::FactoryReset(std::function<void()> reset) {
  ResolveUnappliedEdits([this, reset = std::move(reset)] { ResetToFactoryDefaults(reset); });
}

void EditingSession::ResetToFactoryDefaults(const std::function<void()>& reset) {
  if (!window_.ConfirmReset(CatalogueText(kSlotResetQuestion), CatalogueText(kSlotAttention))) {
    return;
  }
  if (import_pending_) {
    // The imported settings are dropped with everything else: the profile the list names stays
    // the one the defaults are saved into.
    import_pending_ = false;
    store_.SetCurrentProfileIndex(profile_page_item_);
  }
  profile_page_item_ = store_.CurrentProfileIndex();
  window_.SetWaitCursor(true);
  LoadFactoryDefaults();
  Notify(kEverythingReplaced);
  window_.SetWaitCursor(false);
  if (reset) reset();
  if (!MousePresent()) {
    // Nothing to write: the profile ini in use is still str.ini, and the default labels go back
    // there.
    store_.WriteAssignmentLabels();
    return;
  }
  run_(UploadStep(), [this](bool ok) {
    // The upload saved the current profile's files and pointed the profile ini at its own.
    store_.WriteAssignmentLabels();
    if (ok) {
      TakeAppliedCopies();
      Notify(kAppliedChanged);
    }
    ApplyPointerSettings(live_, pointer_);
  });
}

// --- the profile list --------------------------------------------------------------------------

void EditingSession::ProfileListOpened() { profile_page_item_ = store_.CurrentProfileIndex(); }

ImportResult EditingSession::ImportFrom(const std::filesystem::path& chosen) {
  imported_fields_reset_.clear();
  const ImportResult result = ImportProfileFiles(store_, chosen, &imported_fields_reset_);
  // An imported file carries the slots its macros had where it was exported.
  if (result == ImportResult::kImported) CompileMacroSlots();
  return result;
}

bool EditingSession::ExportTo(const std::filesystem::path& chosen) {
  return ExportProfileFiles(store_, chosen);
}

void EditingSession::CloseProfileListOn(int row) {
  ProfileList list(store_);
  list.Load();
  list.Close(row);
}

void EditingSession::ProfileListClosed(int selected) {
  ProfileList list(store_);
  list.Load();
  if (list.Count() == 0) {
    // An empty list names no profile to switch to.
    import_pending_ = false;
    return;
  }
  const int row = selected >= 0 && selected < list.Count() ? selected : 0;
  if (import_pending_) {
    // The imported settings stay live; a later Apply saves them into the profile closed on.
    import_pending_ = false;
    list.Close(row);
    return;
  }
  if (row == store_.CurrentProfileIndex()) {
    if (list.CurrentRow() != row) list.Close(row);  // the list file names it already: no rewrite
    profile_page_item_ = row;
    return;
  }
  const int live = store_.CurrentProfileIndex();
  if (!MousePresent() && HasUnappliedEdits()) {
    // The list closed because the mouse went away: the edits stay for its return.
    CloseProfileListOn(live);
    return;
  }
  ResolveUnappliedEdits(
      [this, row] {
        CloseProfileListOn(row);
        LoadStoredProfile(row);
      },
      [this, live] { CloseProfileListOn(live); });
}

void EditingSession::OnProfileListMessage(int action, int slot) {
  const bool valid_slot = slot >= 0 && slot < kMaxProfiles;
  switch (action) {
    case kProfileListImport: {
      const std::optional<std::filesystem::path> chosen =
          window_.AskImportPath(store_.SettingsFilePath());
      const ImportResult result = chosen ? ImportFrom(*chosen) : ImportResult::kCancelled;
      // Only settings actually taken are kept live when the list closes; after a cancelled or
      // refused import the list switches profiles as usual, and an Apply still saves into the
      // profile whose settings are live.
      if (result == ImportResult::kImported) {
        import_pending_ = true;
        if (valid_slot) store_.SetCurrentProfileIndex(slot);
        Notify(kEverythingReplaced);
      }
      if (result == ImportResult::kRefused) window_.ImportRefused(*chosen);
      if (result == ImportResult::kImported && !imported_fields_reset_.empty()) {
        window_.ImportNormalised(*chosen, imported_fields_reset_);
      }
      break;
    }
    case kProfileListExport: {
      // The live settings and labels go out as they are; nothing here changes.
      if (const std::optional<std::filesystem::path> chosen =
              window_.AskExportPath(store_.SettingsFilePath())) {
        ExportTo(*chosen);
      }
      break;
    }
    case kProfileListClosed:
      ProfileListClosed(slot);
      break;
    default:
      break;
  }
}

void EditingSession::ProfileRowsMoved(bool live_profile_deleted) {
  profile_page_item_ = store_.CurrentProfileIndex();
  if (!live_profile_deleted) return;
  import_pending_ = false;
  LoadStoredProfile(store_.CurrentProfileIndex());
}

}  // namespace qm
