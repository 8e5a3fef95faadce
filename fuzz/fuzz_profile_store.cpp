// Arbitrary store files through the profile store: the profile list, a profile ini, the macro
// library, a settings file and a file offered for import, then the load, save, label and import
// operations. Checks that a save always writes a whole settings file and that an import takes a
// file only when it has exactly the settings file's size.
//
// Input: one selector byte (language), then up to five parts separated by "\n==\n":
//   str.ini, str<n>.ini, record.ini, config<n>.bin (also config.bin), the import file.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "base/program_folder.h"
#include "config/device_image.h"
#include "device/hid_link.h"
#include "emulator/mouse_emulator.h"
#include "catalogue/text_catalogue.h"
#include "session/editing_session.h"
#include "store/profile_store.h"

namespace {

// A ProfileWindow that declines every prompt: no export or import path, no reset, unapplied edits
// discarded, and refusal or normalisation notices ignored, so the harness runs with no user.
class NoWindow : public qm::ProfileWindow {
 public:
  std::optional<std::filesystem::path> AskExportPath(const std::filesystem::path&) override { return {}; }
  std::optional<std::filesystem::path> AskImportPath(const std::filesystem::path&) override { return {}; }
  bool ConfirmReset(const std::string&, const std::string&) override { return false; }
  qm::UnappliedChoice AskUnappliedEdits(const std::string&, bool) override {
    return qm::UnappliedChoice::kDiscard;
  }
  void SetWaitCursor(bool) override {}
  void ImportRefused(const std::filesystem::path&) override {}
  void ImportNormalised(const std::filesystem::path&, const std::vector<std::string>&) override {}
};

// A PointerSettings that reports success for each change and does nothing else.
class NoPointer : public qm::PointerSettings {
 public:
  bool SetMouse(int, int, int) override { return true; }
  bool SetMouseSpeed(int) override { return true; }
  bool SetWheelScrollLines(int) override { return true; }
  bool SetDoubleClickTime(int) override { return true; }
};

// Makes one private temporary folder on the first call and returns the same path after that. A
// mkdtemp failure aborts, since every part of the input is written into this folder.
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-fuzz-store-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return std::filesystem::path(pattern);
  }();
  // Registered after the path exists, so it runs before the path is destroyed.
  static const bool cleanup = [] {
    // The handler calls Folder() again, which only returns the static that is already built, and
    // removes the folder with its files. Errors are dropped through error_code.
    return std::atexit([] {
      std::error_code error;
      std::filesystem::remove_all(Folder(), error);
    }) == 0;
  }();
  (void)cleanup;
  return folder;
}

// Removes whatever an earlier input left at path first, so a part missing from this input means no
// file rather than a stale one. A null bytes pointer stops there.
void Put(const std::filesystem::path& path, const std::string* bytes) {
  std::error_code error;
  std::filesystem::remove(path, error);
  if (bytes == nullptr) return;
  std::ofstream out(path, std::ios::binary);
  out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
}

// The whole file as bytes. A file that cannot be opened gives an empty vector.
std::vector<uint8_t> Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The selector byte picks from these by modulo: byte 7 gives index 2, "EN".
constexpr std::string_view kLanguages[] = {"CHS", "CHT", "EN", "DE", "xx"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An empty input has no selector byte, so it is skipped.
  if (size == 0) return 0;
  const std::filesystem::path& folder = Folder();
  qm::SetProgramFolder(folder);
  // Byte 0 picks both the language (its value mod 5) and the slot (its value divided by 8, mod
  // kMaxProfiles). Byte 43 gives index 3, "DE", and 5 mod kMaxProfiles.
  qm::BuildCatalogue(kLanguages[data[0] % std::size(kLanguages)]);
  const int slot = (data[0] / 8) % qm::kMaxProfiles;

  std::vector<std::string> parts;
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  constexpr std::string_view kSeparator = "\n==\n";
  // At most four separators are cut, so the fifth part takes the rest verbatim, separators
  // included. "A\n==\nB" gives parts A and B, and parts 2 to 4 read as missing.
  while (parts.size() < 4) {
    size_t at = rest.find(kSeparator);
    if (at == std::string_view::npos) break;
    parts.emplace_back(rest.substr(0, at));
    rest.remove_prefix(at + kSeparator.size());
  }
  parts.emplace_back(rest);
  // A pointer to part i, or null when the input had fewer parts, which Put turns into an absent
  // file.
  auto part = [&](size_t i) { return i < parts.size() ? &parts[i] : nullptr; };

  // Part 3 is written as both the slot's settings file and config.bin. Part 1 is also written as
  // import.ini next to import.bin.
  Put(folder / "str.ini", part(0));
  Put(folder / ("str" + std::to_string(slot) + ".ini"), part(1));
  Put(folder / "record.ini", part(2));
  Put(folder / ("config" + std::to_string(slot) + ".bin"), part(3));
  Put(folder / "config.bin", part(3));
  Put(folder / "import.bin", part(4));
  Put(folder / "import.ini", part(1));

  // Zero-initialised. The store is built on record, and the checks below compare the saved file
  // and the import against its bytes.
  qm::ProfileSettings record{};
  qm::ProfileStore store(record);
  store.LoadCurrentProfile();
  store.ReadLanguageCode();
  store.ReadProfileIni();
  store.LoadProfileSlot(slot);
  store.SetCurrentProfileIndex(slot);
  // The save must succeed exactly when a settings part was given. The saved file must be
  // kSettingsFileSize bytes, start with byte 1, and hold record's kProfileSettingsSize bytes right
  // after that.
  const bool had_settings = part(3) != nullptr;
  if (store.SaveCurrentProfile() != had_settings) std::abort();
  if (had_settings) {
    std::vector<uint8_t> saved = Read(folder / ("config" + std::to_string(slot) + ".bin"));
    if (saved.size() != qm::kSettingsFileSize || saved[0] != 1) std::abort();
    if (std::memcmp(saved.data() + 1, &record, qm::kProfileSettingsSize) != 0) std::abort();
  }
  store.WriteAssignmentLabels();

  // Static, so the emulated mouse and the link built on its platform and clock are made once for
  // the process.
  static qm::MouseEmulator mouse;
  static qm::HidLink link(mouse.Platform(), mouse.Clock());
  NoWindow window;
  NoPointer pointer;
  // A copy taken before the import. An import refused because the file is missing or of another
  // size must leave record unchanged byte for byte.
  const qm::ProfileSettings before = record;
  const qm::ImportResult result = qm::ImportProfileFiles(store, folder / "import.bin");
  // The import must report kImported exactly when part 4 exists and is kSettingsFileSize bytes
  // long. Any other outcome aborts.
  const bool right_size = part(4) != nullptr && part(4)->size() == qm::kSettingsFileSize;
  if ((result == qm::ImportResult::kImported) != right_size) std::abort();
  if (!right_size && std::memcmp(&before, &record, sizeof record) != 0) std::abort();
  // Loads record into a live session, then delivers the profile-list-closed message for slot. Any
  // question about unapplied edits gets NoWindow's discard.
  qm::EditingSession session(link, pointer, window);
  session.Edit([&](qm::ProfileSettings& live) { live = record; });
  session.OnProfileListMessage(qm::kProfileListClosed, slot);
  return 0;
}
