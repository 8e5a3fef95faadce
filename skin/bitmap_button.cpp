/*
 * A button drawn from bitmaps: one face each for normal, hover, pressed and disabled, chosen at
 * paint time, with an optional single-line caption over it. Faces come ready cut from images, or
 * as file names plus a cut rectangle, read on first use and dropped when the program hides the
 * button. The opaque-paint attribute follows whether every face covers the whole button.
 */
#include "skin/bitmap_button.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>

#include "skin/skin_image.h"

namespace qm {

CBitmapBtn::CBitmapBtn(QWidget* parent, const QRect& rect, int control_id)
    : CBitmapBtn(parent) {
  m_controlId = control_id;
  setGeometry(rect);
  show();
}

// Mouse tracking delivers moves with no button held, which the hover state needs.
CBitmapBtn::CBitmapBtn(QWidget* parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
}

CBitmapBtn::~CBitmapBtn() = default;

void CBitmapBtn::SetImages(int left, int top, int right, int bottom, const QImage& normal,
                           const QImage& over, const QImage& down, const QImage& disabled) {
  const std::array<const QImage*, 4> sources{&normal, &over, &down, &disabled};
  for (size_t k = 0; k < m_faces.size(); ++k) {
    m_faces[k] = CropBitmap(*sources[k], left, top, right, bottom);
    m_faceFiles[k].clear();
    // Only a face without alpha (Format_RGB32) can count as opaque; its size is kept so
    // UpdateOpaque can compare it with the widget's.
    m_opaqueSizes[k] = m_faces[k].format() == QImage::Format_RGB32 ? m_faces[k].size() : QSize();
  }
  UpdateOpaque();
  updateGeometry();
  update();
}

void CBitmapBtn::SetImageFiles(int left, int top, int right, int bottom, std::string_view normal,
                               std::string_view over, std::string_view down,
                               std::string_view disabled) {
  const std::array<std::string_view, 4> files{normal, over, down, disabled};
  // Right and bottom are exclusive: left 10 and right 50 give m_cut.right() 49 and a width of 40,
  // and FaceImage adds the 1 back when cutting.
  m_cut = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
  for (size_t k = 0; k < m_faces.size(); ++k) {
    m_faces[k] = QImage();
    m_faceFiles[k] = std::string(files[k]);
    m_faceRead[k] = false;
    // A face cut from a readable file is an opaque bitmap of the cut's size. Each file's header
    // is read once, however many states share it.
    const size_t first = size_t(std::find(files.begin(), files.end(), files[k]) - files.begin());
    if (first < k) {
      m_opaqueSizes[k] = m_opaqueSizes[first];
    } else {
      // An empty SkinFileSize result leaves this face's size empty, which keeps the whole button
      // from being treated as opaque.
      m_opaqueSizes[k] = SkinFileSize(files[k]).isEmpty() ? QSize() : m_cut.size();
    }
  }
  UpdateOpaque();
  updateGeometry();
  update();
}

void CBitmapBtn::UpdateOpaque() {
  // Opaque only when all four faces have a size at least as wide and tall as the widget; one
  // smaller or translucent face turns the attribute off.
  const bool opaque = std::all_of(m_opaqueSizes.begin(), m_opaqueSizes.end(), [this](QSize size) {
    return !size.isEmpty() && size.width() >= width() && size.height() >= height();
  });
  setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void CBitmapBtn::resizeEvent(QResizeEvent* event) {
  QAbstractButton::resizeEvent(event);
  UpdateOpaque();
}

void CBitmapBtn::SetCaption(const QString& caption) {
  if (caption == m_caption) return;
  m_caption = caption;
  update();
}

void CBitmapBtn::SetFontFace(const QString& face) {
  m_fontFace = face;
  update();
}

void CBitmapBtn::SetFontHeight(int cell_height) {
  m_fontHeight = cell_height;
  update();
}

void CBitmapBtn::SetAlignment(int alignment) {
  m_alignment = alignment;
  update();
}

void CBitmapBtn::SetLeftOffset(int pixels) {
  m_leftOffset = pixels;
  update();
}

void CBitmapBtn::SetLatched(bool latched) {
  if (latched == m_latched) return;
  m_latched = latched;
  update();
}

CBitmapBtn::Face CBitmapBtn::CurrentFace() const {
  // Disabled comes first, then latched or pressed, then hover.
  if (!isEnabled()) return Face::kDisabled;
  if (m_latched || isDown()) return Face::kDown;
  if (m_hover) return Face::kOver;
  return Face::kNormal;
}

const QImage& CBitmapBtn::FaceImage(Face face) const {
  const auto k = static_cast<size_t>(face);
  // m_faces and m_faceRead change inside this const method: a file-backed face is read and cut on
  // first use, so even sizeHint triggers the read.
  if (!m_faceFiles[k].empty() && !m_faceRead[k]) {
    const QImage source = LoadSkinBitmap(m_faceFiles[k]);
    m_faces[k] = CropBitmap(source, m_cut.left(), m_cut.top(), m_cut.right() + 1, m_cut.bottom() + 1);
    m_faceRead[k] = true;
  }
  return m_faces[k];
}

QFont CBitmapBtn::CaptionFont() const {
  const QString face = m_fontFace.isEmpty() ? QFont().family() : m_fontFace;
  return SkinFont(face, m_fontHeight, kCaptionWeight);
}

QRect CBitmapBtn::CaptionRect() const {
  QRect r = rect();
  int indent = kCaptionIndent;
  // The offset widens the indent only for left-aligned captions, and only when positive.
  if (m_alignment == kLeft && m_leftOffset >= 1) indent += m_leftOffset;
  r.setLeft(r.left() + indent);
  return r;
}

QString CBitmapBtn::DisplayedCaption() const {
  QString line = m_caption;
  // Line breaks become spaces so the caption stays on one line, then it is cut with an ellipsis to
  // the caption rectangle's width.
  line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
  return QFontMetrics(CaptionFont()).elidedText(line, Qt::ElideRight, CaptionRect().width());
}

QSize CBitmapBtn::sizeHint() const {
  const QImage& normal = FaceImage(Face::kNormal);
  return normal.isNull() ? QSize(0, 0) : normal.size();
}

void CBitmapBtn::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QImage& face = FaceImage(CurrentFace());
  if (!face.isNull()) painter.drawImage(0, 0, face);
  if (m_caption.isEmpty()) return;
  painter.setFont(CaptionFont());
  painter.setPen(QColor::fromRgb(isEnabled() ? kCaptionColour : kDisabledCaptionColour));
  const int horizontal = m_alignment == kCentred ? Qt::AlignHCenter : Qt::AlignLeft;
  painter.drawText(CaptionRect(), horizontal | Qt::AlignVCenter | Qt::TextSingleLine,
                   DisplayedCaption());
}

void CBitmapBtn::SetHover(bool hover) {
  if (hover == m_hover) return;
  m_hover = hover;
  update();
}

void CBitmapBtn::mouseMoveEvent(QMouseEvent* event) {
  QAbstractButton::mouseMoveEvent(event);
  // A drag that started elsewhere does not light the button; once lit, moving off unlights it.
  const bool left_held = event->buttons() & Qt::LeftButton;
  // The hover test is skipped only with the left button held while unlit; the move is relayed in
  // every case, in global coordinates.
  if (!(left_held && !m_hover)) SetHover(rect().contains(event->position().toPoint()));
  emit mouseMoveRelay(event->globalPosition().toPoint(), event->buttons(), event->modifiers());
}

void CBitmapBtn::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && !window()->isActiveWindow()) window()->activateWindow();
  QAbstractButton::mousePressEvent(event);
}

