/*
 * Seven DPI stages each get a column with a vertical slider, a hidden digit field over the value
 * box, an on/off mark and a colour swatch, all read from and written to the profile record through
 * Edit. A slider move stores its stage at once. A click on a value box opens that stage's field,
 * and Enter or the next left click anywhere commits it. At most one field is open at a time,
 * tracked by m_openField, and Refresh or any slider move drops unsaved typing. Swatch clicks go
 * through m_chooseColour, which is the toolkit dialog unless replaced.
 */
#include "pages/dpi_setting_page.h"

#include <QColorDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

#include "catalogue/text_catalogue.h"
#include "config/setting_rules.h"
#include "mainwindow/window_hide_watcher.h"
#include "skin/marker_slider.h"
#include "skin/skin_image.h"

namespace qm {
namespace {

constexpr const char* kBackground = "Skins\\DPISetting\\BK_DPISetting.png";
constexpr const char* kValueBox = "Skins\\DPISetting\\BK-DPIValue.png";
constexpr const char* kTrackEmpty = "Skins\\DPISetting\\DPIStage\\0.png";
constexpr const char* kTrackFilled = "Skins\\DPISetting\\DPIStage\\82.png";
constexpr const char* kEnabledMark = "Skins\\Enable.png";
constexpr const char* kDisabledMark = "Skins\\Disable.png";

// The value field's colours: white digits on black, the page's dark grey around them.
constexpr QRgb kFieldText = 0xFFFFFF;
constexpr QRgb kFieldBack = 0x000000;

std::optional<QColor> AskForColour(const QColor& initial, const QString& title, QWidget* parent) {
  // The toolkit's own dialog: the same on every desktop.
  QColorDialog dialog(initial, parent);
  dialog.setWindowTitle(title);
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  // The main window hides when the mouse goes away: the dialog closes with it, choosing nothing
  // (the edits so far stay for the mouse's return).
  const WindowHideWatcher watcher(parent ? parent->window() : nullptr, [&dialog] { dialog.reject(); });
  // A cancelled dialog and an invalid selection both give nothing, so ChooseColour leaves the
  // record untouched.
  if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid()) return std::nullopt;
  return dialog.selectedColor();
}

// Stage k's three bytes are read in red, green, blue order, the same order ChooseColour writes
// them.
QColor StageColour(const ProfileSettings& record, int k) {
  const std::uint8_t* rgb = record.StageColor[k];
  return QColor(rgb[0], rgb[1], rgb[2]);
}

}  // namespace

DpiSettingPage::DpiSettingPage(QWidget* parent, ProfileEditor& editor, std::string_view language)
    : SettingsPage(parent, editor, kBackground, kFontHeight, language),
      m_chooseColour(AskForColour) {
  const QImage empty = LoadSkinBitmap(kTrackEmpty);
  const QImage filled = LoadSkinBitmap(kTrackFilled);
  QPalette field_palette;
  field_palette.setColor(QPalette::Base, QColor::fromRgb(kFieldBack));
  field_palette.setColor(QPalette::Text, QColor::fromRgb(kFieldText));
  // Stage k's slider gets id kFirstSliderId + k, so stage 3 is 2030, and OnSliderMoved subtracts
  // the base to get 3 back.
  for (int k = 0; k < kDpiStageCount; ++k) {
    const QRect slider_rect = SliderRect(k);
    auto* slider = new CDMarkerV(this, slider_rect, kFirstSliderId + k);
    slider->SetRange(kStageDpiMin, kStageDpiMax);
    slider->SetImages(0, 0, slider_rect.width(), slider_rect.height(), empty, filled);
    connect(slider, &CDMarkerV::sliderMoved, this, &DpiSettingPage::OnSliderMoved);
    m_sliders[size_t(k)] = slider;

    auto* field = new QLineEdit(this);
    field->setObjectName(QStringLiteral("value%1").arg(kFirstFieldId + k));
    field->setGeometry(ValueFieldRect(k));
    field->setFrame(false);
    field->setAlignment(Qt::AlignCenter);
    field->setMaxLength(kDpiTextMaxChars);
    // Only digits, or nothing at all, can be typed, and at most kDpiTextMaxChars of them, so
    // Commit always parses plain digit text.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
    field->setFont(PageFont());
    field->setPalette(field_palette);
    field->setTextMargins(0, 0, 0, 0);
    field->hide();
    connect(field, &QLineEdit::returnPressed, this, [this, k] { Commit(k); });
    m_fields[size_t(k)] = field;
  }
  // This runs after every slider and field exists, so the sliders start at the record's values.
  Refresh();
}

