// Macro compilation of record.ini files of about 100 KB, 1 MB and 10 MB: twelve macros, each a
// press, a long run of delay lines and a release, so the compiler looks at every line. Prints
// the median time of a compilation with the files read and lines parsed, which grow with the
// file's size (a compilation used to read the file once per key, so its time grew with the
// square of the size).
//
// The program refuses a file above 4 MiB (read as empty); the 10 MB file is also compiled with
// the limit raised, to show that the work itself stays linear.
//
// Usage: macro_compile_bench [runs] [folder]   (default 5 runs, a new temporary folder)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ini/ini_snapshot.h"
#include "ini/ini_text.h"
#include "macro/macro_compiler.h"

namespace {

// About target_bytes of store text: the name list and twelve sections of equal length.
std::string StoreText(size_t target_bytes) {
  constexpr int kMacros = 12;
  std::string text = "[MacroName]\nMacroCount=12\n";
  for (int m = 0; m < kMacros; ++m) {
    text += std::to_string(m) + "=Macro_" + std::to_string(m + 1) + "\n";
  }
  const size_t per_macro = target_bytes / kMacros;
  for (int m = 0; m < kMacros; ++m) {
    std::string section = "[Macro_" + std::to_string(m + 1) + "]\nDelayTimeSelStatus=1\n"
                          "MacroLoopTimes=1\nItemCount=999999\nItem0=A   Dn\n";
    int item = 1;
    while (section.size() < per_macro) {
      section += "Item" + std::to_string(item) + "=" + std::to_string(20 + item % 900) + " ms\n";
      ++item;
    }
    section += "Item" + std::to_string(item) + "=A   Up\n";
    text += section;
  }
  return text;
}

struct Sample {
  double ms = 0;
  uint64_t files = 0;
  uint64_t lines = 0;
};

Sample Median(int runs, const std::function<void()>& compile) {
  std::vector<double> times;
  Sample sample;
  for (int run = 0; run < runs; ++run) {
    const qm::ini_text::ReadCounts before = qm::ini_text::Counts();
    const auto start = std::chrono::steady_clock::now();
    compile();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    times.push_back(std::chrono::duration<double, std::milli>(elapsed).count());
    const qm::ini_text::ReadCounts after = qm::ini_text::Counts();
    sample.files = after.files - before.files;
    sample.lines = after.lines - before.lines;
  }
  std::sort(times.begin(), times.end());
  sample.ms = times[times.size() / 2];
  return sample;
}

void Print(const char* what, size_t bytes, const Sample& sample) {
  std::printf("%-34s %9.2f MB  %9.1f ms  %7.1f ms/MB  %2llu file reads  %9llu lines parsed\n",
              what, double(bytes) / 1e6, sample.ms, sample.ms / (double(bytes) / 1e6),
              static_cast<unsigned long long>(sample.files),
              static_cast<unsigned long long>(sample.lines));
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  std::filesystem::path folder;
  if (argc > 2) {
    folder = std::filesystem::path(argv[2]) / "qm-macro-compile-bench";
    std::filesystem::create_directories(folder);
  } else {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "qm-macro-compile-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    folder = pattern;
  }
  const std::filesystem::path store = folder / "record.ini";
  auto bytes = std::make_unique<uint8_t[]>(qm::kMacroAllSlotsSize);
  qm::MacroSlotBytes slots(bytes.get(), qm::kMacroAllSlotsSize);

  for (size_t size : {size_t{100'000}, size_t{1'000'000}, size_t{10'000'000}}) {
    const std::string text = StoreText(size);
    std::ofstream(store, std::ios::binary | std::ios::trunc) << text;
    const std::string label = "CompileMacros, " + std::to_string(size / 1000) + " KB";
    Print(label.c_str(), text.size(), Median(runs, [&] { qm::CompileMacros(store, slots); }));
    if (text.size() > qm::kIniFileMaxBytes) {
      Print("  the same, limit raised to 16 MiB", text.size(), Median(runs, [&] {
              qm::CompileMacros(qm::IniSnapshot::Read(store, std::uintmax_t{16} << 20), slots);
            }));
    }
  }

  std::error_code error;
  std::filesystem::remove_all(folder, error);
  return 0;
}
