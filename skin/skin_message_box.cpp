#include "skin/skin_message_box.h"

#include <QMessageBox>

namespace qm {
namespace {

// The menus' colours (0x6F2929, 0x8F2020) on the skins' dark background.
const char kLook[] =
    "QMessageBox { background-color: #1c1c20; }"
    "QMessageBox QLabel { color: #ffffff; background: transparent; }"
    "QMessageBox QPushButton { color: #ffffff; background-color: #6f2929;"
    " border: 1px solid #8f2020; padding: 4px 14px; min-width: 64px; }"
    "QMessageBox QPushButton:hover { background-color: #8f2020; }"
    "QMessageBox QPushButton:pressed { background-color: #5a1f1f; }"
    "QMessageBox QPushButton:focus { border: 1px solid #ffffff; }";

}  // namespace

void ApplySkinLook(QMessageBox& box) {
  box.setStyleSheet(QString::fromLatin1(kLook));
  // The skins' sans face ("Arial", substituted by a metric-compatible face).
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(13);
  box.setFont(font);
}

}  // namespace qm
