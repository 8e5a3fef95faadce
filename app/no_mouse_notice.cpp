/*
 * Shows why no mouse can be used (none plugged in, no permission, or the device could not be
 * opened) in a frameless window of fixed width. SetOutcome picks the kind and its texts from a
 * discovery outcome, then calls Layout, which stacks the heading, hint, optional command box and
 * closing text and fixes the window's height. paintEvent then draws from the rectangles Layout
 * stored: frame, mouse picture, texts. The copy button puts the command on the clipboard and shows
 * only while there is a command. The close button hides the window and emits dismissed, and the
 * window can be dragged by its background.
 */
#include "app/no_mouse_notice.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWindow>

#include <algorithm>
#include <cstring>

#include "catalogue/text_catalogue.h"
#include "platform/linux/udev_rule.h"
#include "skin/bitmap_button.h"
#include "skin/skin_image.h"

namespace qm {
namespace {

// The dialogs' look: a matte body, a title strip over a deep-red line, a bevelled frame.
constexpr QRgb kBodyTop = 0x18181C;
constexpr QRgb kBodyBottom = 0x101013;
constexpr QRgb kStripTop = 0x26262C;
constexpr QRgb kStripBottom = 0x1A1A1E;
constexpr QRgb kRedDeep = 0x6F2929;
constexpr QRgb kRedBright = 0xCE342E;
constexpr QRgb kEdgeDark = 0x040405;
constexpr QRgb kEdgeLight = 0x46464E;
constexpr QRgb kEdgeSide = 0x34343A;
constexpr QRgb kWell = 0x131316;
constexpr QRgb kCommandBack = 0x282828;  // the skins' list boxes
constexpr QRgb kTitleColour = 0xFDFDFD;
constexpr QRgb kHeadingColour = 0xFDFDFD;
constexpr QRgb kTextColour = 0xC8C8D0;
constexpr QRgb kCommandColour = 0xE6E6EB;
constexpr QRgb kPlugBody = 0x2E2E34;
constexpr QRgb kPlugMetal = 0x9A9AA4;
constexpr QRgb kPort = 0x4A4A54;

// Layout of the window (pixels).
constexpr int kMargin = 18;
constexpr int kIconAt = 9;  // the program icon, 16 x 16, in the title strip
constexpr int kIconSize = 16;
constexpr int kTitleTextLeft = 32;
constexpr QRect kCloseRect{NoMouseNotice::kWidth - 24, 8, 15, 15};
constexpr int kPictureLeft = 14;
constexpr int kPictureTop = 44;
constexpr int kPictureWidth = 104;
constexpr int kMouseHeight = 150;
constexpr int kMouseTop = kPictureTop + 58;  // room above for the plug and the port
constexpr int kTextLeft = 134;
constexpr int kTextWidth = NoMouseNotice::kWidth - kTextLeft - kMargin;
constexpr int kHeadingTop = 46;
constexpr int kGap = 10;
constexpr int kCommandPadding = 8;
constexpr QSize kCopySize{57, 30};
constexpr int kMinimumHeight = kMouseTop + kMouseHeight + 28;

constexpr int kTitleFontHeight = 14;
constexpr int kHeadingFontHeight = 17;
constexpr int kTextFontHeight = 14;
constexpr int kCommandPixelSize = 11;

constexpr const char* kTopMouse = "Skins\\Mouse\\Front\\MouseFront.png";
constexpr const char* kCloseNormal = "\\skins\\button-close-normal.png";
constexpr const char* kCloseOver = "\\skins\\button-close-over.png";
constexpr const char* kTextNormal = "\\skins\\button-cancel-normal.png";
constexpr const char* kTextOver = "\\skins\\button-cancel-over.png";
constexpr const char* kTextDown = "\\skins\\button-cancel-leave.png";

QString Text(int slot) { return QString::fromStdString(CatalogueText(slot)); }

// Measures against a box 4096 pixels tall and keeps only the height, so the width stays exactly as
// given. Empty text gives a zero-height rect whose bottom() is top - 1, so Layout's next y becomes
// top + kGap.
QRect WrappedRect(const QFont& font, int left, int top, int width, const QString& text, int flags) {
  if (text.isEmpty()) return QRect(left, top, width, 0);
  const QRect bound = QFontMetrics(font).boundingRect(QRect(left, top, width, 4096), flags, text);
  return QRect(left, top, width, bound.height());
}

// The mouse's top view, scaled to the picture, with the point where its cable leaves the image.
QImage ScaledMouse(QPoint* cable_top) {
  // With no image size, a null image comes back; PaintPicture then draws only the empty well.
  const QSize size = SkinImageSize(kTopMouse);
  if (size.isEmpty()) return {};
  QImage full(size, QImage::Format_ARGB32_Premultiplied);
  full.fill(Qt::transparent);
  DrawSkinImage(full, kTopMouse, 0, 0);
  QImage scaled = full.scaledToHeight(kMouseHeight, Qt::SmoothTransformation);
  *cable_top = QPoint(scaled.width() / 2, 0);
  // Rows run top down and pixels left to right, so the result is the leftmost pixel above alpha
  // 128 in the topmost row that has one.
  for (int y = 0; y < scaled.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(scaled.constScanLine(y));
    for (int x = 0; x < scaled.width(); ++x) {
      if (qAlpha(row[x]) > 128) {
        *cable_top = QPoint(x, y);
        return scaled;
      }
    }
  }
  return scaled;
}

// The body fills the 12 rows just above `end` (end.y - 12 to end.y - 1), and the metal tip fills
// the 8 rows above that (end.y - 20 to end.y - 13). Two 2 x 2 holes sit in the tip.
void PaintPlug(QPainter& p, QPoint end) {
  p.fillRect(QRect(end.x() - 7, end.y() - 12, 14, 12), QColor::fromRgb(kPlugBody));
  p.fillRect(QRect(end.x() - 5, end.y() - 20, 10, 8), QColor::fromRgb(kPlugMetal));
  p.fillRect(QRect(end.x() - 3, end.y() - 18, 2, 2), QColor::fromRgb(kPlugBody));
  p.fillRect(QRect(end.x() + 1, end.y() - 18, 2, 2), QColor::fromRgb(kPlugBody));
}

// A USB port whose opening's bottom edge is at `bottom`.
void PaintPort(QPainter& p, int centre_x, int bottom) {
  // The outer block spans bottom - 14 to bottom - 1; the dark opening is inset 2 pixels on the
  // left, right and top but not at the bottom.
  const QRect port(centre_x - 9, bottom - 14, 18, 14);
  p.fillRect(port, QColor::fromRgb(kPort));
  p.fillRect(port.adjusted(2, 2, -2, 0), QColor::fromRgb(kEdgeDark));
}

// A red round badge at `centre`: a padlock (no permission) or an exclamation mark.
void PaintBadge(QPainter& p, QPoint centre, bool padlock) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor::fromRgb(kEdgeDark), 1.5));
  p.setBrush(QColor::fromRgb(kRedBright));
  p.drawEllipse(QPointF(centre), 13, 13);
  p.setPen(QPen(Qt::white, 2));
  p.setBrush(Qt::NoBrush);
  if (padlock) {
    // Qt takes arc angles in sixteenths of a degree, so 0 to 180 * 16 draws the upper half as the
    // shackle.
    p.drawArc(QRectF(centre.x() - 4, centre.y() - 8, 8, 9), 0, 180 * 16);
    p.drawLine(QPointF(centre.x() - 4, centre.y() - 3.5), QPointF(centre.x() - 4, centre.y() - 1));
    p.drawLine(QPointF(centre.x() + 4, centre.y() - 3.5), QPointF(centre.x() + 4, centre.y() - 1));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(centre.x() - 6, centre.y() - 1, 12, 9), 1.5, 1.5);
  } else {
    p.drawLine(QPointF(centre.x(), centre.y() - 7), QPointF(centre.x(), centre.y() + 2));
    p.drawPoint(QPointF(centre.x(), centre.y() + 6));
  }
  p.restore();
}

}  // namespace