DpiSettingPage::~DpiSettingPage() = default;

void DpiSettingPage::Refresh() {
  for (int k = 0; k < kDpiStageCount; ++k) m_sliders[size_t(k)]->SetPos(Record().StageDpi[k]);
  CloseFields();
  update();
}

void DpiSettingPage::CloseFields() {
  // A field closed without a commit forgets what was typed, so no later click can store it.
  for (QLineEdit* field : m_fields) {
    field->hide();
    field->clear();
  }
  m_openField = -1;
}

void DpiSettingPage::OnSliderMoved(int value, int control_id) {
  const int k = control_id - kFirstSliderId;
  // Ids outside this page's seven sliders are ignored.
  if (k < 0 || k >= kDpiStageCount) return;
  // Closing first drops any half-typed value, so the slider's value is the one kept.
  CloseFields();
  Edit([&](ProfileSettings& record) { SetStageDpiFromSlider(record, k, value); });
  // Only the moved stage's mark and number need repainting.
  update(MarkRect(k));
  update(ValueBoxRect(k));
}

void DpiSettingPage::Commit(int k) {
  if (k < 0 || k >= kDpiStageCount) return;
  QLineEdit* field = m_fields[size_t(k)];
  // The typed number becomes the record's stage byte, and StageDpiValue turns it back into the
  // number shown.
  const std::uint8_t stage = StageDpiFromText(field->text().toStdString());
  Edit([&](ProfileSettings& record) { record.StageDpi[k] = stage; });
  // The slider is moved to the stored byte so slider and record agree.
  m_sliders[size_t(k)]->SetPos(stage);
  CloseFields();
  update();
}

void DpiSettingPage::ChooseColour(int k) {
  const QString title =
      QString::fromStdString(CatalogueText(kSlotDpiStageColor)) + QString::number(k + 1);
  const std::optional<QColor> chosen = m_chooseColour(StageColour(Record(), k), title, this);
  if (!chosen) return;
  Edit([&](ProfileSettings& record) {
    std::uint8_t* rgb = record.StageColor[k];
    rgb[0] = static_cast<std::uint8_t>(chosen->red());
    rgb[1] = static_cast<std::uint8_t>(chosen->green());
    rgb[2] = static_cast<std::uint8_t>(chosen->blue());
  });
  update(SwatchRect(k));
}

void DpiSettingPage::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    SettingsPage::mousePressEvent(event);
    return;
  }
  const QPoint at = event->position().toPoint();
  // A click anywhere first stores what was typed in an open field, then hides every field.
  if (m_openField >= 0) Commit(m_openField);
  CloseFields();
  for (int k = 0; k < kDpiStageCount; ++k) {
    if (MarkRect(k).contains(at)) Edit([k](ProfileSettings& record) { ToggleStage(record, k); });
  }
  for (int k = 0; k < kDpiStageCount; ++k) {
    // A disabled stage's swatch does nothing.
    if (SwatchRect(k).contains(at) && IsStageEnabled(Record(), k)) ChooseColour(k);
  }
  for (int k = 0; k < kDpiStageCount; ++k) {
    if (!ValueBoxRect(k).contains(at)) continue;
    QLineEdit* field = m_fields[size_t(k)];
    // The field starts with the shown number, all selected, so typing replaces it; its rectangle
    // is a few pixels taller than the box and covers it.
    field->setText(QString::number(StageDpiValue(Record().StageDpi[k])));
    field->show();
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    m_openField = k;
  }
  update();
  event->accept();
}

// The box's number is drawn even when a field is open, because the field sits on top of it.
void DpiSettingPage::PaintContents(QPainter& painter) {
  for (int k = 0; k < kDpiStageCount; ++k) {
    const QRect box = ValueBoxRect(k);
    DrawSkinImage(painter, kValueBox, box.left(), box.top());
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine,
                     QString::number(StageDpiValue(Record().StageDpi[k])));
    const QRect mark = MarkRect(k);
    DrawSkinImage(painter, IsStageEnabled(Record(), k) ? kEnabledMark : kDisabledMark, mark.left(),
                  mark.top());
    painter.fillRect(SwatchRect(k), StageColour(Record(), k));
  }
}

}  // namespace qm
