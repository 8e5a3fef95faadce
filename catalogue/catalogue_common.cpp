// Catalogue texts that are the same in every language (and present even for an unknown code).
#include "catalogue/catalogue_tables.h"

namespace qm {
namespace {

constexpr CatalogueEntry kTexts[] = {
    {252, "PROFILE 1"},
    {253, "PROFILE 2"},
    {254, "PROFILE 3"},
    {255, "PROFILE 4"},
    {256, "PROFILE 5"},
    {257, "PROFILE 6"},
    {258, "LOAD"},
    {259, "SAVE"},
    {260, "RESET"},
    {488, "DPI Stage Color "},
    {489, "DPI Stage Color "},
};

}  // namespace

std::span<const CatalogueEntry> LanguageIndependentTexts() { return kTexts; }

}  // namespace qm
