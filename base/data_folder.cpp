/*
 * Decides and remembers where profile state is kept. ChooseDataFolder takes the program folder
 * when it is writable; otherwise it uses a per-user folder under the XDG data directory. It fills
 * that folder once from the program folder's .bin and .ini files by copying them into a fresh seed
 * folder and renaming that into place. SelectDataFolder feeds it the real environment, traces the
 * outcome and stores it in process-wide state, which DataFolder, DataFile and DataFolderProblem
 * read. Before anything is stored, DataFolder answers with the program folder.
 */
#include "base/data_folder.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>
#include <vector>

#include "base/file_io.h"
#include "base/program_folder.h"
#include "base/trace.h"

namespace qm {
namespace {

// Seed folder names are this prefix plus kSeedRandomLength characters. IsSeedFolderName checks
// exactly this shape, so both constants must match the names CreateUniqueFolder makes.
constexpr std::string_view kSeedPrefix = ".quellmark-seed-";
constexpr size_t kSeedRandomLength = 6;
constexpr char kFolderName[] = "quellmark";

// Kept in a function-local static, so it exists from the first call on, with no folder and an
// empty problem.
struct DataFolderState {
  std::optional<std::filesystem::path> folder;  // unset: the program folder
  std::string problem;
};

DataFolderState& State() {
  static DataFolderState state;
  return state;
}

std::string ErrnoText(int error) { return std::strerror(error); }

// Only regular .bin and .ini files are seeded. An error while checking the entry makes
// is_regular_file false, so that entry is skipped.
bool IsSeedFile(const std::filesystem::directory_entry& entry) {
  std::error_code error;
  if (!entry.is_regular_file(error)) return false;
  const std::filesystem::path extension = entry.path().extension();
  return extension == ".bin" || extension == ".ini";
}

bool IsEmptyFolder(const std::filesystem::path& folder) {
  std::error_code error;
  // An error, such as a missing or unreadable folder, counts as not empty.
  return std::filesystem::is_empty(folder, error) && !error;
}

// Seed folders of an interrupted first start: never renamed into place, so never in use.
void RemoveStaleSeedFolders(const std::filesystem::path& parent) {
  // Paths are collected first and removed after the listing ends, so the parent is not changed
  // while it is being iterated.
  std::vector<std::filesystem::path> stale;
  std::error_code error;
  std::filesystem::directory_iterator it(parent, error);
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    std::error_code status_error;
    if (IsSeedFolderName(it->path().filename().string()) &&
        std::filesystem::is_directory(std::filesystem::symlink_status(it->path(), status_error))) {
      stale.push_back(it->path());
    }
  }
  for (const std::filesystem::path& folder : stale) {
    std::error_code remove_error;
    std::filesystem::remove_all(folder, remove_error);
    Trace(remove_error ? "Cannot remove the seed folder " + folder.string() + ": " + remove_error.message()
                       : "Removed the seed folder of an interrupted first start: " + folder.string());
  }
}

// Copies the defaults into a new seed folder beside `target` and renames it into place. Empty
// on success, else why not (nothing is left behind then).
std::string Seed(const std::filesystem::path& defaults, const std::filesystem::path& target) {
  const std::filesystem::path parent = target.parent_path();
  RemoveStaleSeedFolders(parent);
  int error = 0;
  // Created in the target's own parent, so the final rename does not cross to another file system.
  std::optional<std::filesystem::path> seed = CreateUniqueFolder(parent, kSeedPrefix, &error);
  if (!seed) return "cannot create a folder in " + parent.string() + ": " + ErrnoText(error);
  // Every failure after the seed folder exists goes through give_up, which removes the folder with
  // all files copied so far and hands back the reason.
  auto give_up = [&](std::string why) {
    std::error_code ignored;
    std::filesystem::remove_all(*seed, ignored);
    return why;
  };

  std::error_code list_error;
  std::filesystem::directory_iterator it(defaults, list_error);
  for (; !list_error && it != std::filesystem::directory_iterator(); it.increment(list_error)) {
    if (!IsSeedFile(*it)) continue;
    std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(it->path(), &error);
    if (!bytes) return give_up("cannot read " + it->path().string() + ": " + ErrnoText(error));
    // Written synced, with the folder entry synced too.
    if (!WriteFileAtomic(*seed / it->path().filename(), *bytes, &error)) {
      return give_up("cannot write into " + seed->string() + ": " + ErrnoText(error));
    }
  }
  // A listing error also ends the loop above. It is checked here, so a partial copy is discarded
  // rather than renamed into place.
  if (list_error) return give_up("cannot list " + defaults.string() + ": " + list_error.message());

  // rename(2) replaces a missing or empty folder in one step; a folder another start has filled
  // meanwhile stays, and is used.
  std::error_code rename_error;
  std::filesystem::rename(*seed, target, rename_error);
  if (rename_error) {
    std::error_code status_error;
    // The target is inspected before the seed is removed. A folder that now has content means
    // another start filled it first, which counts as success.
    const bool filled_meanwhile =
        std::filesystem::is_directory(target, status_error) && !IsEmptyFolder(target);
    // The returned text is dropped; give_up is called here only to remove the seed folder.
    give_up({});
    if (filled_meanwhile) return {};
    return "cannot move the new folder into place: " + rename_error.message();
  }
  // Makes the rename durable. A failed sync is not reported, since the folder is already in place.
  SyncFolder(parent, &error);
  return {};
}

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable and an empty one both give an empty text, and ChooseDataFolder treats them
  // alike.
  return value ? value : "";
}

}  // namespace

