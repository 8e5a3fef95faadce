#include "assignwindows/key_capture_dialog.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QWindow>

#include "assignment/dialog_texts.h"
#include "assignment/key_names.h"
#include "assignwindows/assignment_dialog_layout.h"
#include "assignwindows/qt_key_usage.h"
#include "catalogue/text_catalogue.h"
#include "skin/skin_image.h"

namespace qm {
namespace {

using namespace dialoglayout;

QFont DialogFont() {
  const std::string& language = CatalogueLanguage();
  const bool chinese = language == kLanguageChs || language == kLanguageCht;
  return SkinFont(chinese ? QStringLiteral("黑体") : QStringLiteral("Arial"),
                  chinese ? key::kChineseFontHeight : key::kFontHeight, kFontWeight);
}

}  // namespace

KeyCaptureDialog::KeyCaptureDialog(QWidget* parent, ScanCodeUsage usage)
    : SkinDialog(parent, key::kBackground, key::kFallbackSize, kMissingBackgroundText),
      m_usage(std::move(usage)) {
  setFocusPolicy(Qt::StrongFocus);
  // The spots work without the background too, so the dialog can always be closed.
  const KeyDialogTexts texts = HasBackground() ? CurrentKeyDialogTexts() : KeyDialogTexts{};
  SetSpot(kCloseSpot, {kCloseRect, kCloseNormal, kCloseOver, {}});
  SetSpot(kOkSpot, {key::kOkRect, key::kButtonNormal, key::kButtonOver,
                    QString::fromStdString(texts.ok)});
  SetSpot(kCancelSpot, {key::kCancelRect, key::kButtonNormal, key::kButtonOver,
                        QString::fromStdString(texts.cancel)});
  if (!HasBackground()) return;  // no font, prompt or key display: nothing is captured

  SetTextFont(DialogFont());
  m_prompt = QString::fromStdString(texts.prompt);
  m_notAssignable = QString::fromStdString(texts.not_assignable);
  m_display = new QLabel(this);
  m_display->setObjectName(QStringLiteral("keyName"));
  m_display->setProperty("controlId", key::kKeyNameId);
  m_display->setGeometry(key::kKeyName);
  m_display->setAlignment(Qt::AlignCenter);
  m_display->setFont(TextFont());
  m_display->setAutoFillBackground(true);
  QPalette palette = m_display->palette();
  palette.setColor(QPalette::Window, Qt::white);
  palette.setColor(QPalette::WindowText, Qt::black);
  m_display->setPalette(palette);
  m_display->setText(m_captured);
}

KeyCaptureDialog::~KeyCaptureDialog() { ReleaseKeyboard(); }

void KeyCaptureDialog::SetCapturedKeyName(const QString& name) {
  m_captured = name;
  if (!m_display) return;
  m_display->setText(name);
  QPalette palette = m_display->palette();
  palette.setColor(QPalette::WindowText, RefusalText().isEmpty()
                                             ? QColor(Qt::black)
                                             : QColor::fromRgb(key::kNotAssignableKeyColor));
  m_display->setPalette(palette);
  m_display->setAccessibleDescription(RefusalText());
  update(key::kNotAssignable);
}

bool KeyCaptureDialog::Assignable() const { return KeyCodeOf(m_captured.toStdString()) != 0; }

QString KeyCaptureDialog::RefusalText() const {
  if (!m_display || m_captured.isEmpty() || Assignable()) return {};
  return m_notAssignable;
}

void KeyCaptureDialog::accept() {
  // Without its background the dialog captures nothing; OK then only closes it.
  if (HasBackground() && !Assignable()) return;  // the dialog shows why
  SkinDialog::accept();
}

QString KeyCaptureDialog::NameOfKey(const QKeyEvent& event) const {
  const quint32 scan_code = event.nativeScanCode();
  std::uint8_t usage = m_usage ? m_usage(scan_code) : 0;
  if (usage == 0) usage = HidUsageOfQtKey(event.key(), event.modifiers() & Qt::KeypadModifier);
  QString readable;
  if (event.key() != 0 && event.key() != Qt::Key_unknown) {
    readable = QKeySequence(event.key()).toString(QKeySequence::NativeText);
  }
  if (readable.isEmpty()) readable = event.text().trimmed();
  const unsigned number = scan_code != 0 ? scan_code : unsigned(event.key());
  return QString::fromStdString(qm::CapturedKeyName(usage, readable.toStdString(), number));
}

void KeyCaptureDialog::OnKey(const QKeyEvent& event) {
  // A held key repeats; the name it shows does not change, so the repeats are not shown again.
  if (event.isAutoRepeat() || !m_display) return;
  SetCapturedKeyName(NameOfKey(event));
  m_display->repaint();
}

bool KeyCaptureDialog::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      // Every key is taken here: none confirms, cancels, moves the focus or reaches a shortcut.
      OnKey(*static_cast<QKeyEvent*>(event));
      return true;
    case QEvent::ShortcutOverride:
      event->accept();
      return true;
    case QEvent::WindowActivate:
      HoldKeyboard();
      break;
    default:
      break;
  }
  return SkinDialog::event(event);
}

void KeyCaptureDialog::HoldKeyboard() {
  if (!HasBackground() || m_held || !isVisible()) return;
  if (QWidget::keyboardGrabber() != this) grabKeyboard();  // keys of this program come here
  // The desktop's keyboard is refused until the window is on the screen, so this is tried again
  // when the window is activated and painted; a desktop that never gives it is asked no more.
  QWindow* handle = windowHandle();
  if (!handle || m_holdAttempts >= kHoldAttempts) return;
  ++m_holdAttempts;
  m_held = handle->setKeyboardGrabEnabled(true);
}

void KeyCaptureDialog::ReleaseKeyboard() {
  if (m_held) {
    if (QWindow* handle = windowHandle()) handle->setKeyboardGrabEnabled(false);
    m_held = false;
  }
  m_holdAttempts = 0;
  if (QWidget::keyboardGrabber() == this) releaseKeyboard();
}

void KeyCaptureDialog::done(int result) {
  ReleaseKeyboard();
  SkinDialog::done(result);
}

void KeyCaptureDialog::showEvent(QShowEvent* event) {
  SkinDialog::showEvent(event);
  HoldKeyboard();
}

void KeyCaptureDialog::hideEvent(QHideEvent* event) {
  ReleaseKeyboard();
  SkinDialog::hideEvent(event);
}

void KeyCaptureDialog::paintEvent(QPaintEvent* event) {
  SkinDialog::paintEvent(event);
  HoldKeyboard();
}

void KeyCaptureDialog::PaintUnderSpots(QPainter& painter) {
  painter.drawText(key::kPrompt, Qt::AlignCenter | Qt::TextSingleLine, m_prompt);
  const QString refusal = RefusalText();
  if (refusal.isEmpty()) return;
  painter.save();
  painter.setPen(QColor::fromRgb(key::kNotAssignableColor));
  painter.drawText(key::kNotAssignable, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, refusal);
  painter.restore();
}

}  // namespace qm
