// Pictures built into the program: the scroll-bar strip, and the program icon, eight PNG sizes
// decoded when a size is asked for and not kept. The desktop copies the window icon once (every size) and the tray asks for one size
// now and then, so holding the decoded sizes would cost a third of a megabyte for nothing.
#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <array>

#include "skin/skin_image.h"

namespace qm {
namespace {

constexpr std::array<int, 8> kSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// The built-in size to draw a `wanted` icon from: the smallest that is at least as large, or the
// largest.
int SourceSize(QSize wanted) {
  const int side = std::max(wanted.width(), wanted.height());
  for (int size : kSizes) {
    if (size >= side) return size;
  }
  return kSizes.back();
}

class ProgramIconEngine final : public QIconEngine {
 public:
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::min({size.width(), size.height(), SourceSize(size)});
    return QSize(side, side);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    const int source = SourceSize(size);
    QPixmap pixmap = QPixmap::fromImage(DecodeBuiltInPicture(QStringLiteral(":/quellmark/icons/quellmark-%1.png").arg(source)));
    if (pixmap.isNull()) return pixmap;
    const QSize fitted = actualSize(size, mode, state);
    if (pixmap.size() != fitted) pixmap = pixmap.scaled(fitted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (mode == QIcon::Disabled && qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
      QStyleOption option;
      option.palette = QApplication::palette();
      pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
    }
    return pixmap;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const QPixmap picture = pixmap(rect.size(), mode, state);
    painter->drawPixmap(QRect(rect.topLeft() + QPoint((rect.width() - picture.width()) / 2,
                                                      (rect.height() - picture.height()) / 2),
                              picture.size()),
                        picture);
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (int size : kSizes) sizes.append(QSize(size, size));
    return sizes;
  }

  QString key() const override { return QStringLiteral("quellmark-program-icon"); }
  QIconEngine* clone() const override { return new ProgramIconEngine; }
};

}  // namespace

QIcon ProgramIcon() { return QIcon(new ProgramIconEngine); }

QImage ScrollBarStripBitmap() {
  static const QImage strip = [] {
    const QImage image = DecodeBuiltInPicture(QStringLiteral(":/quellmark/scrollbar_strip.png"));
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
  }();
  return strip;
}

}  // namespace qm
