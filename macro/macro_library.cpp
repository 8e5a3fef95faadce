#include "macro/macro_library.h"

#include <algorithm>
#include <numeric>
#include <span>

#include "base/file_io.h"
#include "ini/ini_snapshot.h"
#include "ini/private_profile.h"

namespace qm {
namespace {

bool SameContent(const MacroRecord& a, const MacroRecord& b) {
  return a.name == b.name && a.record_delays == b.record_delays && a.loop_text == b.loop_text &&
         a.lines == b.lines;
}

std::vector<int> Identity(size_t count) {
  std::vector<int> origins(count);
  std::iota(origins.begin(), origins.end(), 0);
  return origins;
}

}  // namespace

MacroLibrary::MacroLibrary(std::filesystem::path store) : path_(std::move(store)) {
  store_existed_ = FileExists(path_);
  // A damaged file would read as a few stray names, or nothing: it is shown as empty instead.
  store_unreadable_ = !path_.empty() && CheckIniFile(path_) == IniFileState::kUnreadable;
  const IniSnapshot snapshot = store_unreadable_ ? IniSnapshot() : IniSnapshot::Read(path_);
  for (std::string& name : ReadMacroNames(snapshot)) {
    MacroSection section = ReadMacroSection(snapshot, name);
    macros_.push_back(MacroRecord{std::move(name), RecordDelaysAfterRead(section.delay_status, false),
                                  std::move(section.loop_text), std::move(section.lines)});
  }
  read_ = macros_;
  origins_ = Identity(macros_.size());
}

std::vector<std::string> MacroLibrary::Names() const {
  std::vector<std::string> names;
  names.reserve(macros_.size());
  for (const MacroRecord& macro : macros_) names.push_back(macro.name);
  return names;
}

std::optional<int> MacroLibrary::Find(std::string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    if (macros_[static_cast<size_t>(i)].name == name) return i;
  }
  return std::nullopt;
}

std::optional<int> MacroLibrary::AddNew(std::string_view macro_word) {
  if (Count() >= kMaxMacroCount) return std::nullopt;
  macros_.push_back(MacroRecord{NewMacroName(Names(), macro_word), false, "1", {}});
  origins_.push_back(-1);
  return Count() - 1;
}

bool MacroLibrary::Delete(int index) {
  if (index < 0 || index >= Count()) return false;
  // Only macros the store holds can have buttons playing them; new ones come after all of
  // those, so their deletes never move a stored macro's number.
  if (origins_[static_cast<size_t>(index)] >= 0) changes_.deleted.push_back(index);
  macros_.erase(macros_.begin() + index);
  origins_.erase(origins_.begin() + index);
  UpdateRenamed();
  return true;
}

MacroNameError MacroLibrary::Rename(int index, std::string_view name, const FitsListRow& fits_row) {
  if (index < 0 || index >= Count()) return MacroNameError::kNone;
  std::vector<std::string> others = Names();
  others.erase(others.begin() + index);
  const MacroNameError error = CheckTypedMacroName(name, others, fits_row);
  if (error != MacroNameError::kNone) return error;
  macros_[static_cast<size_t>(index)].name = std::string(name);
  UpdateRenamed();
  return MacroNameError::kNone;
}

void MacroLibrary::SetContent(int index, bool record_delays, std::string loop_text,
                              std::vector<std::string> lines) {
  if (index < 0 || index >= Count()) return;
  MacroRecord& macro = macros_[static_cast<size_t>(index)];
  macro.record_delays = record_delays;
  macro.loop_text = std::move(loop_text);
  macro.lines = std::move(lines);
}

std::optional<MacroLibrary::NameProblem> MacroLibrary::FirstNameProblem() const {
  const std::vector<std::string> names = Names();
  for (size_t i = 0; i < names.size(); ++i) {
    const MacroNameError error =
        CheckMacroName(names[i], std::span<const std::string>(names).subspan(0, i));
    if (error != MacroNameError::kNone) return NameProblem{static_cast<int>(i), error};
  }
  return std::nullopt;
}

