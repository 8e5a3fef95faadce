#include "macro/macro_store_edits.h"

#include <algorithm>

#include "base/file_io.h"
#include "macro/macro_compiler.h"

namespace qm {
namespace {

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

bool ValidIndex(std::span<const std::string> names, int index) {
  return index >= 0 && static_cast<size_t>(index) < names.size();
}

}  // namespace

bool MacroStoreFile::StoreExists() const { return FileExists(path_); }

bool MacroStoreFile::WriteNames(std::span<const std::string> names) {
  return WriteMacroNames(path_, names);
}

bool MacroStoreFile::WriteSection(const MacroRecord& macro) {
  return WriteMacroSection(path_, macro, EmptyMacro::kNoSection);
}

bool MacroStoreFile::DeleteSection(std::string_view name) {
  return DeleteMacroSection(path_, name);
}

bool SaveMacroEdits(MacroStoreWrites& store, std::span<const std::string> names,
                    const std::optional<MacroRecord>& selected) {
  if (names.empty() || !store.StoreExists()) return true;
  if (!store.WriteNames(names)) return false;
  return !selected || store.WriteSection(*selected);
}

bool RenameMacro(MacroStoreWrites& store, std::vector<std::string>& names, int index,
                 const MacroRecord& macro) {
  if (!ValidIndex(names, index)) return false;
  const std::string old_name = names[static_cast<size_t>(index)];
  std::vector<std::string> renamed = names;
  renamed[static_cast<size_t>(index)] = macro.name;
  if (!store.WriteSection(macro) || !store.WriteNames(renamed)) return false;
  names = std::move(renamed);
  // Sections are found ignoring case: a change of case only has just been written in place of
  // the old section, and deleting "the old one" would delete it. A section that fails to go is
  // left behind unread (a new macro of that name clears it), so the rename still stands.
  if (!SameIgnoringAsciiCase(old_name, macro.name)) store.DeleteSection(old_name);
  return true;
}

bool DeleteMacro(MacroStoreWrites& store, std::vector<std::string>& names, int index) {
  if (!ValidIndex(names, index)) return false;
  std::vector<std::string> remaining = names;
  const std::string name = remaining[static_cast<size_t>(index)];
  remaining.erase(remaining.begin() + index);
  if (!store.WriteNames(remaining)) return false;
  names = std::move(remaining);
  store.DeleteSection(name);  // a section left behind is unread, as after a rename
  return true;
}

bool ClearLeftoverSection(MacroStoreWrites& store, std::string_view new_name) {
  if (!store.StoreExists()) return true;
  return store.DeleteSection(new_name);
}

void CompileManagerSlots(const std::filesystem::path& store, ManagerSlots& slots) {
  CompileMacrosIntoClearedSlots(store, MacroSlotBytes(slots));
}

}  // namespace qm
