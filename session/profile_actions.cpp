/*
 * Moves whole profiles between files, the stored profiles and the live record, and carries out the
 * factory reset. Dialogs and confirmations go through ProfileWindow, records and labels through
 * ProfileStore, and the mouse is used only while the link's Connected flag reads 1. A successful
 * import sets ImportPending, which OnProfileListMessage checks when the list closes so that a slot
 * reload does not replace the imported settings; ProfilePageItem is the row the closing slot is
 * compared with.
 */
#include "session/profile_actions.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "base/program_folder.h"
#include "base/trace.h"
#include "config/pointer_settings.h"
#include "session/upload.h"
#include "device/hid_link.h"
#include "catalogue/text_catalogue.h"

namespace qm {
namespace {

constexpr std::string_view kProfileExtension = ".bin";
constexpr std::string_view kCompanionExtension = ".ini";

// Case-sensitive and position-free: "game.bin" and "a.binx.txt" both count, "GAME.BIN" does not.
bool HoldsProfileExtension(const std::filesystem::path& name) {
  return name.filename().string().find(kProfileExtension) != std::string::npos;
}

// The whole settings file when it is exactly 1791 bytes; nullopt otherwise.
std::optional<std::vector<uint8_t>> ReadExactSettingsFile(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    TraceF("Error Code is: %d \n", errno);
    return std::nullopt;
  }
  // One byte more than a profile file holds tells a longer file apart.
  std::vector<uint8_t> bytes(kSettingsFileSize + 1);
  // A file of exactly kSettingsFileSize bytes leaves the extra byte unfilled; a shorter file reads
  // fewer bytes, so it fails the check below as a longer one does.
  size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  if (read != kSettingsFileSize) return std::nullopt;
  bytes.resize(kSettingsFileSize);
  return bytes;
}

}  // namespace

std::filesystem::path CompanionIniPath(const std::filesystem::path& profile_file) {
  std::string name = profile_file.filename().string();
  // Every occurrence in the file name is replaced, searching on after each replacement:
  // "a.bin.bin" becomes "a.ini.bin", then "a.ini.ini"; a ".bin" in the parent folder is kept.
  for (size_t at = name.find(kProfileExtension); at != std::string::npos;
       at = name.find(kProfileExtension, at + kCompanionExtension.size())) {
    name.replace(at, kProfileExtension.size(), kCompanionExtension);
  }
  return profile_file.parent_path() / name;
}

ProfileActions::ProfileActions(ProfileStore& store, ProfileWindow& window, HidLink& link,
                               DeviceImage& image, PointerSettings& pointer, ProfileSettings& applied)
    : store_(&store), window_(&window), link_(&link), image_(&image), pointer_(&pointer),
      applied_(&applied) {}

bool ProfileActions::MousePresent() const { return link_->Connected.load() == 1; }

bool ProfileActions::ExportProfile() {
  std::optional<std::filesystem::path> chosen = window_->AskExportPath(store_->SettingsFilePath);
  if (!chosen) return false;
  return ExportProfileTo(*chosen);
}

bool ProfileActions::ExportProfileTo(std::filesystem::path chosen) {
  // A path with no file name, such as one ending in a separator, is refused before anything is
  // written; otherwise the companion labels go out before the settings file.
  if (chosen.filename().empty()) return false;
  if (!HoldsProfileExtension(chosen)) chosen += kProfileExtension;
  store_->WriteAssignmentLabels(CompanionIniPath(chosen));
  // Only the name the next dialog proposes; loads and saves resolve their paths again.
  store_->SettingsFilePath = ProgramFolder() / chosen.filename();
  return WriteSettingsFile(chosen, store_->Record());
}

ImportResult ProfileActions::ImportProfile() {
  std::optional<std::filesystem::path> chosen = window_->AskImportPath(store_->SettingsFilePath);
  if (!chosen) return ImportResult::kCancelled;
  last_import_ = *chosen;
  return ImportProfileFrom(*chosen);
}