NoMouseNotice::NoMouseNotice(std::string_view language_code, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_language(language_code) {
  setWindowTitle(QStringLiteral("Quellmark"));
  setWindowIcon(ProgramIcon());
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);

  const QString face = SkinFontFace(SkinFontKind::kPage, m_language);
  // Title, heading and body text share one skin face chosen for the language; the command uses the
  // system's fixed-width font at 11 pixels.
  m_titleFont = SkinFont(face, kTitleFontHeight, CBitmapBtn::kCaptionWeight);
  m_headingFont = SkinFont(face, kHeadingFontHeight, 700);
  m_textFont = SkinFont(face, kTextFontHeight, 400);
  m_commandFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  m_commandFont.setPixelSize(kCommandPixelSize);
  m_mouse = ScaledMouse(&m_cableTop);

  m_close = new CBitmapBtn(this, kCloseRect, 0);
  const QImage close_normal = LoadSkinBitmap(kCloseNormal);
  // The normal image also stands for the pressed and the fourth state.
  m_close->SetImages(0, 0, kCloseRect.width(), kCloseRect.height(), close_normal,
                     LoadSkinBitmap(kCloseOver), close_normal, close_normal);
  connect(m_close, &CBitmapBtn::clicked, this, [this] {
    hide();
    emit dismissed();
  });

  m_copy = new CBitmapBtn(this, QRect(QPoint(0, 0), kCopySize), 0);
  const QImage text_normal = LoadSkinBitmap(kTextNormal);
  m_copy->SetImages(0, 0, kCopySize.width(), kCopySize.height(), text_normal,
                    LoadSkinBitmap(kTextOver), LoadSkinBitmap(kTextDown), text_normal);
  m_copy->SetFontFace(face);
  m_copy->SetAlignment(CBitmapBtn::kCentred);
  connect(m_copy, &CBitmapBtn::clicked, this, [this] {
    // The caption changes to the copied text; the next SetOutcome puts the copy caption back.
    QGuiApplication::clipboard()->setText(m_command);
    m_copy->SetCaption(Text(kSlotCommandCopied));
  });

  // Sets kind, texts and fixed size at once, so the window has its proper height before the
  // controller first shows it.
  SetOutcome(DiscoveryOutcome{});
}