bool MacroLibrary::Modified() const {
  if (!changes_.deleted.empty() || macros_.size() != read_.size()) return true;
  for (size_t i = 0; i < macros_.size(); ++i) {
    if (origins_[i] != static_cast<int>(i) || !SameContent(macros_[i], read_[i])) return true;
  }
  return false;
}

void MacroLibrary::UpdateRenamed() {
  changes_.renamed.clear();
  for (size_t i = 0; i < macros_.size(); ++i) {
    const int origin = origins_[i];
    if (origin >= 0 && macros_[i].name != read_[static_cast<size_t>(origin)].name) {
      changes_.renamed.emplace_back(static_cast<int>(i), macros_[i].name);
    }
  }
}

std::vector<int> MacroLibrary::SectionWriteOrder() const {
  // The macros whose section changes: new ones and those that differ from what was read.
  std::vector<int> fresh;  // their name's section held no other macro of the store
  std::vector<int> taken;  // their name's section held another macro of the store
  std::vector<int> holder(macros_.size(), -1);  // for `taken`: the index in read_ of that macro
  for (size_t i = 0; i < macros_.size(); ++i) {
    const int origin = origins_[i];
    if (origin >= 0 && SameContent(macros_[i], read_[static_cast<size_t>(origin)])) continue;
    for (size_t j = 0; j < read_.size(); ++j) {
      if (static_cast<int>(j) != origin && SameMacroSection(read_[j].name, macros_[i].name)) {
        holder[i] = static_cast<int>(j);
        break;
      }
    }
    (holder[i] < 0 ? fresh : taken).push_back(static_cast<int>(i));
  }
  // A section another macro held is overwritten only after that macro was written under its new
  // name, so it stays readable under one of its names. Names that were swapped round form a
  // cycle no order can keep whole; it is written in list order.
  std::vector<int> order = std::move(fresh);
  std::vector<bool> written(macros_.size(), false);
  for (int i : order) written[static_cast<size_t>(i)] = true;
  auto pending_before = [&](int i) {
    const int held_by = holder[static_cast<size_t>(i)];
    auto moved = std::find(origins_.begin(), origins_.end(), held_by);
    if (moved == origins_.end()) return false;  // that macro was deleted
    const size_t k = static_cast<size_t>(moved - origins_.begin());
    return !written[k] && std::find(taken.begin(), taken.end(), static_cast<int>(k)) != taken.end();
  };
  while (!taken.empty()) {
    auto next = std::find_if(taken.begin(), taken.end(), [&](int i) { return !pending_before(i); });
    if (next == taken.end()) next = taken.begin();
    written[static_cast<size_t>(*next)] = true;
    order.push_back(*next);
    taken.erase(next);
  }
  return order;
}

bool MacroLibrary::WriteChanges() {
  if (macros_.empty() && !store_existed_) return true;
  for (int i : SectionWriteOrder()) {
    if (!WriteMacroSection(path_, macros_[static_cast<size_t>(i)], EmptyMacro::kNoSection)) {
      return false;
    }
  }
  const std::vector<std::string> names = Names();
  std::vector<std::string> read_names;
  for (const MacroRecord& macro : read_) read_names.push_back(macro.name);
  if (names != read_names && !WriteMacroNames(path_, names)) return false;
  // The name list is written, so the edits stand. A section that fails to go is left behind
  // unread; a later macro of that name writes over it.
  for (const std::string& old : read_names) {
    const bool listed = std::any_of(names.begin(), names.end(), [&](const std::string& name) {
      return SameMacroSection(name, old);
    });
    if (!listed) DeleteMacroSection(path_, old);
  }
  return true;
}

std::optional<MacroLibrary::Renumbering> MacroLibrary::Commit() {
  if (FirstNameProblem()) return std::nullopt;
  if (store_unreadable_) {
    const std::optional<std::vector<uint8_t>> clean = ComposeMacroStore(macros_);
    if (!clean || !WriteFileAtomic(path_, *clean)) return std::nullopt;
    store_unreadable_ = false;
  } else if (!WriteChanges()) {
    return std::nullopt;
  }
  store_existed_ = store_existed_ || FileExists(path_);
  read_ = macros_;
  origins_ = Identity(macros_.size());
  Renumbering committed = std::move(changes_);
  changes_ = Renumbering{};
  return committed;
}

}  // namespace qm
