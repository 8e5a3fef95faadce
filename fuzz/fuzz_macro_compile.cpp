// Arbitrary bytes as record.ini: every name is read with its section, then the store is
// compiled on both paths into twelve slots allocated at their exact size, so ASan stops any
// write past the last slot; bytes 128 and 129 of each slot must keep their marker.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "macro/macro_compiler.h"
#include "macro/macro_store.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "macro compile fuzz: %s\n", what);
    std::abort();
  }
}

struct TempStore {
  TempStore() {
    std::filesystem::path root = std::filesystem::temp_directory_path();
    if (std::filesystem::is_directory("/dev/shm")) root = "/dev/shm";
    std::string pattern = (root / "qm-fuzz-macro-XXXXXX").string();
    Check(::mkdtemp(pattern.data()) != nullptr, "no temporary folder");
    folder = pattern;
    file = folder / "record.ini";
  }
  ~TempStore() {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
  }
  std::filesystem::path folder;
  std::filesystem::path file;
};

constexpr uint8_t kMarker = 0xA5;

void CompileAndCheck(const std::filesystem::path& store, bool cleared) {
  auto bytes = std::make_unique<uint8_t[]>(qm::kMacroAllSlotsSize);
  std::fill_n(bytes.get(), qm::kMacroAllSlotsSize, kMarker);
  qm::MacroSlotBytes slots(bytes.get(), qm::kMacroAllSlotsSize);
  if (cleared) {
    qm::CompileMacrosIntoClearedSlots(store, slots);
  } else {
    qm::CompileMacros(store, slots);
  }
  for (int i = 0; i < qm::kMacroSlotCount; ++i) {
    const uint8_t* tail = bytes.get() + i * qm::kMacroSlotSize + qm::kMacroSlotBytesSent;
    uint8_t expected = cleared ? 0 : kMarker;
    Check(tail[0] == expected && tail[1] == expected, "bytes 128..129 of a slot were written");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const TempStore store;
  {
    std::ofstream out(store.file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  for (const std::string& name : qm::ReadMacroNames(store.file)) {
    qm::MacroSection section = qm::ReadMacroSection(store.file, name);
    Check(section.lines.size() <= qm::kMaxStoreEntries, "more lines than a reader returns");
  }
  CompileAndCheck(store.file, false);
  CompileAndCheck(store.file, true);
  return 0;
}