const std::filesystem::path& DataFolder() {
  const DataFolderState& state = State();
  return state.folder ? *state.folder : ProgramFolder();
}

std::filesystem::path DataFile(std::string_view name) {
  return DataFolder() / std::filesystem::path(std::string(name));
}

const std::string& DataFolderProblem() { return State().problem; }

void SetDataFolder(const std::filesystem::path& folder, std::string problem) {
  State().folder = folder;
  State().problem = std::move(problem);
}

bool IsSeedFolderName(std::string_view name) {
  // Length comes first: the 16-character prefix plus 6 gives 22, as in ".quellmark-seed-aB3xY9".
  if (name.size() != kSeedPrefix.size() + kSeedRandomLength || !name.starts_with(kSeedPrefix)) {
    return false;
  }
  for (char c : name.substr(kSeedPrefix.size())) {
    // ASCII letters and digits only; any other byte, including a non-ASCII one, rejects the name.
    const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alphanumeric) return false;
  }
  return true;
}

DataFolderChoice ChooseDataFolder(const DataFolderPlace& place) {
  // A writable program folder ends the choice at once, with no environment lookup and no seeding.
  if (place.writable(place.program_folder)) return {place.program_folder, {}, false};

  // Every failure below returns this value: the program folder with a problem set.
  DataFolderChoice choice{place.program_folder, {}, false};
  std::filesystem::path base;
  // The XDG rule: a relative XDG_DATA_HOME is ignored.
  if (!place.xdg_data_home.empty() && std::filesystem::path(place.xdg_data_home).is_absolute()) {
    base = place.xdg_data_home;
  } else if (!place.home.empty()) {
    base = std::filesystem::path(place.home) / ".local" / "share";
  } else {
    choice.problem = "No folder for the profile files: " + place.program_folder.string() +
                     " is read-only and neither XDG_DATA_HOME nor HOME is set";
    return choice;
  }
  const std::filesystem::path folder = base / kFolderName;
  auto fail = [&](const std::string& why) {
    choice.problem = "Cannot use " + folder.string() + " for the profile files: " + why;
    return choice;
  };

  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(folder, error);
  // A file or another non-folder at the target cannot be used. A status error with no entry reads
  // as not existing, and the code goes on to create the folder.
  if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
    return fail("it is not a folder");
  }
  // A folder with content is used as it is and never seeded again; it only has to be writable.
  if (std::filesystem::is_directory(status) && !IsEmptyFolder(folder)) {
    if (!place.writable(folder)) return fail("it is read-only");
    return {folder, {}, false};
  }
  // Only the parent is created here; the target itself appears through the seed's rename. An
  // existing base gives no error.
  std::filesystem::create_directories(base, error);
  if (error) return fail(error.message());
  // The seed folder is created inside base, so base itself must be writable.
  if (!place.writable(base)) return fail(base.string() + " is read-only");
  if (std::string why = Seed(place.program_folder, folder); !why.empty()) return fail(why);
  return {folder, {}, true};
}

DataFolderChoice SelectDataFolder() {
  DataFolderPlace place;
  place.program_folder = ProgramFolder();
  place.xdg_data_home = EnvironmentValue("XDG_DATA_HOME");
  place.home = EnvironmentValue("HOME");
  DataFolderChoice choice = ChooseDataFolder(place);
  if (choice.seeded) Trace("Filled " + choice.folder.string() + " with the default profile files");
  if (!choice.problem.empty()) Trace(choice.problem);
  Trace("Profile files are read and written in " + choice.folder.string());
  // Stored even when there is a problem, so DataFolder then returns the program folder that the
  // choice carries.
  SetDataFolder(choice.folder, choice.problem);
  return choice;
}

}  // namespace qm
