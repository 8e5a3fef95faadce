#include "skin/skin_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace qm {

void InstallFontSubstitutions() {
  const QStringList latin{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
  const QStringList cjk{QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC"),
                        QStringLiteral("Noto Sans CJK TC")};
  QFont::insertSubstitutions(QStringLiteral("Arial"), latin);
  QFont::insertSubstitutions(QString::fromUtf8("黑体"), cjk);
  QFont::insertSubstitutions(QString::fromUtf8("宋体"), cjk);
}

}  // namespace qm
