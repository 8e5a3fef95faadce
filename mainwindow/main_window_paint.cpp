// The main window's painting: its layers in order, the parts of its backgrounds that can show
// (only those stay decoded), and the decoding ahead of its first paint.
#include "mainwindow/main_window.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include "mainwindow/main_window_layout.h"
#include "mainwindow/main_window_skins.h"
#include "skin/bitmap_button.h"
#include "skin/opaque_children.h"
#include "skin/skin_image.h"
#include "catalogue/text_catalogue.h"

namespace qm {
namespace {

using namespace mainlayout;
using namespace mainskins;

// Shown where the main background cannot be read, and the upload bar's colours (the menus' reds).
constexpr QRgb kMissingBackground = 0xFF202020;
constexpr QRgb kProgressTrack = 0xFF3A1414;
constexpr QRgb kProgressFill = 0xFFC03030;

std::string HotSpotPath(int number, bool selected) {
  const bool top = number <= 7;
  return std::string(top ? "/Mouse/Front/F-" : "/Mouse/Side/S-") + std::to_string(number) +
         (selected ? "-over.png" : "-normal.png");
}

QString Text(int slot) { return QString::fromStdString(CatalogueText(slot)); }

// The logos and the mouse are drawn composed over the backgrounds under them, which are drawn
// (and kept decoded) only around them. Where each goes; empty when it is drawn the plain way.
QRect LogoOver() { return SkinImageOverRect(kLogo, kLogoAt, kMainBackground, QPoint()); }
QRect SmallLogoOver() { return SkinImageOverRect(kSmallLogo, kSmallLogoAt, kMainBackground, QPoint()); }
QRect MouseOver(bool top_view) {
  return top_view ? SkinImageOverRect(kTopMouse, kTopMouseAt, kMiddleBackground, kMiddleBackgroundAt)
                  : SkinImageOverRect(kSideMouse, kSideMouseAt, kMiddleBackground, kMiddleBackgroundAt);
}
void DrawOver(QPainter& painter, std::string_view picture, QPoint at, std::string_view under,
              QPoint under_at) {
  if (!DrawSkinImageOver(painter, picture, at, under, under_at)) {
    DrawSkinImage(painter, picture, at.x(), at.y());
  }
}

// What the opaque middle and left backgrounds leave of a main background of `size`.
QRegion UnderNoBackground(QSize size) {
  return QRegion(QRect(QPoint(), size))
      .subtracted(SkinImageOpaqueRect(kMiddleBackground, kMiddleBackgroundAt.x(), kMiddleBackgroundAt.y()))
      .subtracted(SkinImageOpaqueRect(kLeftBackground, kLeftBackgroundAt.x(), kLeftBackgroundAt.y()));
}

// What the mouse of the view leaves of the middle background, a picture of `size`.
QRegion MiddleBackgroundShown(bool top_view, QSize size) {
  return QRegion(QRect(kMiddleBackgroundAt, size)).subtracted(MouseOver(top_view));
}
}  // namespace

void MainWindow::DecodeFirstPaintSkins() {
  // Nothing here decodes a file the cache holds any part of already, so a start-up thread that
  // comes after the first paint never undoes the cut that follows it. First the controls' images: the sliders take theirs when the window is made, before it
  // paints; the buttons show these faces first and read their other states when first shown.
  for (std::string_view skin : {kTextNormal, kCloseNormal, kMinNormal, kHelpNormal, kConfigNormal,
                                kViewNormal, kViewDown, kBarFace, kMacroFace, kSliderEmpty, kSliderFull}) {
    LoadSkinBitmap(skin);
  }
  // The window starts in the top view with both left panels closed. The backgrounds are decoded
  // where the opaque ones over them leave them showing, and the logos and the mouse composed
  // over them, in the order the paint needs them. What those and the window's children hide is
  // cut away after the first paint.
  DecodeSkinImageAhead(kLeftBackground);
  DecodeSkinImageAhead(kMiddleBackground);
  DecodeSkinImageAhead(kMainBackground, 0, 0, UnderNoBackground(SkinFileSize(kMainBackground)));
  LogoOver();
  SmallLogoOver();
  MouseOver(true);
  for (const RowSpot& spot : kTopList) DecodeSkinImageAhead(HotSpotPath(spot.number, false));
}

QRegion MainWindow::MainBackgroundShown() const {
  return UnderNoBackground(size())
      .subtracted(LogoOver())
      .subtracted(SmallLogoOver())
      .subtracted(OpaqueChildren(*this, rect()));
}

QRegion MainWindow::LeftBackgroundShown() const {
  const QRect left(kLeftBackgroundAt, SkinImageSize(kLeftBackground));
  return QRegion(left).subtracted(OpaqueChildren(*this, left));
}

QImage MainWindow::ComposeCanvas() const {
  QImage canvas(size(), QImage::Format_RGB32);
  canvas.fill(Qt::black);
  QPainter painter(&canvas);
  PaintLayers(painter);
  return canvas;
}

void MainWindow::PaintLayers(QPainter& painter) const {
  // Every paint starts from the main background as the file is now, so the layers drawn over it
  // never pile up (the logo's soft edges would darken paint by paint otherwise).
  if (!m_contentsCreated || !DrawSkinImageShown(painter, kMainBackground, 0, 0, MainBackgroundShown())) {
    painter.fillRect(rect(), QColor::fromRgb(kMissingBackground));
  }
  if (!m_contentsCreated) return;

  DrawOver(painter, kLogo, kLogoAt, kMainBackground, QPoint());
  PaintMouseView(painter);
  painter.setFont(CaptionFont());
  painter.setPen(QColor(255, 255, 255));
  painter.setBackgroundMode(Qt::TransparentMode);
  PaintLeftColumn(painter);
  PaintBottomLines(painter);
  if (m_uploading) {
    const QRect bar = kProgressBar.ToQRect();
    painter.fillRect(bar, QColor::fromRgb(kProgressTrack));
    painter.fillRect(QRect(bar.left(), bar.top(), bar.width() * m_uploadPermille / 1000,
                           bar.height()),
                     QColor::fromRgb(kProgressFill));
  }
}

void MainWindow::PaintMouseView(QPainter& painter) const {
  // The mouse and its hot spots; a selected row's highlight lies under the idle images.
  const bool top = m_currentView == kTopView;
  DrawSkinImageShown(painter, kMiddleBackground, kMiddleBackgroundAt.x(), kMiddleBackgroundAt.y(),
                     MiddleBackgroundShown(top, SkinImageSize(kMiddleBackground)));
  if (top) {
    DrawOver(painter, kTopMouse, kTopMouseAt, kMiddleBackground, kMiddleBackgroundAt);
  } else {
    DrawOver(painter, kSideMouse, kSideMouseAt, kMiddleBackground, kMiddleBackgroundAt);
  }
  auto draw_spots = [&](const auto& list, const auto& order) {
    for (const RowSpot& spot : list) {
      if (spot.row == m_selectedButton) {
        DrawSkinImage(painter, HotSpotPath(spot.number, true), spot.hot_spot.x(), spot.hot_spot.y());
      }
    }
    for (int position : order) {
      const RowSpot& spot = list[size_t(position)];
      if (spot.row == m_selectedButton) continue;
      DrawSkinImage(painter, HotSpotPath(spot.number, false), spot.hot_spot.x(), spot.hot_spot.y());
    }
  };
  if (top) {
    draw_spots(kTopList, kTopPaintOrder);
  } else {
    draw_spots(kSideList, kSidePaintOrder);
  }
}

void MainWindow::PaintLeftColumn(QPainter& painter) const {
  DrawSkinImageShown(painter, kLeftBackground, kLeftBackgroundAt.x(), kLeftBackgroundAt.y(),
                     LeftBackgroundShown());
  DrawOver(painter, kSmallLogo, kSmallLogoAt, kMainBackground, QPoint());

  if (!m_assignPanelCollapsed) {
    const bool top_rows = m_rowListMode == kTopRows;
    DrawSkinImage(painter, top_rows ? kTopRowsBackground : kSideRowsBackground,
                  kRowListBackgroundAt.x(), kRowListBackgroundAt.y());
    auto captions = [&](const auto& list) {
      for (size_t p = 0; p < list.size(); ++p) {
        painter.drawText(RowCaptionRect(int(p)).ToQRect(), Qt::AlignCenter | Qt::TextSingleLine,
                         Text(kSlotButton1 + list[p].number - 1));
      }
    };
    if (top_rows) {
      captions(kTopList);
    } else {
      captions(kSideList);
    }
  }

  if (!m_axisPanelCollapsed) {
    const int base = AxisBase();
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    DrawSkinImage(painter, kAxisBackground, kLeftBackgroundAt.x(), base);
    painter.drawText(XAxisTextRect(base).ToQRect(), flags, Text(kSlotXAxis));
    painter.drawText(YAxisTextRect(base).ToQRect(), flags, Text(kSlotYAxis));
    for (int k = 0; k < kScaleMarks; ++k) {
      const QString mark = QString::number(k + 1);
      painter.drawText(XScaleRect(base, k).ToQRect(), flags, mark);
      painter.drawText(YScaleRect(base, k).ToQRect(), flags, mark);
    }
  }
}

void MainWindow::PaintBottomLines(QPainter& painter) const {
  painter.setFont(CaptionFont());
  const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
  if (!m_profileName.isEmpty()) {
    painter.setPen(QColor::fromRgb(kProfileNameText));
    const QRect line = kProfileNameLine.ToQRect();
    const QString text = Text(kSlotCurrentProfile).arg(m_profileName);
    painter.drawText(line, Qt::AlignLeft | flags, painter.fontMetrics().elidedText(text, Qt::ElideRight, line.width()));
  }
  // The upload's progress, else its confirmation, else the mark of edits not yet applied.
  QString status = m_uploading ? QStringLiteral("%1 %2%").arg(Text(kSlotWritingToMouse)).arg(m_uploadPermille / 10)
                               : m_statusText;
  QColor pen = Qt::white;
  if (status.isEmpty() && m_unapplied) {
    status = Text(kSlotUnappliedMark);
    pen = QColor::fromRgb(kUnappliedMarkColour);
    // A dot before the words, in the same colour: seen at a glance beside the Apply button.
    const QRect line = kStatusLine.ToQRect();
    const int width = painter.fontMetrics().horizontalAdvance(status);
    const int diameter = kUnappliedDotDiameter;
    const QRect dot(line.right() - width - diameter - kUnappliedDotGap, line.center().y() - diameter / 2,
                    diameter, diameter);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(pen);
    painter.drawEllipse(dot);
    painter.restore();
  }
  if (!status.isEmpty()) {
    painter.setPen(pen);
    painter.drawText(kStatusLine.ToQRect(), Qt::AlignRight | flags, status);
  }
}

void MainWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setClipRegion(event->region());
  PaintLayers(painter);
  if (!m_painted) {
    m_painted = true;
    emit firstPainted();
    // Once what the first paint set off is done (the pages' contents, made opaque), the
    // backgrounds are kept decoded only where they can still show.
    QTimer::singleShot(0, this, [this] {
      if (!m_contentsCreated) return;
      KeepSkinImageShown(kMainBackground, 0, 0, MainBackgroundShown());
      KeepSkinImageShown(kMiddleBackground, kMiddleBackgroundAt.x(), kMiddleBackgroundAt.y(),
                         MiddleBackgroundShown(m_currentView == kTopView, SkinImageSize(kMiddleBackground)));
      KeepSkinImageShown(kLeftBackground, kLeftBackgroundAt.x(), kLeftBackgroundAt.y(),
                         LeftBackgroundShown());
    });
  }
}

}  // namespace qm
