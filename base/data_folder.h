#pragma once
// The data folder: where the profile state is read and written (the profile files config*.bin
// and str*.ini, the profile list str.ini, the macro store record.ini, the label files, exports
// proposed there). Where the program folder is writable (the build folder, a per-user install)
// it is the program folder. Where it is not (a system install) it is a per-user folder under the
// XDG data directory, filled once from the defaults installed in the program folder. Skins are
// read from the program folder either way.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "base/folder_access.h"

namespace qm {

// The folder chosen at start-up (SelectDataFolder); until then, and after SetProgramFolder, the
// program folder.
const std::filesystem::path& DataFolder();

// A file directly inside the data folder ("config0.bin", "str.ini", "record.ini").
std::filesystem::path DataFile(std::string_view name);

// Why the per-user folder could not be had at start-up; empty when it could (or was not needed).
const std::string& DataFolderProblem();

// Makes `folder` the data folder, with the problem that led to it (empty: none).
void SetDataFolder(const std::filesystem::path& folder, std::string problem = {});

// What the choice depends on.
struct DataFolderPlace {
  std::filesystem::path program_folder;
  std::string xdg_data_home;  // $XDG_DATA_HOME; empty when unset
  std::string home;           // $HOME; empty when unset
  // Whether the process may write into a folder; tests (run as root) pass their own answer.
  std::function<bool(const std::filesystem::path&)> writable = FolderWritable;
};

struct DataFolderChoice {
  // Where the profile state lives. After a problem, the program folder: its defaults still load,
  // and saving fails there with the save's own notice.
  std::filesystem::path folder;
  std::string problem;  // empty, or why the per-user folder could not be had (names the folder)
  bool seeded = false;  // this call filled the per-user folder from the program folder
};

// The one place the data folder is decided. The per-user folder is $XDG_DATA_HOME/quellmark
// (XDG_DATA_HOME unset or relative: $HOME/.local/share/quellmark). When it is missing or empty
// it is filled from the program folder's *.bin and *.ini files atomically: the copies go into a
// new sibling folder (".quellmark-seed-XXXXXX"), are synced, and the folder is renamed into
// place, so an interrupted first start leaves either no folder or a complete one. Seed folders
// left by an interrupted start are removed first.
DataFolderChoice ChooseDataFolder(const DataFolderPlace& place);

// The running program's choice, from ProgramFolder() and the environment. It becomes
// DataFolder() and DataFolderProblem(); the folder chosen, a seeding and a problem are traced.
// Call it once at start-up, before any profile file is read, while no other instance runs.
DataFolderChoice SelectDataFolder();

// True for the name of a seed folder: ".quellmark-seed-" and six ASCII letters or digits.
bool IsSeedFolderName(std::string_view name);

}  // namespace qm