void CBitmapBtn::mouseReleaseEvent(QMouseEvent* event) {
  // The click handler may close the owner and this button with it.
  QPointer<CBitmapBtn> alive(this);
  const bool left = event->button() == Qt::LeftButton;
  QAbstractButton::mouseReleaseEvent(event);
  // Only a left release is relayed, and only if the button still exists after the base handler.
  if (alive && left) emit leftButtonUpRelay();
}

void CBitmapBtn::leaveEvent(QEvent* event) {
  QAbstractButton::leaveEvent(event);
  SetHover(false);
}

void CBitmapBtn::focusOutEvent(QFocusEvent* event) {
  QAbstractButton::focusOutEvent(event);
  SetHover(false);
}

void CBitmapBtn::changeEvent(QEvent* event) {
  QAbstractButton::changeEvent(event);
  // Losing window activation clears hover; an enabled change repaints so the disabled face and
  // caption colour show.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) SetHover(false);
  if (event->type() == QEvent::EnabledChange) update();
}

void CBitmapBtn::hideEvent(QHideEvent* event) {
  QAbstractButton::hideEvent(event);
  SetHover(false);
  // Hidden with its window or by itself, not minimised: the faces read from files go, and come
  // back from their files at the next paint.
  if (event->spontaneous()) return;
  for (size_t k = 0; k < m_faces.size(); ++k) {
    if (m_faceFiles[k].empty()) continue;
    m_faces[k] = QImage();
    m_faceRead[k] = false;
  }
}

}  // namespace qm
