/*
 * Reads and rewrites the profile list's section of the list file through the ini calls. A read
 * gives names only when "ItemCount" is 1..kMaxProfiles. A write replaces the whole section at
 * once, and only in a file that already exists.
 */
#include "store/profile_list_file.h"

#include "base/data_folder.h"
#include "base/file_io.h"
#include "base/profile_file_names.h"
#include "ini/private_profile.h"
#include "store/profile_store.h"

namespace qm {
namespace {

constexpr std::string_view kListSection = "Profile";

std::string ItemKey(std::size_t n) { return "Item" + std::to_string(n); }

}  // namespace

std::filesystem::path ProfileListFilePath() { return DataFile(kProfileListName); }

ProfileListFile ReadProfileListFile(const std::filesystem::path& path) {
  ProfileListFile list;
  list.exists = FileExists(path);
  if (!list.exists) return list;
  // The current name is read before the count is checked, so a list with a rejected count still
  // reports its "CurProfileName".
  list.current_name = GetPrivateProfileString(kListSection, "CurProfileName", "", path);
  const long count = LeadingInteger(GetPrivateProfileString(kListSection, "ItemCount", "", path));
  if (count < 1 || count > kMaxProfiles) return list;
  for (long i = 0; i < count; ++i) {
    list.names.push_back(GetPrivateProfileString(kListSection, ItemKey(i), "", path));
  }
  return list;
}

bool WriteProfileListFile(const std::filesystem::path& path, std::span<const std::string> names,
                          std::string_view current_name) {
  // The list file is never created here; a missing file makes the write fail.
  if (!FileExists(path)) return false;
  std::vector<IniKeyWrite> keys;
  keys.emplace_back("CurProfileName", std::string(current_name));
  // With no names the section is rewritten holding only "CurProfileName", with no "ItemCount" or
  // items left in it.
  if (!names.empty()) {
    keys.emplace_back("ItemCount", std::to_string(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) keys.emplace_back(ItemKey(i), names[i]);
  }
  return ReplacePrivateProfileSection(kListSection, keys, path);
}

}  // namespace qm
