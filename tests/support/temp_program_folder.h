#pragma once
// A temporary folder that the program folder points at while it lives; the previous program
// folder comes back afterwards.
#include <filesystem>

#include "base/program_folder.h"
#include "tests/support/temp_folder.h"

namespace qm::test {

class TempProgramFolder : public TempFolder {
 public:
  TempProgramFolder() : previous_(ProgramFolder()) { SetProgramFolder(path()); }
  ~TempProgramFolder() { SetProgramFolder(previous_); }

 private:
  std::filesystem::path previous_;
};

}  // namespace qm::test
