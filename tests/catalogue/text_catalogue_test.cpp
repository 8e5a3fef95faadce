// The text catalogue: which code fills which language, the texts fixed in all four languages,
// and that every slot a window reads has a text.
#include "catalogue/text_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

// The only codes that fill a language; every test that loops over languages builds the catalogue
// once per entry.
const std::vector<std::string> kLanguages = {"EN", "DE", "CHS", "CHT"};

// Every slot a window reads with its English text.
struct EnglishRow {
  int slot;
  const char* text;
};
// Expected texts are compared character for character, trailing blanks included, for example
// "Scroll " and each stage-switch text.
const std::vector<EnglishRow> kEnglish = {
    {6, "Quellmark"}, {9, "Reset"}, {10, "Cancel"}, {11, "Apply"}, {12, "Config"},
    {13, "Top View"}, {14, "Side View"}, {16, "Button Assignment"}, {17, "Macro Manager"},
    {18, "Axis Sensitivity"}, {19, "DPI Setting"}, {20, "Lighting"}, {21, "Polling Rate"},
    {22, "Mouse Speed"}, {23, "Double-Click Speed"}, {24, "Scroll Speed"},
    {25, "Angle Snapping"}, {26, "x-Axis"}, {27, "y-Axis"}, {28, "Button 1"}, {29, "Button 2"},
    {30, "Button 3"}, {31, "Button 4"}, {32, "Button 5"}, {33, "Button 6"}, {34, "Button 7"},
    {35, "Button 8"}, {36, "Button 9"}, {37, "Button 10"}, {38, "Button 11"},
    {39, "Button 12"}, {40, "DPI +"}, {41, "DPI -"}, {42, "DPI Loop"}, {43, "Slow"},
    {44, "Fast"}, {45, "Number of Rows"}, {46, "Scroll One screenn"}, {491, "Standard"},
    {492, "Respiration"}, {493, "Neon"}, {498, "Click"}, {499, "Menu"}, {500, "Scroll "},
    {501, "Forward"}, {502, "Back"}, {504, "DPI Setting +"}, {508, "Additional Commands +"},
    {509, "Multimedia Commands +"}, {510, "Basic Commands +"}, {512, "Assign Keyboard Key"},
    {515, "Macro"}, {516, "Deactivated"}, {517, "Left Tilt Scroll"},
    {518, "Right Tilt Scroll"}, {519, "Double-Click"},
    {523, "At least one button must be set as the \"click\" function."},
    {534, "Switch DPI into the first stage "}, {535, "Switch DPI into the second stage "},
    {536, "Switch DPI into the third stage "}, {537, "Switch DPI into the fourth stage "},
    {538, "Switch DPI into the fifth stage "}, {539, "Switch DPI into the sixth stage "},
    {540, "Switch DPI into the seven stage "}, {545, "Switch to macro key"}, {546, "Exit"},
    {547, "The system did not detect Quellmark gaming mouse!"},
    {548, "The system detect Quellmark gaming mouse."}, {577, "Reset to factory default?"},
    {578, "ATTENTION!!"}, {588, "OFF"}, {589, "ON"},
};

