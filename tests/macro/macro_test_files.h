#pragma once
// Temporary folders and store files for the macro tests.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/temp_folder.h"

namespace qm::test {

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
