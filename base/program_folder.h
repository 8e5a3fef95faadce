#pragma once
// The program folder: the folder of the running executable, holding the skins and the installed
// default profile files. The profile files in use live in the data folder (base/data_folder.h),
// which is this folder wherever it is writable.
#include <filesystem>
#include <string>
#include <string_view>

namespace qm {

// The executable's folder (as the operating system reports it), unless overridden with SetProgramFolder.
const std::filesystem::path& ProgramFolder();

// Points the program folder elsewhere (tests and tools run on a copy of the built program
// folder); the data folder follows it there.
void SetProgramFolder(const std::filesystem::path& folder);

// The skin path rule: the program's literals write the skin folder as "Skins" or "skins", with
// "/" or "\\" separators, with or without a leading separator, and sometimes give only the path
// relative to the skin folder ("/Mouse/Front/F-4-normal.png"). All of them name one file:
// <ProgramFolder>/Skins/<relative path with '/' separators>.
std::filesystem::path SkinPath(std::string_view literal);

// The relative part of a skin literal ("Skins\\DPISetting\\0.png" -> "DPISetting/0.png").
std::string NormalizeSkinLiteral(std::string_view literal);

}  // namespace qm
