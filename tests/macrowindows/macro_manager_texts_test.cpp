// The macro manager's own texts by language, and its catalogue texts in all four languages.
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/text_catalogue.h"
#include "macro/macro_recorder.h"
#include "macrowindows/macro_manager_layout.h"
#include "macrowindows/macro_manager_texts.h"
#include "skin/skin_image.h"

namespace qm {
namespace {

std::vector<std::string_view> All(const MacroManagerTexts& t) {
  return {t.ok, t.cancel, t.start_recording, t.stop_recording, t.title, t.name_header,
          t.event_header, t.options_header, t.record_delays, t.loops, t.new_macro,
          t.delete_macro, t.insert_left, t.insert_middle, t.insert_right, t.insert_delay,
          t.limit_caption, t.limit_text, t.macro_word, t.save_failed, t.recorded_events,
          t.recording_full, t.keys_left_out, t.rename_first, t.store_unreadable};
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

// The texts that name a count or a name carry its place in every language, and the count under
// the record button fits its box in the window's font at its widest.
TEST(MacroManagerTexts, PlaceholdersAndTheRecordedCountFit) {
  for (const char* code : {"EN", "DE", "CHS", "CHT"}) {
    SCOPED_TRACE(code);
    const MacroManagerTexts& t = MacroManagerTextsFor(code);
    for (std::string_view text : {t.recorded_events, t.recording_full, t.rename_first,
                                  t.store_unreadable}) {
      EXPECT_NE(text.find("%1"), std::string_view::npos) << text;
    }
    EXPECT_NE(t.recorded_events.find("%2"), std::string_view::npos);
    const QFont font = SkinFont(SkinFontFace(SkinFontKind::kPage, code),
                                macrolayout::kWindowFontHeight, macrolayout::kWindowFontWeight);
    const QString widest = QString::fromUtf8(t.recorded_events.data(),
                                              qsizetype(t.recorded_events.size()))
                               .arg(kMaxRecordedEvents)
                               .arg(kMaxRecordedEvents);
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(widest),
              macrolayout::kRecordedEvents.ToQRect().width());
  }
}

}  // namespace
}  // namespace qm
