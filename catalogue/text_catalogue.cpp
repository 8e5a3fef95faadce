#include "catalogue/text_catalogue.h"

#include <array>
#include <span>

#include "catalogue/catalogue_tables.h"

namespace qm {
namespace {

std::array<std::string, kCatalogueSlotCount> g_slots;
std::string g_language;

void Fill(std::span<const CatalogueEntry> entries) {
  for (const CatalogueEntry& e : entries) {
    if (e.slot >= 0 && e.slot < kCatalogueSlotCount) g_slots[e.slot] = e.text;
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
  Fill(LanguageIndependentTexts());
  Fill(TextsOfLanguage(languageCode));
}

const std::string& CatalogueText(int slot) {
  static const std::string kEmpty;
  if (slot < 0 || slot >= kCatalogueSlotCount) return kEmpty;
  return g_slots[slot];
}

const std::string& CatalogueLanguage() { return g_language; }

}  // namespace qm
