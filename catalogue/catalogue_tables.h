#pragma once
// The catalogue's data, one table per language file; only text_catalogue.cpp reads these.
#include <span>
#include <string_view>

namespace qm {

struct CatalogueEntry {
  int slot;
  std::string_view text;  // UTF-8
};

// The maker's web site, shown in the Help menu in every language.
inline constexpr std::string_view kMakerWebAddress = "https://www.quellmark.example";

std::span<const CatalogueEntry> LanguageIndependentTexts();  // catalogue_common.cpp
std::span<const CatalogueEntry> EnglishTexts();              // catalogue_en.cpp
std::span<const CatalogueEntry> GermanTexts();               // catalogue_de.cpp
std::span<const CatalogueEntry> SimplifiedChineseTexts();    // catalogue_chs.cpp
std::span<const CatalogueEntry> TraditionalChineseTexts();   // catalogue_cht.cpp

}  // namespace qm
