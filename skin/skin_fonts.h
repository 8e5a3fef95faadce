#pragma once
// Font families the skins ask for ("Arial", "黑体", "宋体") resolved to faces Debian installs.

namespace qm {

// Registers Qt font substitutions: "Arial" -> Liberation Sans, "黑体"/"宋体" -> WenQuanYi Zen Hei
// or Noto Sans CJK. Call once after the QApplication exists.
void InstallFontSubstitutions();

}  // namespace qm