NoMouseNotice::~NoMouseNotice() = default;

NoMouseNotice::Kind NoMouseNotice::KindOf(const DiscoveryOutcome& outcome) {
  // Only a kCannotOpen result counts as a device that is present; every other result is shown as
  // not connected.
  if (outcome.result != DiscoveryOutcome::Result::kCannotOpen) return Kind::kNotConnected;
  return outcome.NoPermission() ? Kind::kNoPermission : Kind::kCannotOpen;
}

// Static, so the controller can use the same heading as the tray tip without creating the window.
QString NoMouseNotice::HeadingFor(const DiscoveryOutcome& outcome) {
  switch (KindOf(outcome)) {
    case Kind::kNoPermission: return Text(kSlotNoPermission);
    case Kind::kCannotOpen: return Text(kSlotCannotOpen);
    case Kind::kNotConnected: break;
  }
  return Text(kSlotNoMouse);
}

void NoMouseNotice::SetOutcome(const DiscoveryOutcome& outcome) {
  m_kind = KindOf(outcome);
  m_heading = HeadingFor(outcome);
  const QString node = QString::fromStdString(outcome.node);
  // Cleared on each call, so moving from no permission to another kind drops the command and the
  // closing text.
  m_command.clear();
  m_after.clear();
  switch (m_kind) {
    case Kind::kNotConnected:
      m_hint = Text(kSlotNoMouseHint);
      break;
    case Kind::kNoPermission:
      m_hint = Text(kSlotNoPermissionHint).arg(node);
      // Only the no-permission case sets a command, so the copy button and command box appear only
      // there.
      m_command = QString::fromStdString(UdevRuleInstallCommand());
      m_after = Text(kSlotNoPermissionAfter);
      break;
    case Kind::kCannotOpen:
      // The device node and the text of the system error number fill the hint's two placeholders.
      m_hint = Text(kSlotCannotOpenHint).arg(node, QString::fromLocal8Bit(std::strerror(outcome.error)));
      break;
  }
  // Restores the caption after an earlier click changed it to the copied text.
  m_copy->SetCaption(Text(kSlotCopyCommand));
  m_copy->setVisible(!m_command.isEmpty());
  // Layout must come before the repaint, because painting only reads the rectangles it stores.
  Layout();
  update();
}

