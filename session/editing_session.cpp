#include "session/editing_session.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "base/data_folder.h"
#include "base/temporary_files.h"
#include "catalogue/text_catalogue.h"
#include "config/pointer_settings.h"
#include "device/hid_link.h"

namespace qm {

EditingSession::EditingSession(HidLink& link, PointerSettings& pointer, ProfileWindow& window)
    : link_(link), pointer_(pointer), window_(window) {}

bool EditingSession::MousePresent() const { return link_.Connected.load() == 1; }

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

void EditingSession::TakeAppliedCopies() {
  applied_ = live_;
  applied_labels_ = store_.AssignmentLabels;
}

void EditingSession::LoadAtStartUp() {
  // Whole files left by a rewrite that a crash interrupted.
  RemoveStaleTemporaries(DataFolder());
  store_.LoadCurrentProfile();
  store_.ReadLanguageCode();
  BuildCatalogue(store_.LanguageCode);
  store_.ReadProfileIni(store_.ProfileIniPath);
  TakeAppliedCopies();
  Notify(kEverythingReplaced);
}

void EditingSession::ReloadCurrentProfile() {
  store_.LoadCurrentProfile();
  store_.ReadProfileIni(store_.ProfileIniPath);
  TakeAppliedCopies();
  Notify(kEverythingReplaced);
}

EditingSession::UploadJob EditingSession::UploadStep() {
  return [this] {
    last_upload_ = UploadDeviceImage(link_, image_, store_);
    return last_upload_.ok();
  };
}

bool EditingSession::Apply(const JobRunner& run) {
  if (!MousePresent()) return false;  // without a mouse nothing is written, saved or applied
  run(UploadStep(),
      [this](bool ok) {
        if (!ok) return;  // the edits stay live and unapplied; saved files keep them all the same
        TakeAppliedCopies();
        ApplyPointerSettings(live_, pointer_);
      });
  return true;
}

void EditingSession::Cancel() {
  // The record and its labels go back together, so a later Apply saves labels that match.
  live_ = applied_;
  store_.AssignmentLabels = applied_labels_;
  Notify(kEverythingReplaced);
}

void EditingSession::LoadFactoryDefaults() {
  const std::uint8_t device_slot = live_.DeviceSlot;
  std::uint8_t macros[kMacroSlotCount][kMacroSlotSize];
  std::memcpy(macros, live_.MacroSlots, sizeof macros);

  store_.LoadDefaultsFlag = 1;
  store_.LoadCurrentProfile();  // config.bin; the labels' file becomes str.ini
  store_.LoadDefaultsFlag = 0;
  ResetSettings(live_);
  store_.ReadProfileIni(store_.ProfileIniPath);
  live_.DeviceSlot = device_slot;
  std::memcpy(live_.MacroSlots, macros, sizeof macros);
}

bool EditingSession::FactoryReset(const JobRunner& run) {
  if (!window_.ConfirmReset(CatalogueText(kSlotResetQuestion), CatalogueText(kSlotAttention))) {
    return false;
  }
  window_.SetWaitCursor(true);
  LoadFactoryDefaults();
  Notify(kEverythingReplaced);
  window_.SetWaitCursor(false);
  if (!MousePresent()) {
    // Nothing to write: ProfileIniPath still names str.ini, and the default labels go back there.
    store_.WriteAssignmentLabels(store_.ProfileIniPath);
    return true;
  }
  run(UploadStep(),
      [this](bool ok) {
        // The upload saved the current profile's files and pointed ProfileIniPath at its ini.
        store_.WriteAssignmentLabels(store_.ProfileIniPath);
        if (ok) TakeAppliedCopies();
        ApplyPointerSettings(live_, pointer_);
      });
  return true;
}

void EditingSession::SetMacroSlots(const MacroSlotBytes& slots) {
  for (int n = 0; n < kMacroSlotCount; ++n) {
    std::copy(slots[n].begin(), slots[n].end(), live_.MacroSlots[n]);
  }
}

void EditingSession::ProfileListOpened() { profile_page_item_ = store_.CurrentProfileIndex; }

ImportResult EditingSession::ImportFrom(const std::filesystem::path& chosen) {
  return ImportProfileFiles(store_, chosen);
}

bool EditingSession::ExportTo(const std::filesystem::path& chosen) {
  return ExportProfileFiles(store_, chosen);
}

void EditingSession::LoadStoredProfile(int slot) {
  profile_page_item_ = slot;
  store_.LoadProfileSlot(slot);
  store_.ReadProfileIni(store_.ProfileIniPath);
  // Another stored profile was loaded: Cancel goes back to it, labels included.
  TakeAppliedCopies();
  Notify(kEverythingReplaced);
}

void EditingSession::OnProfileListMessage(int action, int slot) {
  const bool valid_slot = slot >= 0 && slot < kMaxProfiles;
  switch (action) {
    case kProfileListImport: {
      const std::optional<std::filesystem::path> chosen = window_.AskImportPath(store_.SettingsFilePath);
      const ImportResult result = chosen ? ImportFrom(*chosen) : ImportResult::kCancelled;
      // Only settings actually taken are kept live when the list closes; after a cancelled or
      // refused import the list switches profiles as usual, and an Apply still saves into the
      // profile whose settings are live.
      if (result == ImportResult::kImported) {
        import_pending_ = 1;
        if (valid_slot) store_.CurrentProfileIndex = static_cast<std::uint8_t>(slot);
        Notify(kEverythingReplaced);
      }
      if (result == ImportResult::kRefused) window_.ImportRefused(*chosen);
      break;
    }
    case kProfileListExport: {
      const std::optional<std::filesystem::path> chosen = window_.AskExportPath(store_.SettingsFilePath);
      if (chosen) ExportTo(*chosen);
      // Back to the stored profile, labels too: unapplied edits (and a pending import) are dropped,
      // and a later Apply saves labels that belong to the record.
      import_pending_ = 0;
      store_.LoadCurrentProfile();
      if (!store_.ProfileIniPath.empty()) store_.ReadProfileIni(store_.ProfileIniPath);
      profile_page_item_ = store_.CurrentProfileIndex;
      TakeAppliedCopies();
      Notify(kEverythingReplaced);
      break;
    }
    case kProfileListClosed:
      if (import_pending_ == 1) {
        import_pending_ = 0;  // the imported settings stay live
      } else if (valid_slot && slot != profile_page_item_) {
        LoadStoredProfile(slot);
      }
      break;
    default:
      break;
  }
}

void EditingSession::ProfileRowsMoved(bool live_profile_deleted) {
  profile_page_item_ = store_.CurrentProfileIndex;
  if (!live_profile_deleted) return;
  import_pending_ = 0;
  LoadStoredProfile(store_.CurrentProfileIndex);
}

}  // namespace qm
