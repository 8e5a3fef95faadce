#pragma once
// Message boxes in the program's own look: the dark theme of the skins with white text, the
// deep-red buttons of the menus and the skin's caption font, instead of the desktop's default.
// Texts, icons and buttons stay what the caller gave.
class QMessageBox;

namespace qm {

void ApplySkinLook(QMessageBox& box);

}  // namespace qm
