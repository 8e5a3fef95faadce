/*
 * Resolves the skins' font families to installed faces and turns a skin's cell height into a font.
 * InstallFontSubstitutions registers fallback faces with Qt's substitution table. SkinFontFace
 * picks one of three face names from the language code and the kind of text. SkinFont builds the
 * QFont and remembers, per face, cell height and weight, the pixel size it found.
 */
#include "skin/skin_fonts.h"

#include "skin/skin_image.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

namespace qm {

void InstallFontSubstitutions() {
  const QStringList latin{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
  const QStringList cjk{QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC"),
                        QStringLiteral("Noto Sans CJK TC")};
  QFont::insertSubstitutions(QStringLiteral("Arial"), latin);
  QFont::insertSubstitutions(QString::fromUtf8("黑体"), cjk);
  QFont::insertSubstitutions(QString::fromUtf8("宋体"), cjk);
}

QString SkinFontFace(SkinFontKind kind, std::string_view language_code) {
  static const QString kHei = QString::fromUtf8("黑体");
  static const QString kSong = QString::fromUtf8("宋体");
  if (language_code == "CHT") return kHei;
  if (language_code == "CHS") return kind == SkinFontKind::kProfileList ? kSong : kHei;
  return QStringLiteral("Arial");
}

QFont SkinFont(const QString& face, int cell_height, int weight) {
  QFont font(face);
  font.setStyleStrategy(QFont::PreferAntialias);
  // A weight of zero or less means QFont::Normal; any other weight is clamped to 1..1000, so 1500
  // becomes 1000.
  font.setWeight(weight <= 0 ? QFont::Normal : static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
  if (cell_height <= 0) return font;
  // The skins give cell heights (ascent + descent); Qt sizes fonts by their em. Take the largest
  // pixel size whose cell fits, remembered per face and height.
  static std::mutex mutex;
  static std::map<std::tuple<QString, int, int>, int> sizes;
  std::lock_guard lock(mutex);
  const auto key = std::make_tuple(face, cell_height, weight);
  if (auto it = sizes.find(key); it != sizes.end()) {
    font.setPixelSize(it->second);
    return font;
  }
  // The search goes downward from the cell height itself: for a cell of 20 it tries 20, 19 and so
  // on until the metrics' height fits. When nothing fits before 1, the pixel size stays 1.
  int pixels = cell_height;
  for (; pixels > 1; --pixels) {
    font.setPixelSize(pixels);
    if (QFontMetrics(font).height() <= cell_height) break;
  }
  font.setPixelSize(pixels);
  sizes.emplace(key, pixels);
  return font;
}

}  // namespace qm
