#pragma once
// The profile store in the data folder:
//   str.ini          profile list (section "Profile") and the factory-default labels
//   config<n>.bin    settings file of profile n (0..5): byte 1, then the 1790-byte record
//   str<n>.ini       profile ini of profile n: language code and the button-row labels per language
//   config.bin       factory-default settings file
//   record.ini       macro library, compiled into the record's macro slots at every full load
// The store reads these files and overwrites existing ones; it never creates a settings file.
// Every rewrite is atomic. Failures are never shown to the user, only traced.
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "base/leading_number.h"
#include "config/profile_editor.h"
#include "config/profile_settings.h"

namespace qm {

class AtomicFileSet;

inline constexpr int kMaxProfiles = 6;
inline constexpr std::size_t kSettingsFileSize = 1 + kProfileSettingsSize;  // 1791

// Values a profile ini holds besides the labels; read with them, nothing depends on them.
struct ProfileIniValues {
  std::string RColor, GColor, BColor, SkinPath;
  std::string SensitivityXY, SensitivityYY, SensitivityY, MouseSpeedY;
};

// The store's state for the profile being edited: which profile it is, the paths of its files,
// its labels and language. The editing session owns one (the command-line tool another); its
// state changes only through the operations below. Paths are empty until resolved.
class ProfileStore {
 public:
  // `live` is the record the loads fill and the saves write; it must outlive the store.
  explicit ProfileStore(ProfileSettings& live);

  // Finds the current profile through the profile list ("CurProfileName" among "Item0".. of
  // section "Profile" in str.ini by the profile list's rule: the first whole-name match, exact
  // before case-insensitive; no match keeps the index), reads its settings file into the record
  // and compiles record.ini into the record's macro slots. Without a usable list (missing, or
  // an "ItemCount" outside 1..6) the current profile is the first one.
  //
  // A settings file is used only when it holds exactly a settings file's 1791 bytes; otherwise
  // (missing, unreadable, wrong size) the record starts from the installed defaults (config.bin
  // with the reset values over it) and the file is added to LoadProblems. A loaded record's
  // out-of-range fields take their reset values, each with a trace line naming the field.
  void LoadCurrentProfile();

  // The factory reset's load: config.bin into the record as above, macros compiled, and the
  // labels' file becomes str.ini (the default labels). The current profile stays.
  void LoadFactoryDefaults();

  // Reads config<slot>.bin into the record as above; no macro compilation, CurrentProfileIndex
  // unchanged.
  void LoadProfileSlot(int slot);

  // Rewrites config<CurrentProfileIndex>.bin with byte 1 and the record. A missing file is never
  // created. True when the file was written.
  bool SaveCurrentProfile();

  // Reads the labels from the current language section of `path`, then the "Skins" and "Point"
  // values. A missing file, section or key reads as empty. A file that is not readable text
  // gives the default labels of the profile list (str.ini) and joins LoadProblems.
  void ReadProfileIni(const std::filesystem::path& path);
  // The same from the profile ini in use (nothing while it is unresolved).
  void ReadProfileIni();

  // Writes the labels as "Item1".."Item12" into the current language section of `path`;
  // other sections and languages stay as they are. Creates the file when missing (an exported
  // profile's companion). False when nothing could be written (unresolved path, no language
  // section because the language code is unknown, or a write failure).
  bool WriteAssignmentLabels(const std::filesystem::path& path);
  // The same into the profile ini in use.
  bool WriteAssignmentLabels() { return WriteAssignmentLabels(profile_ini_); }

  // The profile files saved after an upload: the settings file and the labels, written out
  // first and renamed over the old files together. When either cannot be written, neither is
  // replaced (LastSaveError says why).
  bool SaveProfileFiles();

  // Reads "Lan" of section "Skins" in the profile ini into LanguageCode (start-up). A code the
  // catalogue does not know (or none) falls back to English, so the window always has captions.
  void ReadLanguageCode();

  // The ini section of the labels for the language in use: the text catalogue's slot 0
  // ("Setting-EN" and so on), empty while the language is unknown.
  static std::string LabelSection();

  // Paths in the data folder.
  static std::filesystem::path SettingsFileOf(int slot);  // config<slot>.bin
  static std::filesystem::path ProfileIniOf(int slot);    // str<slot>.ini

