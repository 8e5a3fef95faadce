#pragma once
// The skins' fonts: the families they ask for ("Arial", "黑体", "宋体") resolved to faces Debian
// installs, and the size of a font from the cell height a skin gives. (SkinFontFace and SkinFont
// are declared with the rest of the skin drawing in skin/skin_image.h.)

namespace qm {

// Registers Qt font substitutions: "Arial" -> Liberation Sans, "黑体"/"宋体" -> WenQuanYi Zen Hei
// or Noto Sans CJK. Call once after the QApplication exists.
void InstallFontSubstitutions();

}  // namespace qm
