/*
 * Keeps the program folder in a function-local static. It starts as the running executable's
 * folder, or the working directory when that is unknown, and SetProgramFolder replaces it and
 * moves the data folder along with it. NormalizeSkinLiteral reduces a skin literal to its path
 * inside the skin folder, and SkinPath joins that to <ProgramFolder>/Skins.
 */
#include "base/program_folder.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>
#include <system_error>

#include "base/data_folder.h"
#include "base/executable_path.h"

namespace qm {
namespace {

std::filesystem::path& FolderStorage() {
  static std::filesystem::path folder = [] {
    if (std::optional<std::filesystem::path> exe = RunningExecutablePath()) return exe->parent_path();
    std::error_code error;
    return std::filesystem::current_path(error);
  }();
  return folder;
}

}  // namespace

const std::filesystem::path& ProgramFolder() { return FolderStorage(); }

void SetProgramFolder(const std::filesystem::path& folder) {
  FolderStorage() = folder;
  SetDataFolder(folder);
}

std::string NormalizeSkinLiteral(std::string_view literal) {
  std::string path(literal);
  std::replace(path.begin(), path.end(), '\\', '/');
  // Collapse repeated separators and drop leading ones.
  std::string clean;
  for (char c : path) {
    if (c == '/' && (clean.empty() || clean.back() == '/')) continue;
    clean.push_back(c);
  }
  auto lower = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
  };
  // The prefix check ignores case, so "/Skins//Mouse/a.png" becomes "Skins/Mouse/a.png" and then
  // "Mouse/a.png", while "/Mouse/a.png" only loses its separator.
  if (lower(clean.substr(0, 6)) == "skins/") clean.erase(0, 6);
  return clean;
}

std::filesystem::path SkinPath(std::string_view literal) {
  return ProgramFolder() / "Skins" / NormalizeSkinLiteral(literal);
}

}  // namespace qm
