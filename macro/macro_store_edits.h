#pragma once
// What the macro manager's edits write into the macro store, and in which order: saving the
// selected macro, renaming, deleting, starting a new macro, and the compilation on OK.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/profile_settings.h"
#include "macro/macro_store.h"

namespace qm {

// The store writes an edit is made of. Each either happens whole or not at all (the store file
// is rewritten atomically); an edit stops at the first write that fails.
class MacroStoreWrites {
 public:
  virtual ~MacroStoreWrites() = default;
  virtual bool StoreExists() const = 0;
  virtual bool WriteNames(std::span<const std::string> names) = 0;
  virtual bool WriteSection(const MacroRecord& macro) = 0;  // no lines: no section
  virtual bool DeleteSection(std::string_view name) = 0;
};

// The writes on the store file at `path`.
class MacroStoreFile final : public MacroStoreWrites {
 public:
  explicit MacroStoreFile(std::filesystem::path path) : path_(std::move(path)) {}
  bool StoreExists() const override;
  bool WriteNames(std::span<const std::string> names) override;
  bool WriteSection(const MacroRecord& macro) override;
  bool DeleteSection(std::string_view name) override;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The manager's save: the name list, then the selected macro's section (deleted when the macro
// has no lines). Writes nothing while the list is empty or the store file does not exist yet.
// False when a write failed.
bool SaveMacroEdits(MacroStoreWrites& store, std::span<const std::string> names,
                    const std::optional<MacroRecord>& selected);

// Renames macro `index` of `names` to macro.name; `macro` is its content as the manager shows
// it. The macro is written under its new name first, then the name list, and only then is the
// old section removed, so a failure (or a crash) at any point leaves the macro readable under
// one of its names. On success names[index] holds the new name; on failure `names` is
// unchanged. The name must have passed CheckTypedMacroName.
bool RenameMacro(MacroStoreWrites& store, std::vector<std::string>& names, int index,
                 const MacroRecord& macro);

// Deletes macro `index`: the name list without it, then its section. On success the name is
// gone from `names`; when the list cannot be written nothing changed.
bool DeleteMacro(MacroStoreWrites& store, std::vector<std::string>& names, int index);

// A new macro starts without lines: a section of its name that an interrupted rename or delete
// left behind is removed (nothing is written when there is none).
bool ClearLeftoverSection(MacroStoreWrites& store, std::string_view new_name);

// The macro manager's own twelve slots, 12 x 130 bytes in a row (the layout of MacroSlots).
using ManagerSlots = std::array<std::uint8_t, kMacroSlotCount * kMacroSlotSize>;

// OK: compiles the store into all twelve slots, cleared first, so an empty name list (or a
// missing store) gives twelve zeroed slots and a deleted macro does not stay in the mouse.
void CompileManagerSlots(const std::filesystem::path& store, ManagerSlots& slots);

}  // namespace qm