// Each block starts kGap below the one before. If the heading measures 20 pixels, it fills 46 to
// 65 and the hint starts at 65 + 1 + 10 = 76.
void NoMouseNotice::Layout() {
  const int wrap = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
  int y = kHeadingTop;
  m_headingRect = WrappedRect(m_headingFont, kTextLeft, y, kTextWidth, m_heading, wrap);
  y = m_headingRect.bottom() + 1 + kGap;
  m_hintRect = WrappedRect(m_textFont, kTextLeft, y, kTextWidth, m_hint, wrap);
  y = m_hintRect.bottom() + 1 + kGap;
  m_commandRect = QRect();
  if (!m_command.isEmpty()) {
    // The command is measured at the box width minus padding on both sides and wrapped at any
    // character, since a command may have no spaces to break at; the box then adds the padding
    // above and below.
    const QRect text = WrappedRect(m_commandFont, 0, 0, kTextWidth - 2 * kCommandPadding, m_command,
                                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere);
    m_commandRect = QRect(kTextLeft, y, kTextWidth, text.height() + 2 * kCommandPadding);
    y = m_commandRect.bottom() + 1 + kGap;
  }
  // isVisibleTo(this) is used because the window itself may still be hidden; while the button
  // shows, the closing text is narrowed to leave room for it on the right.
  const int after_width = m_copy->isVisibleTo(this) ? kTextWidth - kCopySize.width() - kGap : kTextWidth;
  m_afterRect = WrappedRect(m_textFont, kTextLeft, y, after_width, m_after, wrap);
  int bottom = m_afterRect.bottom() + 1;
  if (!m_command.isEmpty()) {
    m_copy->move(kTextLeft + kTextWidth - kCopySize.width(), y);
    bottom = std::max(bottom, y + kCopySize.height());
  }
  // The height is never below kMinimumHeight, which is 102 + 150 + 28 = 280. The well then runs
  // from 44 to 14 pixels above the bottom: 280 - 44 - 14 = 222 pixels tall.
  const int height = std::max(kMinimumHeight, bottom + kMargin);
  m_pictureRect = QRect(kPictureLeft, kPictureTop, kPictureWidth, height - kPictureTop - 14);
  setFixedSize(kWidth, height);
}

void NoMouseNotice::paintEvent(QPaintEvent*) {
  // The widget paints as opaque, so the frame fills the whole rect first and the picture and texts
  // go over it.
  QPainter painter(this);
  PaintFrame(painter);
  PaintPicture(painter);
  PaintTexts(painter);
}

void NoMouseNotice::PaintFrame(QPainter& p) const {
  const int w = width();
  const int h = height();
  QLinearGradient body(0, 0, 0, h);
  body.setColorAt(0, QColor::fromRgb(kBodyTop));
  body.setColorAt(1, QColor::fromRgb(kBodyBottom));
  p.fillRect(rect(), body);
  QLinearGradient strip(0, 0, 0, kTitleHeight);
  strip.setColorAt(0, QColor::fromRgb(kStripTop));
  strip.setColorAt(1, QColor::fromRgb(kStripBottom));
  p.fillRect(QRect(0, 0, w, kTitleHeight), strip);
  // The deep red line takes the strip's last row, with a dark row just below it.
  p.fillRect(QRect(0, kTitleHeight - 1, w, 1), QColor::fromRgb(kRedDeep));
  p.fillRect(QRect(0, kTitleHeight, w, 1), QColor::fromRgb(kEdgeDark));
  p.fillRect(QRect(1, 1, w - 2, 1), QColor::fromRgb(kEdgeLight));
  p.fillRect(QRect(1, 1, 1, h - 2), QColor::fromRgb(kEdgeSide));
  p.setPen(QColor::fromRgb(kEdgeDark));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRect(0, 0, w - 1, h - 1));

  // The icon is centred vertically in the title strip.
  p.drawPixmap(kIconAt, (kTitleHeight - kIconSize) / 2, ProgramIcon().pixmap(kIconSize, kIconSize));
  p.setFont(m_titleFont);
  p.setPen(QColor::fromRgb(kTitleColour));
  // The title's box ends where the close button starts, so the text never runs under it.
  p.drawText(QRect(kTitleTextLeft, 0, kCloseRect.left() - kTitleTextLeft, kTitleHeight),
             Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quellmark"));
}