// Slots whose texts are fixed in every language.
struct FourLanguageRow {
  int slot;
  const char* en;
  const char* de;
  const char* chs;
  const char* cht;
};
// An empty string here means the slot is meant to be empty in that language, such as 588 and 589
// in DE and CHT; EmptyByDesign reads exactly that.
const std::vector<FourLanguageRow> kFourLanguageRows = {
    {0, "Setting-EN", "Setting-DE", "Setting-CHS", "Setting-CHT"},
    {6, "Quellmark", "Quellmark", "Quellmark", "Quellmark"},
    {9, "Reset", "Zurücksetzen", "恢复", "重置"},
    {10, "Cancel", "Abbrechen", "取消", "取消"},
    {11, "Apply", "Anwenden", "保存", "套用"},
    {12, "Config", "Spiel-Profile", "配置", "遊戲設定檔"},
    {16, "Button Assignment", "Tastenbelegung", "按钮分配", "按鍵指派"},
    {17, "Macro Manager", "Makro-Manager", "宏管理器", "宏管理器"},
    {18, "Axis Sensitivity", "Achsen-Empfindlichkeit", "X/Y轴设置", "xy 軸靈敏度"},
    {42, "DPI Loop", "DPI Schleife", "DPI loop", "DPI 循環檔"},
    {498, "Click", "Klick", "左键", "點擊"},
    {499, "Menu", "Menü", "右键", "選項"},
    {500, "Scroll ", "Scrollen", "中键", "滾輪"},
    {508, "Additional Commands +", "Zusätzliche-Funktionen +", "Windows +", "基本操作功能 +"},
    {509, "Multimedia Commands +", "Multimedia-Funktionen +", "多媒体 +", "多媒體指令 +"},
    {510, "Basic Commands +", "Grundlegende-Funktionen +", "快捷键 +", "文書處理功能 +"},
    {512, "Assign Keyboard Key", "Keyboard-Taste zuweisen +", "单键", "指派鍵盤按鍵"},
    {516, "Deactivated", "Deaktiviert", "按键关闭", "無作用"},
    {517, "Left Tilt Scroll", "Left Tilt Scroll", "左摇摆滚轮", "Left Tilt Scroll"},
    {523, "At least one button must be set as the \"click\" function.",
     "Mindestens eine Taste muss mit der „Klick“-Funktion belegt sein.", "左键功能必须选择！",
     "至少一鍵須設定為左鍵功能"},
    {534, "Switch DPI into the first stage ", "Switch DPI into the first stage ",
     "DPI切换到第一段 ", "DPI切換到第一段 "},
    {545, "Switch to macro key", "Switch to macro key", "切换到宏", "切換到巨集"},
    {546, "Exit", "Exit", "退出", "退出"},
    {547, "The system did not detect Quellmark gaming mouse!",
     "The system did not detect Quellmark gaming mouse!", "系统没有检测到游戏鼠标Quellmark！",
     "系統沒有檢測到遊戲滑鼠Quellmark！"},
    {548, "The system detect Quellmark gaming mouse.", "The system detect Quellmark gaming mouse.",
     "系统检测到游戏鼠标Quellmark。", "系統檢測到遊戲滑鼠Quellmark。"},
    {577, "Reset to factory default?", "Auf Werkseinstellungen zurücksetzen?",
     "是否恢复到出厂默认值?", "是否恢復到出廠預設值?"},
    {578, "ATTENTION!!", "ACHTUNG!!", "注意!", "警告!!"},
    {588, "OFF", "", "关闭", ""},
    {589, "ON", "", "开启", ""},
};

// Any language other than EN, DE or CHS yields the CHT column; callers only pass entries of
// kLanguages.
const char* TextIn(const FourLanguageRow& row, const std::string& language) {
  if (language == "EN") return row.en;
  if (language == "DE") return row.de;
  if (language == "CHS") return row.chs;
  return row.cht;
}

// A window slot that has no text in a language on purpose.
bool EmptyByDesign(int slot, const std::string& language) {
  // The first row with the slot decides the result. For example, slot 588 in "DE" finds row.de ==
  // "" and returns true. A slot with no row here returns false, so it must have text.
  for (const FourLanguageRow& row : kFourLanguageRows) {
    if (row.slot == slot) return std::string(TextIn(row, language)).empty();
  }
  return false;
}

// These slots hold the same text whatever was built, even after an unknown code. The six profile
// slots run from kSlotProfile1: kSlotProfile1 + 0 reads "PROFILE 1" and kSlotProfile1 + 5 reads
// "PROFILE 6".
void ExpectLanguageIndependentSlots() {
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(CatalogueText(kSlotProfile1 + i), "PROFILE " + std::to_string(i + 1));
  }
  EXPECT_EQ(CatalogueText(258), "LOAD");
  EXPECT_EQ(CatalogueText(259), "SAVE");
  EXPECT_EQ(CatalogueText(260), "RESET");
  EXPECT_EQ(CatalogueText(488), "DPI Stage Color ");
  EXPECT_EQ(CatalogueText(489), "DPI Stage Color ");
}

TEST(TextCatalogue, EnglishTextsOfEverySlotAWindowReads) {
  // CatalogueText reads whichever catalogue was built last, so every test builds before it reads.
  BuildCatalogue("EN");
  for (const EnglishRow& row : kEnglish) EXPECT_EQ(CatalogueText(row.slot), row.text) << row.slot;
  // Checks that the button slots run consecutively from kSlotButton1: the twelfth button is
  // kSlotButton1 + 11.
  EXPECT_EQ(CatalogueText(kSlotButton1 + 11), "Button 12");
  // Likewise the seventh stage-switch slot is kSlotDpiStageSwitch1 + 6.
  EXPECT_EQ(CatalogueText(kSlotDpiStageSwitch1 + 6), "Switch DPI into the seven stage ");
}

