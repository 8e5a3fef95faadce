/*
 * Keeps one process-wide array of 700 strings. BuildCatalogue clears it, writes the
 * language-independent entries, then the chosen language's, so a language entry for the same slot
 * wins. CatalogueText reads that array. EnglishCatalogueText instead builds its own English copy
 * on its first call and never looks at BuildCatalogue's result.
 */
#include "catalogue/text_catalogue.h"

#include <array>
#include <span>

#include "catalogue/catalogue_tables.h"

namespace qm {
namespace {

using Slots = std::array<std::string, kCatalogueSlotCount>;

Slots g_slots;
std::string g_language;

void Fill(Slots& slots, std::span<const CatalogueEntry> entries) {
  for (const CatalogueEntry& e : entries) {
    // A slot number outside 0..699 is skipped silently rather than written out of bounds.
    if (e.slot >= 0 && e.slot < kCatalogueSlotCount) slots[e.slot] = e.text;
  }
}

// Compared in this order, exactly.
std::span<const CatalogueEntry> TextsOfLanguage(std::string_view code) {
  if (code == kLanguageChs) return SimplifiedChineseTexts();
  if (code == kLanguageCht) return TraditionalChineseTexts();
  if (code == kLanguageEn) return EnglishTexts();
  if (code == kLanguageDe) return GermanTexts();
  return {};
}

}  // namespace

void BuildCatalogue(std::string_view languageCode) {
  for (std::string& text : g_slots) text.clear();
  g_language = languageCode;
  Fill(g_slots, LanguageIndependentTexts());
  Fill(g_slots, TextsOfLanguage(languageCode));
}

const std::string& CatalogueText(int slot) {
  static const std::string kEmpty;
  if (slot < 0 || slot >= kCatalogueSlotCount) return kEmpty;
  return g_slots[slot];
}

const std::string& EnglishCatalogueText(int slot) {
  // Built once by a function-local static initializer, so later BuildCatalogue calls leave it
  // unchanged.
  static const Slots english = [] {
    Slots slots;
    Fill(slots, LanguageIndependentTexts());
    Fill(slots, EnglishTexts());
    return slots;
  }();
  static const std::string kEmpty;
  if (slot < 0 || slot >= kCatalogueSlotCount) return kEmpty;
  return english[size_t(slot)];
}

const std::string& CatalogueLanguage() { return g_language; }

}  // namespace qm
