// Reads the layer table (LAYERS.md) and checks every include of every source folder against it:
// a folder includes only headers of the folders its row allows, and core folders include no Qt,
// Linux or X11 header.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// One table row: kind is the second cell, compared with "core" below; allowed holds the third
// cell's folder names, split on whitespace.
struct Layer {
  std::string kind;
  std::set<std::string> allowed;
};

// The tree root comes from QM_SOURCE_DIR, else the working directory; a wrong root leaves
// ReadTable with an empty map.
fs::path SourceDir() {
  const char* dir = std::getenv("QM_SOURCE_DIR");
  return dir ? fs::path(dir) : fs::path(".");
}

// Drops whatever precedes the first bar and trims spaces, not tabs, from each cell. "| config |
// core | |" gives config, core and an empty cell, because nothing after the last bar is read as a
// cell.
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::stringstream in(row);
  std::string cell;
  std::getline(in, cell, '|');  // before the first bar
  while (std::getline(in, cell, '|')) {
    const auto first = cell.find_first_not_of(' ');
    const auto last = cell.find_last_not_of(' ');
    cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
  }
  return cells;
}

std::map<std::string, Layer> ReadTable(const fs::path& file) {
  std::map<std::string, Layer> table;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    // Only lines opening with a bar and a space count as rows, so prose and "|---|" separators are
    // skipped.
    if (line.rfind("| ", 0) != 0) continue;
    std::vector<std::string> cells = Cells(line);
    // Skips short rows, the header row and separators written with spaces; a folder listed twice
    // keeps its last row.
    if (cells.size() < 3 || cells[0] == "folder" || cells[0].find("---") != std::string::npos) continue;
    Layer layer{cells[1], {}};
    std::stringstream deps(cells[2]);
    for (std::string dep; deps >> dep;) layer.allowed.insert(dep);
    table[cells[0]] = layer;
  }
  return table;
}

// The table's folder a file belongs to: the longest listed folder that holds it.
std::string FolderOf(const std::map<std::string, Layer>& table, const std::string& relative) {
  std::string best;
  for (const auto& [folder, layer] : table) {
    // Comparing against the folder plus "/" keeps "store" from claiming "storage/x.h"; when
    // nothing matches, the result is the empty string.
    if (relative.rfind(folder + "/", 0) == 0 && folder.size() > best.size()) best = folder;
  }
  return best;
}

bool IsSystemHeaderForbiddenInCore(const std::string& header) {
  // Matches the whole name only: Q followed by letters only, anything under a Qt-prefixed, X11,
  // linux, sys or gio folder, the single headers listed, and any name starting with fuse.
  static const std::regex forbidden(R"(^(Q[A-Za-z]*|Qt[A-Za-z]*/.*|X11/.*|linux/.*|sys/.*|unistd\.h|fcntl\.h|poll\.h|libudev\.h|gio/.*|glib\.h|fuse.*)$)");
  return std::regex_match(header, forbidden);
}

struct Violation {
  std::string file;
  std::string include;
};

// Violations come in table folder order, then directory order, then line order. Only files
// directly in a listed folder are read, because the iterator does not descend.
std::vector<Violation> Scan(const fs::path& root, const std::map<std::string, Layer>& table) {
  std::vector<Violation> found;
  static const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
  static const std::regex angled(R"(^\s*#\s*include\s*<([^>]+)>)");
  for (const auto& [folder, layer] : table) {
    const fs::path dir = root / folder;
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir)) {
      const fs::path path = entry.path();
      const std::string ext = path.extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const std::string relative = fs::relative(path, root).generic_string();
      if (FolderOf(table, relative) != folder) continue;
      std::ifstream in(path);
      std::string line;
      std::smatch match;
      while (std::getline(in, line)) {
        if (std::regex_search(line, match, quoted)) {
          const std::string header = match[1];
          const std::string target = FolderOf(table, header);
          // A header under no listed folder, such as a bare "x.h", passes, and so does one from
          // the file's own folder.
          if (target.empty() || target == folder) continue;
          if (!layer.allowed.count(target)) found.push_back({relative, header});
        } else if (std::regex_search(line, match, angled)) {
          // Angled includes are checked only in core folders.
          if (layer.kind == "core" && IsSystemHeaderForbiddenInCore(match[1])) {
            found.push_back({relative, "<" + std::string(match[1]) + ">"});
          }
        }
      }
    }
  }
  return found;
}

TEST(Layers, TableListsEveryFolderWithKnownDependencies) {
  const auto table = ReadTable(SourceDir() / "LAYERS.md");
  // Requires ten rows at least, so a missing table fails here instead of the other tests passing
  // on an empty map.
  ASSERT_GE(table.size(), 10u) << "LAYERS.md not found or not parsed";
  for (const auto& [folder, layer] : table) {
    for (const std::string& dep : layer.allowed) {
      EXPECT_TRUE(table.count(dep)) << folder << " lists unknown folder " << dep;
    }
    if (layer.kind == "core") {
      for (const std::string& dep : layer.allowed) {
        EXPECT_EQ(table.at(dep).kind, "core") << "core folder " << folder << " may not use " << dep;
      }
    }
  }
}

TEST(Layers, CoreFoldersFormAStackWithoutCycles) {
  const auto table = ReadTable(SourceDir() / "LAYERS.md");
  // Depth-first search for a cycle through the allowed dependencies.
  std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
  std::function<bool(const std::string&)> cyclic = [&](const std::string& folder) {
    // Reaching a folder still on the current path closes a cycle. The state is kept across the
    // outer loop, so each folder is searched once.
    if (state[folder] == 1) return true;
    if (state[folder] == 2) return false;
    state[folder] = 1;
    for (const std::string& dep : table.at(folder).allowed) {
      if (table.count(dep) && cyclic(dep)) return true;
    }
    state[folder] = 2;
    return false;
  };
  for (const auto& [folder, layer] : table) EXPECT_FALSE(cyclic(folder)) << folder;
}

TEST(Layers, EveryIncludeKeepsToItsLayer) {
  const auto table = ReadTable(SourceDir() / "LAYERS.md");
  for (const Violation& v : Scan(SourceDir(), table)) {
    ADD_FAILURE() << v.file << " includes " << v.include << ", which its layer does not allow";
  }
}

TEST(Layers, ScanCatchesAPlantedInclude) {
  qm::test::TempFolder folder;
  const fs::path& root = folder.path();
  fs::create_directories(root / "config");
  fs::create_directories(root / "store");
  std::ofstream(root / "LAYERS.md") << "| folder | layer | may include |\n|---|---|---|\n"
                                       "| config | core | |\n| store | core | config |\n";
  std::ofstream(root / "config" / "a.cpp") << "#include \"store/b.h\"\n#include <QString>\n";
  std::ofstream(root / "store" / "b.h") << "#include \"config/a.h\"\n#include <vector>\n";
  const auto found = Scan(root, ReadTable(root / "LAYERS.md"));
  // a.cpp breaks both rules, and config sorts before store, so its two violations come first. b.h
  // includes a folder that store allows and a header the core pattern does not match.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].include, "store/b.h");
  EXPECT_EQ(found[1].include, "<QString>");
}

}  // namespace
