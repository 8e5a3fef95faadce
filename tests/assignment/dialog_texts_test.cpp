// The texts of the key capture and macro choice dialogs by language.
#include "assignment/dialog_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogue/text_catalogue.h"

namespace qm {
namespace {

// The four known codes get their own texts. Lowercase "en" and the empty code both get the English
// rows, so codes match case-sensitively and anything else falls back to English.
TEST(DialogTexts, KeyDialogByLanguageAndEnglishForAnyOtherCode) {
  struct Case {
    const char* code;
    const char* prompt;
    const char* ok;
    const char* cancel;
  };
  const Case cases[] = {
      {"EN", "Please assign a key", "Ok", "Cancel"},
      {"DE", "Bitte wählen Sie eine Taste aus.", "OK", "Abbrechen"},
      {"CHS", "请输入一个按键", "确定", "取消"},
      {"CHT", "請指派一個鍵盤按鍵", "確定", "取消"},
      {"en", "Please assign a key", "Ok", "Cancel"},
      {"", "Please assign a key", "Ok", "Cancel"},
  };
  for (const Case& c : cases) {
    // Every failure inside this iteration carries the language code, so the failing row can be
    // identified.
    SCOPED_TRACE(c.code);
    // The catalogue is global, so it has to be rebuilt for the code before CurrentKeyDialogTexts
    // reads it.
    BuildCatalogue(c.code);
    const KeyDialogTexts texts = CurrentKeyDialogTexts();
    EXPECT_EQ(texts.prompt, c.prompt);
    EXPECT_EQ(texts.ok, c.ok);
    EXPECT_EQ(texts.cancel, c.cancel);
  }
  // Restores English so later tests in the same process, which read the shared catalogue, see the
  // default texts.
  BuildCatalogue("EN");
}

// Unlike the key dialog, the macro dialog gives empty strings for an unknown code such as "XX".
// Two English mode texts end in a space, and the comparison is exact.
TEST(DialogTexts, MacroDialogByLanguageAndEmptyForAnyOtherCode) {
  struct Case {
    const char* code;
    const char* ok;
    const char* cancel;
    const char* prompt;
    const char* modes[3];
  };
  const Case cases[] = {
      {"EN", "OK", "Cancel", "Please select a macro!",
       {"Macro runs one-time after pressing the button.",
        "Macro runs endless loop until any button is pressed. ",
        "Macro runs endless loop until button is released. "}},
      {"DE", "OK", "Abbrechen", "Bitte wählen Sie ein Makro aus!",
       {"Makro bei Tastendruck einmalig ausführen.",
        "Makro endlos ausführen, bis erneuter Tastendruck erfolgt.",
        "Makro bei dauerhaft gedrückter Taste endlos ausführen."}},
      {"CHS", "确定", "取消", "请从列表框选择一个宏",
       {"重复指定次数或按任意键结束", "重复直到按任意键结束", "重复直到该按键松开结束"}},
      {"CHT", "確定", "取消", "請先選擇巨集",
       {"按下按鍵後可重覆執行", "重覆執行至再次按下任一鍵", "重覆執行至放開此鍵"}},
      {"XX", "", "", "", {"", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    BuildCatalogue(c.code);
    const MacroDialogTexts texts = CurrentMacroDialogTexts();
    EXPECT_EQ(texts.ok, c.ok);
    EXPECT_EQ(texts.cancel, c.cancel);
    EXPECT_EQ(texts.prompt, c.prompt);
    // The cast gives the index the unsigned type used to subscript texts.modes; each language has
    // exactly three modes.
    for (int mode = 0; mode < 3; ++mode) EXPECT_EQ(texts.modes[size_t(mode)], c.modes[mode]);
  }
  // Same restore as above, so the German or Chinese catalogue does not leak into other tests.
  BuildCatalogue("EN");
}

}  // namespace
}  // namespace qm
