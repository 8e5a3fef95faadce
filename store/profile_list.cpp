#include "store/profile_list.h"

#include <algorithm>

#include "store/profile_files.h"
#include "store/profile_list_file.h"
#include "store/profile_names.h"

namespace qm {

ProfileList::ProfileList(ProfileStore& store) : store_(&store) {}

void ProfileList::Load() {
  ProfileListFile file = ReadProfileListFile(ProfileListFilePath());
  has_file_ = file.exists;
  names_ = std::move(file.names);
  current_name_ = std::move(file.current_name);
  edited_deleted_ = false;
}

std::optional<int> ProfileList::CurrentRow() const {
  return FindCurrentProfile(names_, current_name_);
}

bool ProfileList::Step(const std::function<bool()>& action) {
  if (gate_ && !gate_()) return false;
  return action();
}

std::string ProfileList::EditedName(const std::vector<std::string>& names) const {
  const int edited = store_->CurrentProfileIndex();
  return edited < static_cast<int>(names.size()) ? names[edited] : current_name_;
}

bool ProfileList::WriteList(const std::vector<std::string>& names, const std::string& current) {
  // Without a list file the list lives in memory only.
  if (has_file_ &&
      !Step([&] { return WriteProfileListFile(ProfileListFilePath(), names, current); })) {
    return false;
  }
  current_name_ = current;
  return true;
}

bool ProfileList::MoveProfile(int from, int to) {
  if (!has_file_) return true;
  return Step([&] {
           return CopyProfileFile(ProfileStore::SettingsFileOf(from), ProfileStore::SettingsFileOf(to));
         }) &&
         Step([&] {
           return CopyProfileFile(ProfileStore::ProfileIniOf(from), ProfileStore::ProfileIniOf(to));
         });
}

bool ProfileList::ResetProfile(int slot) {
  if (!has_file_) return true;
  return Step([&] { return ResetSettingsFile(ProfileStore::SettingsFileOf(slot)); }) &&
         Step([&] { return ResetProfileIni(ProfileStore::ProfileIniOf(slot)); });
}

ProfileList::Result ProfileList::Add(std::string_view base_name) {
  if (Count() >= kMaxProfiles) return Result::kFull;
  std::vector<std::string> next = names_;
  next.push_back(NewProfileName(names_, base_name));
  // The files first: until the list names the entry, nothing refers to them. A list that was
  // empty or unusable still has a live profile (the first one loads then): an entry in its place
  // takes it over instead of wiping the files the window shows.
  const bool live_place = Count() == store_->CurrentProfileIndex();
  if ((!live_place && !ResetProfile(Count())) || !WriteList(next, EditedName(next))) {
    return Result::kFailed;
  }
  names_ = std::move(next);
  return Result::kDone;
}

ProfileList::Result ProfileList::Copy(int row, std::string_view copy_word) {
  if (!ValidRow(row) || Count() >= kMaxProfiles) return Result::kNotAllowed;
  std::vector<std::string> next = names_;
  next.push_back(CopyProfileName(names_, copy_word, names_[row]));
  if (!MoveProfile(row, Count()) || !WriteList(next, EditedName(next))) return Result::kFailed;
  names_ = std::move(next);
  return Result::kDone;
}

ProfileList::Result ProfileList::Rename(int row, std::string_view typed) {
  if (!ValidRow(row)) return Result::kNotAllowed;
  switch (CheckRename(names_, row, typed)) {
    case RenameCheck::kEmpty: return Result::kEmptyName;
    case RenameCheck::kDuplicate: return Result::kDuplicateName;
    case RenameCheck::kAccepted: break;
  }
  std::vector<std::string> next = names_;
  next[row] = NormalizeProfileName(typed);
  if (next[row] == names_[row]) return Result::kDone;
  if (!WriteList(next, EditedName(next))) return Result::kFailed;
  names_ = std::move(next);
  return Result::kDone;
}

ProfileList::Result ProfileList::Delete(int row) {
  edited_deleted_ = false;
  if (Count() <= 1 || !ValidRow(row)) return Result::kNotAllowed;
  const int count = Count();
  const int edited = store_->CurrentProfileIndex();
  const bool edited_listed = edited < count;
  // The profile edited afterwards: the deleted one's successor (or predecessor, for the last
  // entry) when the live profile itself goes.
  const int keeps = edited != row ? edited : row + 1 < count ? row + 1 : row - 1;
  const std::string edited_name = edited_listed ? names_[keeps] : current_name_;

  bool replaced = false;  // the list no longer holds the deleted entry at its place
  const Result result = [&] {
    // Each entry below moves up one place, files first, then the list; until the last entry
    // has moved, the entry that moved last is listed twice, with the same files in both places.
    for (int k = row; k + 1 < count; ++k) {
      std::vector<std::string> next = names_;
      next[k] = names_[k + 1];
      if (!MoveProfile(k + 1, k) || !WriteList(next, edited_name)) return Result::kFailed;
      names_ = std::move(next);
      replaced = true;
    }
    std::vector<std::string> next(names_.begin(), names_.end() - 1);
    if (!WriteList(next, edited_name)) return Result::kFailed;
    names_ = std::move(next);
    replaced = true;
    // The freed last files belong to no one now.
    return ResetProfile(count - 1) ? Result::kDone : Result::kFailed;
  }();

  // The live profile is found where the list, as written, first names it; while the deleted
  // entry still stands in its place, that is still the live profile.
  if (edited_listed && (edited != row || replaced)) {
    store_->SetCurrentProfileIndex(FindCurrentProfile(names_, edited_name).value_or(keeps));
    edited_deleted_ = edited == row;
  }
  return result;
}

std::optional<int> ProfileList::Close(std::optional<int> selected) {
  if (names_.empty()) return std::nullopt;
  const int row = selected && ValidRow(*selected) ? *selected : 0;
  store_->SetCurrentProfileIndex(row);
  if (has_file_) WriteProfileListFile(ProfileListFilePath(), names_, names_[row]);
  current_name_ = names_[row];
  return row;
}

}  // namespace qm
