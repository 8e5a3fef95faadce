// The profile list page's texts in the four languages.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "catalogue/text_catalogue.h"

namespace qm {
namespace {

// Each case rebuilds the catalogue for one language code and reads the page's texts back, and a
// last pass builds it for the lowercase code "en" and expects the whole page to read empty.
TEST(ProfileListTextsTest, PageTextsByLanguage) {
  struct Case {
    std::string_view code;
    std::array<std::string_view, 10> texts;  // title .. limit message, slots 640..649
  } cases[] = {
      {"EN", {"Configuration", "Profile", "New", "Delete", "Edit", "Copy", "Load", "Save",
              "ATTENTION!", "Up to 6 Profiles Possible."}},
      {"DE", {"Game Profil", "Profil", "Neu", "Löschen", "Bearbeiten", "Kopieren", "Laden",
              "Speichern", "ACHTUNG!", "Maximal 6 Profile möglich."}},
      {"CHS", {"配置", "Profile", "新建", "删除", "编辑", "复制", "加载", "保存", "警告",
               "最多可以存储6个配置。"}},
      {"CHT", {"配置", "設定檔", "新建", "刪除", "編輯", "複製", "載入", "儲存", "注意!",
               "支援最多六組設定檔。"}},
  };
  for (const Case& c : cases) {
    BuildCatalogue(c.code);
    for (int i = 0; i < 10; ++i) {
      // The array follows slot order: texts[0] is read from the title slot and texts[9] from the
      // slot nine places after it.
      EXPECT_EQ(CatalogueText(kSlotProfileListTitle + i), c.texts[i]) << c.code << " " << i;
    }
    // These three message slots are only required to hold some text in each language, not a set
    // wording.
    for (int slot : {kSlotProfileNameEmpty, kSlotProfileNameTaken, kSlotProfileFilesFailed}) {
      EXPECT_FALSE(CatalogueText(slot).empty()) << c.code << " " << slot;
    }
  }
  BuildCatalogue("en");
  // Both ends are included, so the check runs from the title slot through the files-failed slot.
  for (int slot = kSlotProfileListTitle; slot <= kSlotProfileFilesFailed; ++slot) {
    EXPECT_TRUE(CatalogueText(slot).empty()) << slot;
  }
}

}  // namespace
}  // namespace qm
