#include "pages/wheel_speed_page.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

#include "catalogue/text_catalogue.h"
#include "config/setting_rules.h"
#include "skin/skin_image.h"

namespace qm {
namespace {

constexpr const char* kBackground = "Skins\\MouseAttribute\\BK_ScrollSpeed.png";
constexpr const char* kLitMark = "Skins\\MouseAttribute\\ScrollSpeed\\Enable.png";
constexpr const char* kUnlitMark = "Skins\\MouseAttribute\\ScrollSpeed\\Disable.png";
constexpr const char* kFieldFrame = "Skins\\MouseAttribute\\ScrollSpeed\\ScrollLines.png";
constexpr QRgb kDisabledText = 0xFF8C8C8C;

}  // namespace

WheelSpeedPage::WheelSpeedPage(QWidget* parent, ProfileEditor& editor,
                                         std::string_view language)
    : SettingsPage(parent, editor, kBackground, kFontHeight, language),
      m_field(new QLineEdit(this)) {
  m_field->setObjectName(QStringLiteral("lines%1").arg(kFieldId));
  m_field->setGeometry(kField);
  m_field->setAlignment(Qt::AlignCenter);
  m_field->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_field));
  m_field->setFont(PageFont());
  // The field lies in the sunken well of the frame image: no frame and no fill of its own.
  m_field->setFrame(false);
  QPalette palette = m_field->palette();
  palette.setColor(QPalette::Base, Qt::transparent);
  palette.setColor(QPalette::Text, QColor(255, 255, 255));
  palette.setColor(QPalette::Disabled, QPalette::Text, QColor(kDisabledText));
  m_field->setPalette(palette);
  // Only what the user types is checked and stored; the page's own updates of the text are not
  // edits (a refresh in one-screen mode must not turn the stored count into 1).
  connect(m_field, &QLineEdit::textEdited, this, &WheelSpeedPage::OnLinesEdited);
  connect(m_field, &QLineEdit::editingFinished, this, &WheelSpeedPage::OnEditingFinished);
  Refresh();
}

WheelSpeedPage::~WheelSpeedPage() = default;

void WheelSpeedPage::Refresh() {
  m_field->setEnabled(Record().WheelPageMode == 0);
  ShowLines();
  update();
}

void WheelSpeedPage::ShowLines() {
  // A text that already reads as the stored count ("08" while typing) is left as it is, so a
  // refresh after the field's own edit does not move the cursor.
  if (WheelLinesTyped(m_field->text().toStdString()) != Record().WheelLines) {
    m_field->setText(QString::number(Record().WheelLines));
  }
}

void WheelSpeedPage::OnLinesEdited(const QString& text) {
  // Only a whole count is taken; the text stays as typed either way, so it can be emptied and
  // typed anew.
  const std::optional<int> lines = WheelLinesTyped(text.toStdString());
  if (!lines || *lines == Record().WheelLines) return;
  Edit([lines](ProfileSettings& record) { record.WheelLines = static_cast<std::uint8_t>(*lines); });
}

void WheelSpeedPage::OnEditingFinished() {
  // An empty or out-of-range text goes back to the stored count, "08" becomes "8".
  const QString lines = QString::number(Record().WheelLines);
  if (m_field->text() != lines) m_field->setText(lines);
}

void WheelSpeedPage::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPoint at = event->position().toPoint();
    const bool lines_mode = Record().WheelPageMode == 0;
    if (lines_mode && kUpSpot.contains(at)) {
      Edit([](ProfileSettings& record) {
        record.WheelLines = static_cast<std::uint8_t>(WheelLinesUp(record.WheelLines));
      });
      ShowLines();
    }
    if (lines_mode && kDownSpot.contains(at)) {
      Edit([](ProfileSettings& record) {
        record.WheelLines = static_cast<std::uint8_t>(WheelLinesDown(record.WheelLines));
      });
      ShowLines();
    }
    if (kLinesMark.contains(at)) {
      Edit([](ProfileSettings& record) { record.WheelPageMode = 0; });
      m_field->setEnabled(true);
      ShowLines();
    }
    if (kScreenMark.contains(at)) {
      m_field->setEnabled(false);
      Edit([](ProfileSettings& record) { record.WheelPageMode = 1; });
    }
    repaint();
  }
  event->accept();
}

void WheelSpeedPage::PaintContents(QPainter& painter) {
  const bool lines_mode = Record().WheelPageMode == 0;
  DrawSkinImage(painter, lines_mode ? kLitMark : kUnlitMark, kLinesMark.left(), kLinesMark.top());
  DrawSkinImage(painter, lines_mode ? kUnlitMark : kLitMark, kScreenMark.left(), kScreenMark.top());
  DrawSkinImage(painter, kFieldFrame, kFieldFrameAt.x(), kFieldFrameAt.y());
  const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
  painter.drawText(kLinesText, flags, QString::fromStdString(CatalogueText(kSlotNumberOfRows)));
  painter.drawText(kScreenText, flags, QString::fromStdString(CatalogueText(kSlotScrollOneScreen)));
}

}  // namespace qm
