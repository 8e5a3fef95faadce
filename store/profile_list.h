#pragma once
// The profile list as the list page edits it: the names, their limits (six entries, at least one
// left by a delete), and the profiles' files, kept paired with their names. An entry's position
// is its profile number, so every change that moves names moves the files with them:
//   new     the new entry's files get the default settings and labels (unless they are the
//           live profile's, as after an unusable list: the entry then takes that profile over)
//   copy    the new entry's files become copies of the copied profile's files
//   delete  the files of every entry below move up one place; the freed last files get the
//           defaults
// Each change is written to the list file at once (with the files it moves), so names and
// files agree on disk whenever the program stops. Every file is replaced in one atomic step and
// a delete rewrites the list after each move, so an interruption anywhere loses no profile: at
// worst one profile is listed twice.
//
// The store's CurrentProfileIndex names the profile whose settings are live; the list keeps it
// pointing at that profile across deletes and keeps "CurProfileName" naming it.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/profile_store.h"

namespace qm {

class ProfileList {
 public:
  enum class Result {
    kDone,
    kNotAllowed,     // the limits forbid it (nothing happened)
    kFull,           // "new" with six entries
    kEmptyName,      // rename refused
    kDuplicateName,  // rename refused
    kFailed,         // a file could not be written; the list shows what the files hold
  };

  // Asked before each file step; false stops the change there, as a failing disk or a crash
  // would.
  using StepGate = std::function<bool()>;

  // `store` must outlive the list.
  explicit ProfileList(ProfileStore& store);

  // Reads the list file. Without the file the list works in memory only and nothing is written.
  void Load();

  std::span<const std::string> Names() const { return names_; }
  int Count() const { return static_cast<int>(names_.size()); }
  bool HasFile() const { return has_file_; }
  // The entry the list file names as current.
  std::optional<int> CurrentRow() const;

  // Appends a new entry named by the "new" rule from `base_name`. Its index is Count() - 1.
  Result Add(std::string_view base_name);
  // Removes entry `row`; only while more than one entry is left.
  Result Delete(int row);
  // Appends a copy of entry `row` named `copy_word` and its name; only with 1..5 entries.
  Result Copy(int row, std::string_view copy_word);
  // Renames entry `row`; empty names and names another entry has are refused.
  Result Rename(int row, std::string_view typed);

  // True after a delete removed the profile whose settings were live: CurrentProfileIndex now
  // names the entry that took its place, and its stored settings are to be loaded.
  bool EditedProfileDeleted() const { return edited_deleted_; }

  // The page closes with `selected` (or nothing) selected: writes that entry, or entry 0, as
  // the current profile, sets CurrentProfileIndex to it and returns it. An empty list writes
  // nothing, changes nothing and returns nullopt.
  std::optional<int> Close(std::optional<int> selected);

  void SetStepGate(StepGate gate) { gate_ = std::move(gate); }

 private:
  bool Step(const std::function<bool()>& action);
  // The name of the live profile in `names` ("CurProfileName" to write).
  std::string EditedName(const std::vector<std::string>& names) const;
  // Writes `names` with `current` as the current profile's name.
  bool WriteList(const std::vector<std::string>& names, const std::string& current);
  bool MoveProfile(int from, int to);
  bool ResetProfile(int slot);
  bool ValidRow(int row) const { return row >= 0 && row < Count(); }

  ProfileStore* store_;
  StepGate gate_;
  std::vector<std::string> names_;  // as the list file holds them
  std::string current_name_;        // "CurProfileName" as read
  bool has_file_ = false;
  bool edited_deleted_ = false;
};

}  // namespace qm
