// Store saves through the ini module on the disk the temporary folder lives on: a full
// 124-line macro (WriteMacroSection), the twelve-name macro list (WriteMacroNames) and the
// twelve button-row labels (ProfileStore::WriteAssignmentLabels). Each run changes what it
// writes, so every save really reaches the disk. Prints the median and the slowest run.
//
// Usage: ini_bench [runs] [folder]   (default 15 runs, a new folder under the temporary folder)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/program_folder.h"
#include "ini/private_profile.h"
#include "macro/macro_store.h"
#include "catalogue/text_catalogue.h"
#include "store/profile_store.h"

namespace {

constexpr int kMacroLines = 124;

// A macro of key presses with delays between them, as the recorder stores it.
qm::MacroRecord Macro(const std::string& name, int variant) {
  qm::MacroRecord macro{name, true, "1", {}};
  for (int i = 0; macro.lines.size() < kMacroLines; ++i) {
    std::string key(1, static_cast<char>('A' + (i + variant) % 26));
    macro.lines.push_back(key + "   Dn");
    macro.lines.push_back(std::to_string(20 + (i * 7 + variant) % 200) + " ms");
    macro.lines.push_back(key + "   Up");
    macro.lines.push_back(std::to_string(30 + (i * 11) % 150) + " ms");
  }
  return macro;
}

void Report(const char* what, int runs, const std::function<bool(int)>& save) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const bool ok = save(run);
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (!ok) {
      std::fprintf(stderr, "ini_bench: %s failed\n", what);
      std::exit(1);
    }
  }
  std::sort(times.begin(), times.end());
  std::printf("%-44s median %8.2f ms   max %8.2f ms   (%d runs)\n", what, times[times.size() / 2],
              times.back(), runs);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  std::filesystem::path folder;
  if (argc > 2) {
    folder = std::filesystem::path(argv[2]) / "qm-ini-bench";
    std::filesystem::create_directories(folder);
  } else {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "qm-ini-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    folder = pattern;
  }
  qm::SetProgramFolder(folder);
  qm::BuildCatalogue("EN");

  // A full macro store: twelve macros of 124 lines each.
  const std::filesystem::path store = folder / "record.ini";
  std::vector<std::string> names;
  for (int m = 1; m <= qm::kMaxMacroCount; ++m) names.push_back("Macro_" + std::to_string(m));
  qm::WriteMacroNames(store, names);
  for (int m = 0; m < qm::kMaxMacroCount; ++m) qm::WriteMacroSection(store, Macro(names[m], m));

  Report("WriteMacroSection, 124 lines, 12-macro store", runs, [&](int run) {
    return qm::WriteMacroSection(store, Macro(names[run % names.size()], 100 + run));
  });
  Report("WriteMacroNames, 12 names", runs, [&](int run) {
    std::rotate(names.begin(), names.begin() + 1, names.end());  // a reordered list
    (void)run;
    return qm::WriteMacroNames(store, names);
  });

  // A profile ini with the labels of all four languages, the language code and pointer values.
  const std::filesystem::path ini = qm::ProfileStore::ProfileIniOf(0);
  for (const char* section : {"Setting-CHS", "Setting-CHT", "Setting-EN", "Setting-DE"}) {
    for (int k = 1; k <= qm::kButtonCount; ++k) {
      qm::WritePrivateProfileString(section, "Item" + std::to_string(k), "Left Click", ini);
    }
  }
  qm::WritePrivateProfileString("Skins", "Lan", "EN", ini);
  qm::WritePrivateProfileString("Point", "MouseSpeed_Y", "10", ini);
  qm::ProfileSettings record{};
  qm::ProfileStore profile(record);
  Report("WriteAssignmentLabels, 12 labels", runs, [&](int run) {
    for (int k = 0; k < qm::kButtonCount; ++k) {
      profile.SetAssignmentLabel(k, "Assign Keyboard Key-" + std::to_string(run * 100 + k));
    }
    return profile.WriteAssignmentLabels(ini);
  });

  std::error_code error;
  std::filesystem::remove_all(folder, error);
  return 0;
}
