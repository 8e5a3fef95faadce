#pragma once
// Whole profiles in and out of the live settings: export to a file pair, import from one, the
// factory reset, and the switch to another stored profile when the profile list closes.
//
// An exported profile is a settings file (".bin", 1791 bytes: byte 1, then the record) and a
// companion ini beside it holding the labels of the language in use: the file's name with
// ".bin" replaced by ".ini" (only in the file name; the folder is the file's own).
#include <filesystem>

#include "config/device_image.h"
#include "config/profile_settings.h"
#include "platform/pointer_settings.h"
#include "store/profile_store.h"
#include "session/profile_window.h"

namespace qm {

class HidLink;

// Actions of the profile list's message to the main window.
enum ProfileListAction : int {
  kProfileListImport = 0,   // import into the live settings
  kProfileListExport = 1,   // export the live settings
  kProfileListClosed = 2,   // the list closed; the slot is the row last selected in it
};

enum class ImportResult {
  kCancelled,     // the dialog was cancelled
  kNotAProfile,   // the file name holds no ".bin": nothing happens
  kMissing,       // the file does not exist
  kRefused,       // not exactly 1791 bytes (or unreadable): nothing taken over, labels neither
  kImported,      // settings and labels taken over
};

// The companion ini of an exported profile file.
std::filesystem::path CompanionIniPath(const std::filesystem::path& profile_file);

class ProfileActions {
 public:
  // Everything given must outlive this object. `applied` is the copy of the record as last
  // applied; `pointer` receives the pointer settings after a reset with the mouse present.
  ProfileActions(ProfileStore& store, ProfileWindow& window, HidLink& link, DeviceImage& image,
                 PointerSettings& pointer, ProfileSettings& applied = AppliedSettings());

  // Save dialog, then the file pair. A name without ".bin" gets ".bin" appended. True when the
  // profile file was written.
  bool ExportProfile();
  // The same without the dialog: `chosen` as the user would have typed it.
  bool ExportProfileTo(std::filesystem::path chosen);

  // Open dialog, then the file pair into the live settings and labels.
  ImportResult ImportProfile();
  ImportResult ImportProfileFrom(const std::filesystem::path& chosen);

  // Asks "Reset to factory default?"; on OK runs ResetSequence and refreshes the window, then
  // writes the labels to ProfileIniPath.
  void FactoryReset();

  // The defaults (config.bin, the built-in reset values, the labels of str.ini) into the live
  // record, keeping DeviceSlot and the twelve macro slots; with the mouse present they are
  // uploaded (which saves them into the current profile's files), copied to the applied record
  // and applied to the desktop. Returns false only when an upload was made and failed.
  bool ResetSequence();

  // The profile list's message: import, export or closing.
  void OnProfileListMessage(int action, int slot);

  // 1 from an import that took settings until the profile list closes.
  int ImportPending = 0;
  // The list row that was current when the profile list opened (the main window sets it then).
  int ProfilePageItem = 0;

 private:
  bool MousePresent() const;

  ProfileStore* store_;
  ProfileWindow* window_;
  HidLink* link_;
  DeviceImage* image_;
  PointerSettings* pointer_;
  ProfileSettings* applied_;
  std::filesystem::path last_import_;  // the file the open dialog returned last
};

}  // namespace qm
