#pragma once
// SkinDialog: what the frameless assignment dialogs share. A modal window that takes the size of
// its background skin, three spots (close, OK, Cancel) that light up under the pointer and end
// the dialog when pressed, a text font for the language, a press elsewhere that moves the window,
// and an end as Cancel when the window it was opened over is hidden (the mouse was unplugged).
#include <QDialog>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>

namespace qm {

class SkinDialog : public QDialog {
  Q_OBJECT

 public:
  enum Spot { kCloseSpot = 0, kOkSpot = 1, kCancelSpot = 2, kNoSpot = -1 };

  ~SkinDialog() override;

  bool HasBackground() const { return !m_canvas.isNull(); }
  int HoveredSpot() const { return m_hover; }
  QRect SpotRect(Spot spot) const { return m_spots[size_t(spot)].rect; }
  const QFont& TextFont() const { return m_font; }

  // The text of the message shown when the background cannot be read, under this caption.
  static constexpr const char* kMissingBackgroundCaption = "error";

 protected:
  struct SpotLook {
    QRect rect;
    const char* normal = nullptr;  // skin images, drawn at the rectangle's top-left corner
    const char* over = nullptr;
    QString caption;  // drawn centred over the image
  };

  // Loads `background` as the canvas and takes its size. When it cannot be read, shows
  // `missing_text` under the caption "error" and keeps `fallback_size`, so the dialog can still
  // be closed with the mouse.
  SkinDialog(QWidget* parent, const char* background, QSize fallback_size,
              const char* missing_text);

  void SetSpot(Spot spot, const SpotLook& look);
  void SetTextFont(const QFont& font) { m_font = font; }

  // Painting around the spots: the background is drawn before, the spots with their captions
  // between these two.
  virtual void PaintUnderSpots(QPainter&) {}
  virtual void PaintOverSpots(QPainter&) {}
  // A left press, before the spots are looked at.
  virtual void BeforeLeftPress(QPoint) {}
  // A left press on none of the spots; true when it was used (the window then does not move).
  virtual bool OnLeftPress(QPoint) { return false; }

  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  Q_DISABLE_COPY_MOVE(SkinDialog)
  int SpotAt(QPoint pos) const;
  void SetHover(int spot);

  const char* m_background;
  QImage m_canvas;
  QFont m_font;
  std::array<SpotLook, 3> m_spots;
  int m_hover = kNoSpot;
  bool m_manualMove = false;
  QPoint m_moveOffset;
};

}  // namespace qm