  const ProfileSettings& Record() const { return *live_; }
  const std::filesystem::path& SettingsFilePath() const { return settings_file_; }
  const std::filesystem::path& ProfileIniPath() const { return profile_ini_; }
  const std::filesystem::path& MacroLibraryPath() const { return macro_library_; }
  const std::filesystem::path& ProfileListPath() const { return profile_list_; }
  // The profile whose settings are live (the profile list and an import move it).
  int CurrentProfileIndex() const { return current_index_; }
  void SetCurrentProfileIndex(int index);
  // Byte 0 of the last settings file read.
  std::uint8_t FirstRunFlag() const { return first_run_flag_; }
  const ButtonLabels& AssignmentLabels() const { return labels_; }
  void SetAssignmentLabel(int row, std::string text);
  void SetAssignmentLabels(const ButtonLabels& labels) { labels_ = labels; }
  const std::string& LanguageCode() const { return language_; }
  const ProfileIniValues& IniValues() const { return ini_values_; }
  // Files a load could not use, in the order met (the window tells the user once). A copy of
  // each damaged file is kept beside it as "<name>.damaged" (never replaced by a later one), and
  // the next save writes a clean file in its place.
  const std::vector<std::filesystem::path>& LoadProblems() const { return load_problems_; }
  // Settings files that were read but held values out of range, with the fields reset.
  struct ResetFields {
    std::filesystem::path file;
    std::vector<std::string> fields;
  };
  const std::vector<ResetFields>& FieldsReset() const { return reset_fields_; }
  // The copies kept of damaged files ("<name>.damaged").
  const std::vector<std::filesystem::path>& DamagedCopies() const { return damaged_copies_; }
  void ClearLoadProblems() {
    load_problems_.clear();
    reset_fields_.clear();
    damaged_copies_.clear();
  }
  // Why the last save of a profile file failed ("config0.bin: No space left on device"); empty
  // after a save that worked.
  const std::string& LastSaveError() const { return last_save_error_; }

  // An imported settings file: byte 0 and the record, with fields out of range reset (their
  // names are returned); the next file dialog proposes its name.
  std::vector<std::string> TakeImportedFile(const std::filesystem::path& chosen,
                                            std::span<const std::uint8_t> bytes);
  // The file name the next import or export dialog proposes.
  void ProposeFileName(const std::filesystem::path& chosen);

 private:
  void ResolveSharedPaths();
  // Reads the settings file at SettingsFilePath into the record; `missing_text` is the trace for
  // a missing file.
  void ReadSettingsFile(const char* missing_text);
  // Copies a damaged file to "<file>.damaged" unless such a copy exists.
  void KeepDamagedCopy(const std::filesystem::path& file);
  // The installed defaults into the record: config.bin when it is a whole settings file, then
  // the reset values; DeviceSlot stays.
  void LoadInstalledDefaults();
  // The labels' new file into `files` (nothing when it would not change); false, with
  // LastSaveError set, when it cannot be composed or written out.
  bool StageAssignmentLabels(const std::filesystem::path& path, AtomicFileSet& files);

  ProfileSettings* live_;
  std::filesystem::path settings_file_;  // settings file of the profile being edited
  std::filesystem::path profile_ini_;    // its profile ini
  std::filesystem::path macro_library_;  // record.ini
  std::filesystem::path profile_list_;   // str.ini
  int current_index_ = 0;
  std::uint8_t first_run_flag_ = 0;
  ButtonLabels labels_;
  std::string language_;
  ProfileIniValues ini_values_;
  std::vector<std::filesystem::path> load_problems_;
  std::vector<ResetFields> reset_fields_;
  std::vector<std::filesystem::path> damaged_copies_;
  std::string last_save_error_;
};

// The whole settings file at `path` when it holds exactly a settings file's 1791 bytes; empty
// otherwise, with a trace line saying why (`missing_text` for a missing file).
std::vector<std::uint8_t> ReadWholeSettingsFile(const std::filesystem::path& path,
                                                const char* missing_text);


// Writes byte 1 and the record to `path` (atomic; creates or replaces the file) and traces the
// counts written. False, with the trace "Error Code is: %d \n", when the file cannot be written;
// `error` then receives the errno.
bool WriteSettingsFile(const std::filesystem::path& path, const ProfileSettings& record,
                       int* error = nullptr);

}  // namespace qm
