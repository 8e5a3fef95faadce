/*
 * Reads the texts of the key capture and macro choice dialogs from the catalogue, slot by slot.
 */
#include "assignment/dialog_texts.h"

#include "catalogue/text_catalogue.h"

namespace qm {
namespace {

// Only these four language codes count as known.
bool KnownLanguage(const std::string& code) {
  return code == kLanguageEn || code == kLanguageDe || code == kLanguageChs ||
         code == kLanguageCht;
}

}  // namespace

KeyDialogTexts CurrentKeyDialogTexts() {
  const bool known = KnownLanguage(CatalogueLanguage());
  // For an unknown language, every key dialog text comes from the English catalogue instead.
  auto text = [known](int slot) { return known ? CatalogueText(slot) : EnglishCatalogueText(slot); };
  return {text(kSlotKeyDialogPrompt), text(kSlotKeyDialogOk), text(kSlotCancel),
          text(kSlotKeyNotAssignable)};
}

MacroDialogTexts CurrentMacroDialogTexts() {
  MacroDialogTexts texts;
  texts.ok = CatalogueText(kSlotMacroDialogOk);
  texts.cancel = CatalogueText(kSlotCancel);
  texts.prompt = CatalogueText(kSlotMacroDialogPrompt);
  for (int mode = 0; mode < kMacroModeCount; ++mode) {
    // Mode texts sit in consecutive slots starting at kSlotMacroModeOnce, one slot per run mode.
    texts.modes[size_t(mode)] = CatalogueText(kSlotMacroModeOnce + mode);
  }
  return texts;
}

}  // namespace qm
