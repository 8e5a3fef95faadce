// Generates the store files installed in the program folder: the factory-default settings file
// config.bin, the six profile settings files config0.bin..config5.bin (all the reset defaults),
// the profile list str.ini with the default labels, and the six profile inis str0.ini..str5.ini
// with the language code and the default labels of every language.
//
// Usage: make_store_files [--language CODE] <program folder>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_io.h"
#include "base/profile_file_names.h"
#include "config/profile_settings.h"
#include "catalogue/text_catalogue.h"
#include "ini/private_profile.h"
#include "store/profile_store.h"

namespace {

using qm::ProfileSettings;

constexpr std::string_view kLanguages[] = {qm::kLanguageChs, qm::kLanguageCht, qm::kLanguageEn,
                                           qm::kLanguageDe};

// The label the assignment menu would have composed for a row's default function.
std::string DefaultLabel(const ProfileSettings& record, int row) {
  switch (record.ButtonType[row]) {
    case qm::kFnLeftClick: return qm::CatalogueText(qm::kSlotClick);
    case qm::kFnRightClick: return qm::CatalogueText(qm::kSlotMenu);
    case qm::kFnMiddleClick: return qm::CatalogueText(qm::kSlotScroll);
    case qm::kFnForward: return qm::CatalogueText(qm::kSlotForward);
    case qm::kFnBack: return qm::CatalogueText(qm::kSlotBack);
    case qm::kFnDoubleClick: return qm::CatalogueText(qm::kSlotDoubleClick);
    case qm::kFnDpi:
      switch (record.ButtonDpiAction[row]) {
        case qm::kDpiUp: return qm::CatalogueText(qm::kSlotDpiUp);
        case qm::kDpiDown: return qm::CatalogueText(qm::kSlotDpiDown);
        default: return qm::CatalogueText(qm::kSlotDpiLoop);
      }
    case qm::kFnTiltLeft: return qm::CatalogueText(qm::kSlotLeftTilt);
    case qm::kFnTiltRight: return qm::CatalogueText(qm::kSlotRightTilt);
    default: return qm::CatalogueText(qm::kSlotDeactivated);
  }
}

// One "[Setting-xx]" section per language with the twelve default labels.
std::string LabelSections(const ProfileSettings& defaults) {
  std::string text;
  for (std::string_view language : kLanguages) {
    qm::BuildCatalogue(language);
    text += "[" + qm::CatalogueText(qm::kSlotLabelSection) + "]\n";
    for (int row = 0; row < qm::kButtonCount; ++row)
      text += "Item" + std::to_string(row + 1) + "=" + qm::IniStoredValue(DefaultLabel(defaults, row)) + "\n";
  }
  return text;
}

std::string ProfileList() {
  qm::BuildCatalogue(qm::kLanguageEn);  // profile names are the same in every language
  std::string text = "[Profile]\n";
  text += "CurProfileName=" + qm::CatalogueText(qm::kSlotProfile1) + "\n";
  text += "ItemCount=" + std::to_string(qm::kMaxProfiles) + "\n";
  for (int i = 0; i < qm::kMaxProfiles; ++i)
    text += "Item" + std::to_string(i) + "=" + qm::CatalogueText(qm::kSlotProfile1 + i) + "\n";
  return text;
}

bool Write(const std::filesystem::path& path, std::string_view text) {
  std::vector<uint8_t> bytes(text.begin(), text.end());
  if (qm::WriteFileAtomic(path, bytes)) return true;
  std::fprintf(stderr, "make_store_files: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::string language(qm::kLanguageEn);
  std::filesystem::path folder;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--language") == 0 && i + 1 < argc) {
      language = argv[++i];
    } else if (folder.empty()) {
      folder = argv[i];
    } else {
      folder.clear();
      break;
    }
  }
  if (folder.empty()) {
    std::fprintf(stderr, "usage: make_store_files [--language CODE] <program folder>\n");
    return 2;
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);

  ProfileSettings defaults{};
  qm::ResetSettings(defaults);
  std::string settings(qm::kSettingsFileSize, '\0');
  settings[0] = 1;
  std::memcpy(settings.data() + 1, &defaults, qm::kProfileSettingsSize);

  const std::string labels = LabelSections(defaults);
  bool ok = Write(folder / qm::kInstalledDefaultsName, settings);
  ok = Write(folder / qm::kProfileListName, ProfileList() + labels) && ok;
  for (int n = 0; n < qm::kMaxProfiles; ++n) {
    ok = Write(folder / qm::SettingsFileName(n), settings) && ok;
    ok = Write(folder / qm::ProfileIniName(n), "[Skins]\nLan=" + language + "\n" + labels) && ok;
  }
  return ok ? 0 : 1;
}
