/*
 * Lets the user pick a macro by name and one of the run modes, drawn on the skin background. A
 * press in the name field opens a list built from MacroChoiceNames for the dialog's store. Picking
 * a row stores its index and name, shows the name and closes the list, and a press on a tick sets
 * the run mode. Without the background only the close, OK and cancel spots are set up, and presses
 * hit nothing.
 */
#include "assignwindows/macro_choice_dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>

#include "assignment/dialog_texts.h"
#include "assignwindows/assignment_dialog_layout.h"
#include "catalogue/text_catalogue.h"
#include "mainwindow/skin_key_filter.h"
#include "skin/skin_image.h"

namespace qm {
namespace {

using namespace dialoglayout;

// Chinese catalogues get the named Chinese face; both cases use the same height.
QFont DialogFont() {
  const std::string& language = CatalogueLanguage();
  const bool chinese = language == kLanguageChs || language == kLanguageCht;
  return SkinFont(chinese ? QStringLiteral("黑体") : QStringLiteral("Arial"), macro::kFontHeight,
                  kFontWeight);
}

// White text on the name field's dark grey.
void ColourField(QWidget* field) {
  // Window and Base are both set so that a label and a list view, which fill with different roles,
  // show the same dark grey.
  field->setAutoFillBackground(true);
  QPalette palette = field->palette();
  const QColor back = QColor::fromRgb(macro::kFieldBackground);
  palette.setColor(QPalette::Window, back);
  palette.setColor(QPalette::Base, back);
  palette.setColor(QPalette::WindowText, Qt::white);
  palette.setColor(QPalette::Text, Qt::white);
  field->setPalette(palette);
}

// Mode 1, for example, spans x 220..235 and y 128..143, so a press at (225, 130) picks it.
QRect TickRect(int mode) { return QRect(macro::kTickAt[mode], macro::kTickSize); }

}  // namespace

MacroChoiceDialog::MacroChoiceDialog(QWidget* parent, std::filesystem::path store)
    : SkinDialog(parent, macro::kBackground, macro::kFallbackSize, kMissingBackgroundText),
      m_store(std::move(store)) {
  // Enter, Esc, Space and F1 neither confirm nor cancel.
  new SkinKeyFilter(this);
  // The spots work without the background too, so the dialog can always be closed.
  const MacroDialogTexts texts = HasBackground() ? CurrentMacroDialogTexts() : MacroDialogTexts{};
  SetSpot(kCloseSpot, {kCloseRect, kCloseNormal, kCloseOver, {}});
  SetSpot(kOkSpot, {macro::kOkRect, macro::kButtonNormal, macro::kButtonOver,
                    QString::fromStdString(texts.ok)});
  SetSpot(kCancelSpot, {macro::kCancelRect, macro::kButtonNormal, macro::kButtonOver,
                        QString::fromStdString(texts.cancel)});
  if (!HasBackground()) return;  // no font, texts or name field

  SetTextFont(DialogFont());
  m_prompt = QString::fromStdString(texts.prompt);
  for (int mode = 0; mode < kMacroModeCount; ++mode) {
    m_modeTexts[size_t(mode)] = QString::fromStdString(texts.modes[size_t(mode)]);
  }

  m_chosenText = new QLabel(this);
  m_chosenText->setObjectName(QStringLiteral("chosenName"));
  m_chosenText->setProperty("controlId", macro::kChosenNameId);
  m_chosenText->setGeometry(macro::kChosenName);
  m_chosenText->setFont(TextFont());
  m_chosenText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  ColourField(m_chosenText);
}

MacroChoiceDialog::~MacroChoiceDialog() = default;

void MacroChoiceDialog::OpenDropDown() {
  // A fresh list is built on each opening, so it shows the store's names as they are at that
  // moment. Row i of the list is entry i of MacroChoiceNames.
  auto* list = new QListWidget(this);
  list->setObjectName(QStringLiteral("macroNames"));
  list->setProperty("controlId", macro::kDropDownId);
  list->setGeometry(macro::kDropDown);
  list->setFont(TextFont());
  list->setFrameShape(QFrame::Box);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ColourField(list);
  list->viewport()->setAutoFillBackground(true);
  for (const std::string& name : MacroChoiceNames(m_store)) {
    auto* item = new QListWidgetItem(QString::fromStdString(name), list);
    // Each row fills the width left inside the frame on both sides.
    item->setSizeHint(
        QSize(macro::kDropDown.width() - 2 * list->frameWidth(), macro::kListRowHeight));
  }
  // Both signals pick a row. Once one of them has chosen, the list is gone and Choose ignores the
  // other.
  connect(list, &QListWidget::itemSelectionChanged, this, [this, list] {
    if (list->currentRow() >= 0) Choose(list->currentRow());
  });
  connect(list, &QListWidget::itemDoubleClicked, this,
          [this, list](QListWidgetItem* item) { Choose(list->row(item)); });
  m_dropDown = list;
  list->show();
}

void MacroChoiceDialog::CloseDropDown() {
  if (!m_dropDown) return;
  QListWidget* list = m_dropDown;
  // Cleared first so that a Choose reached from a signal still being delivered finds no list and
  // returns.
  m_dropDown = nullptr;
  list->disconnect(this);
  list->hide();
  list->deleteLater();  // it may be inside its own signal right now
}

void MacroChoiceDialog::Choose(int row) {
  // Calls made after the list has closed, or with a row outside it, change nothing.
  if (!m_dropDown || row < 0 || row >= m_dropDown->count()) return;
  m_chosenIndex = row;
  m_chosenName = m_dropDown->item(row)->text();
  CloseDropDown();
  if (m_chosenText) {
    m_chosenText->setText(m_chosenName);
    m_chosenText->repaint();
  }
}

void MacroChoiceDialog::BeforeLeftPress(QPoint pos) {
  // A press in the name field is left alone here so that OnLeftPress can toggle the list, rather
  // than the list being closed and then reopened.
  if (m_dropDown && !macro::kDropDown.contains(pos) && !macro::kNameField.contains(pos)) {
    CloseDropDown();
  }
}

bool MacroChoiceDialog::OnLeftPress(QPoint pos) {
  if (!HasBackground()) return false;
  // Returning true tells the caller the press was handled here.
  if (macro::kNameField.contains(pos)) {
    if (m_dropDown) {
      CloseDropDown();
    } else {
      OpenDropDown();
    }
    return true;
  }
  for (int mode = 0; mode < kMacroModeCount; ++mode) {
    if (!TickRect(mode).contains(pos)) continue;
    m_runMode = mode;
    repaint();
    return true;
  }
  return false;
}

void MacroChoiceDialog::PaintUnderSpots(QPainter& painter) {
  if (!HasBackground()) return;
  for (int mode = 0; mode < kMacroModeCount; ++mode) {
    const QPoint at = macro::kTickAt[mode];
    // Only the current mode's tick is drawn as on.
    DrawSkinImage(painter, mode == m_runMode ? macro::kTickOn : macro::kTickOff, at.x(), at.y());
  }
}

void MacroChoiceDialog::PaintOverSpots(QPainter& painter) {
  if (!HasBackground()) return;
  // Drawn after the spots, so the texts sit on top of them.
  painter.drawText(macro::kPrompt, Qt::AlignCenter | Qt::TextWordWrap, m_prompt);
  for (int mode = 0; mode < kMacroModeCount; ++mode) {
    painter.drawText(macro::kModeText[mode], Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                     m_modeTexts[size_t(mode)]);
  }
}

}  // namespace qm