void NoMouseNotice::PaintPicture(QPainter& p) const {
  // A sunken well: dark edges above and left, a light one below and right.
  const QRect well = m_pictureRect;
  p.fillRect(well, QColor::fromRgb(kWell));
  p.fillRect(QRect(well.left(), well.top(), well.width(), 1), QColor::fromRgb(kEdgeDark));
  p.fillRect(QRect(well.left(), well.top(), 1, well.height()), QColor::fromRgb(kEdgeDark));
  p.fillRect(QRect(well.left(), well.bottom(), well.width(), 1), QColor::fromRgb(kEdgeSide));
  p.fillRect(QRect(well.right(), well.top(), 1, well.height()), QColor::fromRgb(kEdgeSide));
  if (m_mouse.isNull()) return;

  // The mouse is centred across the well, and its top stays at kMouseTop whatever the window's
  // height.
  const QPoint origin(well.center().x() - m_mouse.width() / 2, kMouseTop);
  p.drawImage(origin, m_mouse);
  const QPoint cable = origin + m_cableTop;
  PaintPlug(p, cable);
  if (m_kind == Kind::kNotConnected) {
    // The port above, the plug out of it, a red gap between.
    const int port_bottom = cable.y() - 40;
    PaintPort(p, cable.x(), port_bottom);
    p.save();
    p.setPen(QPen(QColor::fromRgb(kRedBright), 2, Qt::DashLine));
    p.drawLine(cable.x(), port_bottom + 3, cable.x(), cable.y() - 22);
    p.restore();
    return;
  }
  // Plugged in, but not usable.
  PaintPort(p, cable.x(), cable.y() - 14);
  // The badge sits 12 pixels in from the image's right edge and 30 up from its bottom.
  PaintBadge(p, origin + QPoint(m_mouse.width() - 12, m_mouse.height() - 30),
             m_kind == Kind::kNoPermission);
}

void NoMouseNotice::PaintTexts(QPainter& p) const {
  const int wrap = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
  p.setFont(m_headingFont);
  p.setPen(QColor::fromRgb(kHeadingColour));
  p.drawText(m_headingRect, wrap, m_heading);
  p.setFont(m_textFont);
  p.setPen(QColor::fromRgb(kTextColour));
  p.drawText(m_hintRect, wrap, m_hint);
  p.drawText(m_afterRect, wrap, m_after);
  // A default QRect is invalid, so the box is drawn only when Layout set it for a command.
  if (m_commandRect.isValid()) {
    p.fillRect(m_commandRect, QColor::fromRgb(kCommandBack));
    p.fillRect(QRect(m_commandRect.left(), m_commandRect.top(), 2, m_commandRect.height()),
               QColor::fromRgb(kRedDeep));
    p.setFont(m_commandFont);
    p.setPen(QColor::fromRgb(kCommandColour));
    p.drawText(m_commandRect.adjusted(kCommandPadding, kCommandPadding, -kCommandPadding, -kCommandPadding),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere, m_command);
  }
}

// --- moving the window by its background ----------------------------------------------------

void NoMouseNotice::mousePressEvent(QMouseEvent* event) {
  // Only left presses on the bare background start a move; presses on the buttons stay with them.
  if (event->button() != Qt::LeftButton || childAt(event->position().toPoint())) return;
  QWindow* handle = windowHandle();
  // The window system does the move when startSystemMove succeeds; otherwise the press's offset
  // from the frame's top-left corner is kept for a manual move.
  if (handle && handle->startSystemMove()) return;
  m_manualMove = true;
  m_moveOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void NoMouseNotice::mouseMoveEvent(QMouseEvent* event) {
  // The window follows only while the left button is held and a manual move has started.
  if (m_manualMove && (event->buttons() & Qt::LeftButton)) {
    move(event->globalPosition().toPoint() - m_moveOffset);
  }
}

void NoMouseNotice::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing the left button ends a manual move; a move the window system ran never set the flag.
  if (event->button() == Qt::LeftButton) m_manualMove = false;
}

}  // namespace qm