TEST(TextCatalogue, FourLanguageRows) {
  for (const std::string& language : kLanguages) {
    SCOPED_TRACE(language);
    BuildCatalogue(language);
    // The catalogue reports the exact code it was built from.
    EXPECT_EQ(CatalogueLanguage(), language);
    for (const FourLanguageRow& row : kFourLanguageRows) {
      EXPECT_EQ(CatalogueText(row.slot), TextIn(row, language)) << "slot " << row.slot;
    }
    ExpectLanguageIndependentSlots();
  }
}

TEST(TextCatalogue, EverySlotAWindowReadsHasATextInEveryLanguage) {
  for (const std::string& language : kLanguages) {
    SCOPED_TRACE(language);
    BuildCatalogue(language);
    for (const EnglishRow& row : kEnglish) {
      // Skips only the slots that kFourLanguageRows leaves empty for this language; every other
      // slot a window reads must be non-empty.
      if (EmptyByDesign(row.slot, language)) continue;
      EXPECT_FALSE(CatalogueText(row.slot).empty()) << "slot " << row.slot;
    }
    // The web address slot is not in kEnglish, so it is checked here on its own.
    EXPECT_FALSE(CatalogueText(kSlotWebAddress).empty());
    // The balloon appends "(800 DPI)" to the stage texts, so each keeps its trailing blank.
    for (int slot = kSlotDpiStageSwitch1; slot < kSlotDpiStageSwitch1 + 7; ++slot) {
      EXPECT_EQ(CatalogueText(slot).back(), ' ') << "slot " << slot;
    }
  }
}

TEST(TextCatalogue, TheNoMouseNoticeHasItsTextsAndPlaceholdersInEveryLanguage) {
  const struct {
    int slot;
    // The count sets both checks below: 1 means "%1" must be present and "%2" absent, and 2 means
    // both must be present.
    int placeholders;  // %1, or %1 and %2
  } slots[] = {{kSlotNoMouse, 0},          {kSlotNoMouseHint, 0},      {kSlotNoPermission, 0},
               {kSlotNoPermissionHint, 1}, {kSlotNoPermissionAfter, 0}, {kSlotCannotOpen, 0},
               {kSlotCannotOpenHint, 2},   {kSlotCopyCommand, 0},       {kSlotCommandCopied, 0}};
  for (const std::string& language : kLanguages) {
    BuildCatalogue(language);
    for (const auto& s : slots) {
      const std::string& text = CatalogueText(s.slot);
      EXPECT_FALSE(text.empty()) << language << " " << s.slot;
      // Presence of the placeholder must equal the expectation, so an extra placeholder fails as
      // surely as a missing one.
      EXPECT_EQ(text.find("%1") != std::string::npos, s.placeholders >= 1) << language << " " << s.slot;
      EXPECT_EQ(text.find("%2") != std::string::npos, s.placeholders >= 2) << language << " " << s.slot;
    }
  }
}

TEST(TextCatalogue, OnlyAnExactCodeSelectsALanguage) {
  // Near misses differ by case, blanks, length or an embedded NUL. std::string("EN\0", 3) has
  // length 3, so it must not match "EN" even though it prints the same.
  const std::vector<std::string> unknown = {"en",  "En",  "EN ", " EN", "de", "chs",
                                            "CHS ", "CH", "ENG", "",    "XX", std::string("EN\0", 3)};
  for (const std::string& code : unknown) {
    SCOPED_TRACE("code '" + code + "'");
    // If an unknown code kept the previous table, the DE texts would still be readable and the
    // empty-text checks below would fail.
    BuildCatalogue("DE");  // a previous build must not leak into the next one
    BuildCatalogue(code);
    // An unknown code leaves every language-dependent slot empty, the label section and the web
    // address included, while ExpectLanguageIndependentSlots still holds.
    EXPECT_EQ(CatalogueText(kSlotLabelSection), "");
    for (const EnglishRow& row : kEnglish) {
      EXPECT_EQ(CatalogueText(row.slot), "") << "slot " << row.slot;
    }
    EXPECT_EQ(CatalogueText(kSlotWebAddress), "");
    ExpectLanguageIndependentSlots();
  }
}

TEST(TextCatalogue, SlotsOutsideTheTableReadEmpty) {
  BuildCatalogue("EN");
  // The values cover a negative slot, one past the end, far past the end, and 1, 15 and 503, which
  // lie inside the range but are never filled. Every one reads as an empty string.
  for (int slot : {-1, kCatalogueSlotCount, 100000, 1, 15, 503}) {
    EXPECT_EQ(CatalogueText(slot), "") << slot;
  }
}

}  // namespace
}  // namespace qm
