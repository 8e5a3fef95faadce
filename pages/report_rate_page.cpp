#include "pages/report_rate_page.h"

#include <QMouseEvent>
#include <QPainter>

#include <string>

#include "config/setting_rules.h"
#include "skin/skin_image.h"

namespace qm {
namespace {

constexpr const char* kBackground = "Skins\\USBReportRate\\BK_USBReportRate.png";

}  // namespace

ReportRatePage::ReportRatePage(QWidget* parent, ProfileEditor& editor,
                                     std::string_view language)
    : SettingsPage(parent, editor, kBackground, kFontHeight, language) {}

ReportRatePage::~ReportRatePage() = default;

void ReportRatePage::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPoint at = event->position().toPoint() - kDialCentre;
    if (const std::optional<std::uint8_t> code = ReportRateAt(at.x(), at.y()))
      Edit([&](ProfileSettings& record) { record.ReportRate = *code; });
    repaint();
  }
  event->accept();
}

void ReportRatePage::PaintContents(QPainter& painter) {
  // Painting only reads the record: a value that is no rate code (normalised when profiles are
  // loaded) shows no dial rather than being changed here.
  const int hz = ReportRateHz(Record().ReportRate);
  if (hz == 0) return;
  DrawSkinImage(painter, "Skins\\USBReportRate\\" + std::to_string(hz) + "HZ.png", kDialAt.x(),
                kDialAt.y());
}

}  // namespace qm
