#pragma once
// CBitmapBtn: the program's push button. Its face is one of four opaque state images cut from skin
// files, with an optional caption drawn over it. The owner can latch it into its pressed look
// (the main window's view buttons, the macro manager's record button).
#include <QAbstractButton>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <string>
#include <string_view>

namespace qm {

class CBitmapBtn : public QAbstractButton {
  Q_OBJECT

 public:
  enum class Face { kNormal, kOver, kDown, kDisabled };
  enum CaptionAlignment { kCentred = 0, kLeft = 1 };

  static constexpr int kDefaultFontHeight = 14;
  static constexpr int kCaptionWeight = 550;
  static constexpr QRgb kCaptionColour = 0xFDFDFD;  // the same in every enabled state
  // A disabled button's caption is dimmed, so a button that cannot be used looks it.
  static constexpr QRgb kDisabledCaptionColour = 0x808080;
  static constexpr int kCaptionIndent = 5;          // every caption starts 5 pixels in

  // A visible child of `parent` at `rect` (parent's client coordinates). The button takes no
  // keyboard focus: skinned windows never click by keyboard.
  CBitmapBtn(QWidget* parent, const QRect& rect, int control_id);
  explicit CBitmapBtn(QWidget* parent = nullptr);
  ~CBitmapBtn() override;

  // Cuts the rectangle from each source into the state images (CropBitmap); a null source leaves
  // that state empty. The same source may be passed for several states.
  void SetImages(int left, int top, int right, int bottom, const QImage& normal,
                 const QImage& over, const QImage& down, const QImage& disabled);
  // The same from skin files (LoadSkinBitmap), each read when its state is first shown: the
  // hover, pressed and disabled faces of many buttons never are. An empty path or a file that
  // cannot be read leaves that state empty. Hidden (not minimised), the button lets these faces
  // go and reads them again when next shown.
  void SetImageFiles(int left, int top, int right, int bottom, std::string_view normal,
                     std::string_view over, std::string_view down, std::string_view disabled);

  void SetCaption(const QString& caption);
  const QString& Caption() const { return m_caption; }
  void SetFontFace(const QString& face);
  void SetFontHeight(int cell_height);
  void SetAlignment(int alignment);  // kCentred or kLeft
  void SetLeftOffset(int pixels);    // extra indent of a left-aligned caption

  void SetLatched(bool latched);
  bool IsLatched() const { return m_latched; }
  bool IsHover() const { return m_hover; }
  int ControlId() const { return m_controlId; }

  // The face the next paint shows: disabled, latched, pressed, hover, normal, in that order.
  Face CurrentFace() const;
  const QImage& FaceImage(Face face) const;
  // Where the caption is drawn, and the caption as drawn (ended with an ellipsis when too long).
  QRect CaptionRect() const;
  QString DisplayedCaption() const;
  QFont CaptionFont() const;

  QSize sizeHint() const override;

 signals:
  // After every mouse move over the button: the pointer in screen coordinates.
  void mouseMoveRelay(QPoint screen_pos, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers modifiers);
  // After every left-button release on the button (click or not).
  void leftButtonUpRelay();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  Q_DISABLE_COPY_MOVE(CBitmapBtn)
  void SetHover(bool hover);
  // Marks the button opaque while every state image covers it, so nothing under it is painted
  // (nor kept decoded) for it.
  void UpdateOpaque();

  int m_controlId = 0;
  // By Face; a face from a file has its path here, and an empty image until it is read.
  mutable std::array<QImage, 4> m_faces;
  std::array<std::string, 4> m_faceFiles;
  mutable std::array<bool, 4> m_faceRead{};
  QRect m_cut;  // of the sources, for the faces still to be read
  // By Face: the size of an opaque face (read or still to be read), empty for any other face.
  std::array<QSize, 4> m_opaqueSizes;
  QString m_caption;
  QString m_fontFace;
  int m_fontHeight = kDefaultFontHeight;
  int m_alignment = kLeft;
  int m_leftOffset = 0;
  bool m_latched = false;
  bool m_hover = false;
};

}  // namespace qm
