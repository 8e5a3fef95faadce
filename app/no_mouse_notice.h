#pragma once
// NoMouseNotice: the small skinned window shown while no mouse is connected, so that a program
// started without its mouse is not simply invisible. It says whether the mouse is missing or was
// found but cannot be opened; for a node this user may not open, it gives the one command that
// installs the access rule, with a button that copies it. Dragged by its background like the
// main window; its close button hides it (the user has seen it). The controller closes it when
// the mouse arrives.
#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <string>
#include <string_view>

#include "device/discovery_outcome.h"

namespace qm {

class CBitmapBtn;

class NoMouseNotice final : public QWidget {
  Q_OBJECT

 public:
  enum class Kind { kNotConnected, kNoPermission, kCannotOpen };

  static constexpr int kWidth = 460;
  static constexpr int kTitleHeight = 31;

  // Texts come from the catalogue, which must be built; `language_code` picks the fonts.
  explicit NoMouseNotice(std::string_view language_code, QWidget* parent = nullptr);
  ~NoMouseNotice() override;

  // Says what `outcome` found (a connected outcome reads as not connected: the notice is only
  // shown without a mouse) and lays the window out for it.
  void SetOutcome(const DiscoveryOutcome& outcome);

  // The heading for an outcome: also the tray icon's tip while no mouse is connected.
  static QString HeadingFor(const DiscoveryOutcome& outcome);
  static Kind KindOf(const DiscoveryOutcome& outcome);

  Kind CurrentKind() const { return m_kind; }
  const QString& Heading() const { return m_heading; }
  const QString& Hint() const { return m_hint; }
  const QString& Command() const { return m_command; }  // empty unless kNoPermission
  const QString& After() const { return m_after; }
  CBitmapBtn* CopyButton() const { return m_copy; }
  CBitmapBtn* CloseButton() const { return m_close; }

 signals:
  // The user closed the notice with its close button.
  void dismissed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Q_DISABLE_COPY_MOVE(NoMouseNotice)
  void Layout();
  void PaintFrame(QPainter& painter) const;
  void PaintPicture(QPainter& painter) const;
  void PaintTexts(QPainter& painter) const;

  std::string m_language;
  QFont m_titleFont;
  QFont m_headingFont;
  QFont m_textFont;
  QFont m_commandFont;
  QImage m_mouse;         // the top view, scaled down to the picture's size
  QPoint m_cableTop;      // where the mouse's cable ends, in m_mouse's coordinates
  Kind m_kind = Kind::kNotConnected;
  QString m_heading;
  QString m_hint;
  QString m_command;
  QString m_after;
  QRect m_headingRect;
  QRect m_hintRect;
  QRect m_commandRect;  // the well around the command
  QRect m_afterRect;
  QRect m_pictureRect;
  CBitmapBtn* m_close = nullptr;
  CBitmapBtn* m_copy = nullptr;
  bool m_manualMove = false;
  QPoint m_moveOffset;
};

}  // namespace qm
