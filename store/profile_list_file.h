#pragma once
// The profile list file: section "Profile" of str.ini in the data folder.
//   CurProfileName   name of the current profile
//   ItemCount        number of entries, 1..6
//   Item0..Item5     the names; an entry's position is its profile number n (config<n>.bin and
//                    str<n>.ini)
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct ProfileListFile {
  bool exists = false;
  std::vector<std::string> names;  // empty unless "ItemCount" is 1..6
  std::string current_name;        // "CurProfileName"
};

// str.ini in the data folder.
std::filesystem::path ProfileListFilePath();

// Reads the list. A missing file, or a count of 0 or more than 6 (or below 0, or not a
// number), gives no entries.
ProfileListFile ReadProfileListFile(const std::filesystem::path& path);

// Rewrites the section in one step: "CurProfileName", then, with entries, "ItemCount" and the
// names. Only into an existing file (the list is never created); false when there is none or it
// cannot be written.
bool WriteProfileListFile(const std::filesystem::path& path, std::span<const std::string> names,
                          std::string_view current_name);

}  // namespace qm