ImportResult ProfileActions::ImportProfileFrom(const std::filesystem::path& chosen) {
  if (!HoldsProfileExtension(chosen)) return ImportResult::kNotAProfile;
  // The proposed name is updated before the existence check, so the next dialog proposes even a
  // missing file's name.
  store_->SettingsFilePath = ProgramFolder() / chosen.filename();
  if (!FileExists(chosen)) {
    Trace("Config file is not exist.\n");
    return ImportResult::kMissing;
  }
  std::optional<std::vector<uint8_t>> bytes = ReadExactSettingsFile(chosen);
  if (!bytes) {
    // Not a profile file: its companion's labels would describe settings that were not taken.
    Trace("Profile file refused: not a settings file of 1791 bytes.\n");
    return ImportResult::kRefused;
  }
  // Byte 0 of the file goes to FirstRunFlag and the record is copied from byte 1 on; the
  // companion's labels are read only once the record has been taken.
  store_->FirstRunFlag = (*bytes)[0];
  std::memcpy(&store_->Record(), bytes->data() + 1, kProfileSettingsSize);
  store_->ReadProfileIni(CompanionIniPath(chosen));
  return ImportResult::kImported;
}

bool ProfileActions::ResetSequence() {
  ProfileSettings& record = store_->Record();
  // DeviceSlot and the macro slots are saved before the load and reset below overwrite the record,
  // and put back afterwards, so a reset keeps the recorded macros.
  const std::uint8_t device_slot = record.DeviceSlot;
  std::uint8_t macros[kMacroSlotCount][kMacroSlotSize];
  std::memcpy(macros, record.MacroSlots, sizeof macros);

  // LoadDefaultsFlag stays 1 for the whole sequence, upload included, and is cleared before the
  // one return.
  store_->LoadDefaultsFlag = 1;
  store_->LoadCurrentProfile();  // config.bin; labels from str.ini
  ResetSettings(record);
  store_->ReadProfileIni(store_->ProfileIniPath);
  record.DeviceSlot = device_slot;
  std::memcpy(record.MacroSlots, macros, sizeof macros);

  // Without the mouse nothing is sent, the applied record is left as it was and the result is
  // true.
  bool uploaded = true;
  if (MousePresent()) {
    uploaded = UploadDeviceImage(*link_, *image_, *store_);  // also saves the profile files
    std::memcpy(applied_, &record, sizeof record);
    ApplyPointerSettings(record, *pointer_);
  }
  store_->LoadDefaultsFlag = 0;
  return uploaded;
}

void ProfileActions::FactoryReset() {
  // Cancel returns at once, before the wait cursor is set.
  if (!window_->ConfirmReset(CatalogueText(kSlotResetQuestion), CatalogueText(kSlotAttention))) return;
  window_->SetWaitCursor(true);
  window_->ClearSelection();
  ResetSequence();
  window_->SetAssignPanelCollapsed(true);
  window_->SetAxisPanelCollapsed(true);
  window_->SyncSensitivitySliders();
  window_->RefreshSettingsPages();
  window_->SwitchView(1);
  window_->CloseProfilePage();
  window_->SyncSensitivitySliders();
  window_->RefreshAssignmentLabels();
  for (int row = 0; row < kButtonCount; ++row) window_->StoreRowLabel(row);
  // Without the mouse ProfileIniPath still names str.ini: the default labels go back there.
  store_->WriteAssignmentLabels(store_->ProfileIniPath);
  window_->SetWaitCursor(false);
}

void ProfileActions::OnProfileListMessage(int action, int slot) {
  switch (action) {
    case kProfileListImport: {
      const ImportResult result = ImportProfile();
      // Only settings actually taken are kept live when the list closes; after a cancelled or
      // refused import the list switches profiles as usual.
      if (result == ImportResult::kImported) ImportPending = 1;
      // The window is refreshed after every outcome, a cancelled dialog included; only a refused
      // import gets a notice, naming the file the dialog returned.
      window_->SyncSensitivitySliders();
      window_->RefreshSettingsPages();
      window_->RefreshAssignmentLabels();
      if (result == ImportResult::kRefused) window_->ImportRefused(last_import_);
      break;
    }
    case kProfileListExport:
      ExportProfile();
      store_->LoadCurrentProfile();  // back to the stored profile: unapplied edits are dropped
      window_->RefreshAssignmentLabels();
      break;
    case kProfileListClosed:
      // A closing list either keeps an import, clearing the flag so the next close behaves
      // normally, or loads a different chosen slot with its labels; closing on the row the list
      // opened on reloads nothing.
      if (ImportPending == 1) {
        ImportPending = 0;  // the imported settings stay live
      } else if (slot != ProfilePageItem) {
        ProfilePageItem = slot;
        store_->LoadProfileSlot(slot);
        store_->ReadProfileIni(store_->ProfileIniPath);
        window_->SyncSensitivitySliders();
        window_->RefreshAssignmentLabels();
      }
      window_->CloseProfilePage();
      window_->ShowListedRowLabels();
      break;
    default:
      break;
  }
}

}  // namespace qm
