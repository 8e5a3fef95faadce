/*
 * Draws and edits the angle-snap switch. A left click inside one of two mark rectangles stores 1
 * or 0 in AngleSnapOn through Edit. Painting puts the enabled image on the mark that matches the
 * stored value and the disabled image on the other, with catalogue labels beside them.
 */
#include "pages/angle_snap_page.h"

#include <QMouseEvent>
#include <QPainter>

#include "catalogue/text_catalogue.h"
#include "skin/skin_image.h"

namespace qm {
namespace {

constexpr const char* kBackground = "Skins\\AngleSnap\\BK_AngleSnap.png";
constexpr const char* kEnabledMark = "Skins\\Enable.png";
constexpr const char* kDisabledMark = "Skins\\Disable.png";

}  // namespace

AngleSnapPage::AngleSnapPage(QWidget* parent, ProfileEditor& editor, std::string_view language)
    : SettingsPage(parent, editor, kBackground, kFontHeight, language) {}

AngleSnapPage::~AngleSnapPage() = default;

void AngleSnapPage::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPoint at = event->position().toPoint();
    // A click outside both marks changes nothing, yet the page still repaints and the event is
    // accepted.
    if (kOffMark.contains(at)) Edit([](ProfileSettings& record) { record.AngleSnapOn = 0; });
    if (kOnMark.contains(at)) Edit([](ProfileSettings& record) { record.AngleSnapOn = 1; });
    repaint();
  }
  event->accept();
}

void AngleSnapPage::PaintContents(QPainter& painter) {
  // Any nonzero value counts as on.
  const bool on = Record().AngleSnapOn != 0;
  DrawSkinImage(painter, on ? kEnabledMark : kDisabledMark, kOnMark.left(), kOnMark.top());
  DrawSkinImage(painter, on ? kDisabledMark : kEnabledMark, kOffMark.left(), kOffMark.top());
  const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
  const QRect rest(0, 0, width(), height());
  // The text rectangle runs from the label point to the page's bottom-right corner, so with left
  // and top alignment the label starts exactly at that point.
  painter.drawText(QRect(kOnTextAt, rest.bottomRight()), flags,
                   QString::fromStdString(CatalogueText(kSlotOn)));
  painter.drawText(QRect(kOffTextAt, rest.bottomRight()), flags,
                   QString::fromStdString(CatalogueText(kSlotOff)));
}

}  // namespace qm
