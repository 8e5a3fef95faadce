#pragma once
// Temporary folders and store files for the macro tests.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace qm::test {

class TempFolder {
 public:
  TempFolder() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("qm-macro-" + std::to_string(random()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::filesystem::path File(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline void WriteText(const std::filesystem::path& file, std::string_view text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A store text with one macro per entry: name, loop text, lines (an empty loop text leaves the
// key out).
struct StoreMacro {
  std::string name;
  std::string loop_text;
  std::vector<std::string> lines;
};

inline std::string StoreText(const std::vector<StoreMacro>& macros) {
  std::string text = "[MacroName]\nMacroCount=" + std::to_string(macros.size()) + "\n";
  for (size_t i = 0; i < macros.size(); ++i) {
    text += std::to_string(i) + "=" + macros[i].name + "\n";
  }
  for (const StoreMacro& macro : macros) {
    if (macro.lines.empty() && macro.loop_text.empty()) continue;
    text += "[" + macro.name + "]\nDelayTimeSelStatus=0\n";
    if (!macro.loop_text.empty()) text += "MacroLoopTimes=" + macro.loop_text + "\n";
    text += "ItemCount=" + std::to_string(macro.lines.size()) + "\n";
    for (size_t j = 0; j < macro.lines.size(); ++j) {
      text += "Item" + std::to_string(j) + "=" + macro.lines[j] + "\n";
    }
  }
  return text;
}

}  // namespace qm::test
