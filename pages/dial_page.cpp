/*
 * Shows a speed dial for one byte field of the profile record. The field is chosen by the member
 * pointer given at construction, so one class can edit different fields. A left click is made
 * relative to the dial centre and passed to DialStepAt along with the current step. A returned
 * step is written to the field through Edit, and the page then repaints.
 */
#include "pages/dial_page.h"

#include <QMouseEvent>
#include <QPainter>

#include <string>

#include "catalogue/text_catalogue.h"
#include "config/setting_rules.h"
#include "skin/skin_image.h"

namespace qm {
namespace {

constexpr const char* kBackground = "Skins\\MouseAttribute\\BK_MouseAttribute.png";

// Example: step 7 gives "Skins\MouseAttribute\Speed\7.png".
std::string DialImage(int step) {
  return "Skins\\MouseAttribute\\Speed\\" + std::to_string(step) + ".png";
}

}  // namespace

DialPage::DialPage(QWidget* parent, ProfileEditor& editor,
                     std::uint8_t ProfileSettings::*field, std::string_view language)
    : SettingsPage(parent, editor, kBackground, kFontHeight, language), m_field(field) {}

DialPage::~DialPage() = default;

void DialPage::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPoint at = event->position().toPoint() - kDialCentre;
    // When no step comes back, the record is left untouched and the page is not repainted.
    if (const std::optional<int> step = DialStepAt(at.x(), at.y(), Step())) {
      Edit([&](ProfileSettings& record) { record.*m_field = static_cast<std::uint8_t>(*step); });
      repaint();
    }
  }
  event->accept();
}

void DialPage::PaintContents(QPainter& painter) {
  // A step outside 1..11 names no image: the dial is left out until a click sets a step.
  DrawSkinImage(painter, DialImage(Step()), kDialAt.x(), kDialAt.y());
  const int single = Qt::AlignVCenter | Qt::TextSingleLine;
  painter.drawText(kSlowRect, Qt::AlignRight | single, QString::fromStdString(CatalogueText(kSlotSlow)));
  painter.drawText(kFastRect, Qt::AlignLeft | single, QString::fromStdString(CatalogueText(kSlotFast)));
}

}  // namespace qm
