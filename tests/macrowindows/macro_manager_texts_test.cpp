// The macro manager's own texts by language, and its catalogue texts in all four languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/text_catalogue.h"
#include "macrowindows/macro_manager_texts.h"

namespace qm {
namespace {

std::vector<std::string_view> All(const MacroManagerTexts& t) {
  return {t.ok, t.cancel, t.start_recording, t.stop_recording, t.title, t.name_header,
          t.event_header, t.options_header, t.record_delays, t.loops, t.new_macro,
          t.delete_macro, t.insert_left, t.insert_middle, t.insert_right, t.insert_delay,
          t.limit_caption, t.limit_text, t.macro_word, t.save_failed};
}

TEST(MacroManagerTexts, EachLanguageHasEveryTextAndAnyOtherCodeNone) {
  for (const char* code : {"EN", "DE", "CHS", "CHT"}) {
    SCOPED_TRACE(code);
    for (std::string_view text : All(MacroManagerTextsFor(code))) EXPECT_FALSE(text.empty());
    BuildCatalogue(code);
    for (int slot = kSlotMacroNameEmpty; slot <= kSlotRecordingUnavailable; ++slot) {
      EXPECT_FALSE(CatalogueText(slot).empty()) << "slot " << slot;
    }
  }
  for (std::string_view text : All(MacroManagerTextsFor("en"))) EXPECT_TRUE(text.empty());
  // The menu's texts keep their spelling.
  EXPECT_EQ(MacroManagerTextsFor("EN").insert_right, "Inset Right Button");
  EXPECT_EQ(MacroManagerTextsFor("EN").insert_delay, "Inset Delay");
  EXPECT_EQ(MacroManagerTextsFor("DE").macro_word, "Makro");
  EXPECT_EQ(MacroManagerTextsFor("CHT").limit_text, "支援最多12 組巨集");
  BuildCatalogue("EN");
}

}  // namespace
}  // namespace qm
