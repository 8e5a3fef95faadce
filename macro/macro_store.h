#pragma once
// The macro store "record.ini": a name list and one section per macro.
//
//   [MacroName]                 [Macro_1]
//   MacroCount=2                DelayTimeSelStatus=1
//   0=Macro_1                   MacroLoopTimes=1
//   1=Macro_2                   ItemCount=3
//                               Item0=A   Dn
//                               Item1=120 ms
//                               Item2=A   Up
//
// The position of a name in the list is the macro's number (device slot, button assignment).
// Every operation takes the store file's path and reads it once or rewrites it through the ini
// module; nothing is kept between operations (the readers also take a snapshot, so a caller
// reading the names and then several sections reads the file once). Writers rewrite whole
// sections. A value is read back as written, also a line the ini module has to quote (outer
// blanks, enclosing quotes, as in the line "   Dn" of a key without a name).
//
// Names are refused (the write reports failure and changes nothing) when they could not be
// stored as themselves or would clash in the file: empty, "MacroName" in any case, another
// macro's name ignoring ASCII case (both would share one section), holding '[', ']', '=' or a
// line break, starting or ending with a blank, enclosed in quotes, or longer than a value can be
// read back (1023 characters).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ini/ini_snapshot.h"

namespace qm {

inline constexpr int kMaxMacroCount = 12;

// Section and key names of the store.
inline constexpr std::string_view kMacroNameSection = "MacroName";
inline constexpr std::string_view kMacroCountKey = "MacroCount";
inline constexpr std::string_view kDelayStatusKey = "DelayTimeSelStatus";
inline constexpr std::string_view kLoopTimesKey = "MacroLoopTimes";
inline constexpr std::string_view kItemCountKey = "ItemCount";

// "Item<index>", the key of line index.
std::string MacroItemKey(long long index);

// The keys "<prefix><n>" the section holds (n in decimal without leading zeros) with their
// values, ascending by n. A count read from the file may claim far more entries than the file
// has, so readers look only at the keys that are there (every other entry reads empty anyway).
struct IndexedEntry {
  long long index;
  std::string value;
};
std::vector<IndexedEntry> IndexedEntries(const IniSnapshot& store, std::string_view section,
                                         std::string_view prefix);

// Longest name list or line list a reader returns; a larger count can only come from a file
// edited by hand, and its entries from there on are left out.
inline constexpr int kMaxStoreEntries = 10000;

// <data folder>/record.ini.
std::filesystem::path MacroStorePath();

// One macro as its section holds it.
struct MacroRecord {
  std::string name;
  bool record_delays = false;      // "DelayTimeSelStatus"
  std::string loop_text;           // "MacroLoopTimes", written unchanged
  std::vector<std::string> lines;  // "Item0".."Item<m-1>"
};

// A macro's section as read. delay_status is the number read from "DelayTimeSelStatus";
// apply it to the option with RecordDelaysAfterRead.
struct MacroSection {
  std::string loop_text;
  int delay_status = 0;
  std::vector<std::string> lines;
};

// "DelayTimeSelStatus": 1 turns the option on, 0 (or missing) off, any other number leaves it.
bool RecordDelaysAfterRead(int delay_status, bool current);

enum class MacroNameError {
  kNone,
  kEmpty,
  kReserved,            // the name list's own section name
  kDuplicate,           // equals another macro's name, ignoring ASCII case
  kForbiddenCharacter,  // '[', ']', '=', CR or LF
  kSurroundingBlanks,   // would lose its outer blanks on the way back
  kQuoted,              // would lose its enclosing quotes on the way back
  kTooLong,             // more than 1023 characters
};

// Checks one name against the rules above; others are the other macros' names.
MacroNameError CheckMacroName(std::string_view name, std::span<const std::string> others = {});

// Checks a whole name list: every name valid and no two equal ignoring ASCII case.
MacroNameError CheckMacroNames(std::span<const std::string> names);

// Whether two names find the same section: equal ignoring ASCII case.
bool SameMacroSection(std::string_view a, std::string_view b);

// The name list in order; empty when the file does not exist. Entries beyond twelve (a file
// edited by hand) are kept; trailing entries the file does not hold are left out.
std::vector<std::string> ReadMacroNames(const std::filesystem::path& store);
std::vector<std::string> ReadMacroNames(const IniSnapshot& store);

// A macro's section; a missing file or section gives empty texts, delay status 0, no lines.
// A missing "Item" key inside the count reads as an empty line.
MacroSection ReadMacroSection(const std::filesystem::path& store, std::string_view name);
MacroSection ReadMacroSection(const IniSnapshot& store, std::string_view name);

// Rewrites the name list: "MacroCount" first, then "0".."n-1". An empty list is written as
// MacroCount=0 plus an empty key "0". False when a name is refused or the write failed
// (nothing written either way: the file is rewritten once).
bool WriteMacroNames(const std::filesystem::path& store, std::span<const std::string> names);

// What WriteMacroSection does with a macro without lines.
enum class EmptyMacro {
  kNoSection,    // the section is deleted and not written again (the manager's save)
  kKeepSection,  // the keys are written with ItemCount=0 (a recording that caught no keys)
};

// Deletes the macro's section and writes it again: "DelayTimeSelStatus", "MacroLoopTimes",
// "ItemCount", "Item0".. in that order, in one rewrite of the file. False when the name is
// refused or the write failed (nothing written either way).
bool WriteMacroSection(const std::filesystem::path& store, const MacroRecord& macro,
                       EmptyMacro empty = EmptyMacro::kNoSection);

// Deletes the macro's section. Refuses names that are not valid macro names, so the name
// list's own section can never be deleted through it.
bool DeleteMacroSection(const std::filesystem::path& store, std::string_view name);

// The bytes of a store holding exactly `macros`, made from nothing (for a store file that cannot
// be read and is replaced whole): each macro's section as WriteMacroSection writes it with
// EmptyMacro::kNoSection, in order, then the name list as WriteMacroNames writes it. nullopt when
// a name is refused.
std::optional<std::vector<uint8_t>> ComposeMacroStore(std::span<const MacroRecord> macros);

}  // namespace qm
