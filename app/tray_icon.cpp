/*
 * Wraps one QSystemTrayIcon whose tip, visibility, balloons and menu the owner drives through this
 * class. Activations reported by the tray reach OnActivated, which turns clicks into
 * restoreRequested() and a right-click into OpenMenu(). OpenMenu() turns the chosen entry into
 * restoreRequested() or exitRequested(). While m_blocked is set, activations and menu choices are
 * dropped. Each balloon request is recorded and counted, but only a visible icon shows it.
 */
#include "app/tray_icon.h"

#include <QCursor>
#include <QGuiApplication>

#include "skin/ex_menu.h"
#include "skin/skin_image.h"
#include "catalogue/text_catalogue.h"

namespace qm {
namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

TrayIcon::TrayIcon(const QFont& menu_font, QObject* parent)
    : QObject(parent), m_menuFont(menu_font) {
  m_icon.setIcon(ProgramIcon());
  connect(&m_icon, &QSystemTrayIcon::activated, this, &TrayIcon::OnActivated);
}

TrayIcon::~TrayIcon() { m_icon.hide(); }

void TrayIcon::Add() {
  // Re-applies the tip from the current status, so a status set before the icon was added is kept.
  SetStatus(m_status);
  // A Wayland desktop without a tray host never gains one that Qt could use later (its fallback
  // waits for an X11 tray), so the icon stays unshown there; the window minimises instead.
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
      !QSystemTrayIcon::isSystemTrayAvailable()) {
    return;
  }
  m_icon.show();
}

void TrayIcon::SetStatus(const QString& status) {
  m_status = status;
  // With status "No mouse" the tip reads as the title, a line break, then "No mouse"; with an
  // empty status it is the title alone.
  QString tip = QString::fromStdString(CatalogueText(kSlotTitle));
  if (!status.isEmpty()) tip += QLatin1Char('\n') + status;
  m_icon.setToolTip(tip);
}

void TrayIcon::Remove() { m_icon.hide(); }

int TrayIcon::BalloonDuration(int requested_ms) {
  // 500 becomes 10000, 0 or a negative value also becomes 10000, and 1000 or more is kept as
  // asked.
  return requested_ms < kShortestVisibleBalloonMs ? kDefaultBalloonMs : requested_ms;
}

void TrayIcon::ShowBalloon(std::string_view title, std::string_view text, int timeout_ms) {
  // Recorded and counted before the visibility check, so LastBalloon() and BalloonCount() include
  // balloons an unshown icon never displayed.
  m_lastBalloon = {FromUtf8(title), FromUtf8(text), BalloonDuration(timeout_ms)};
  ++m_balloons;
  if (m_icon.isVisible()) {
    m_icon.showMessage(m_lastBalloon.title, m_lastBalloon.text, QSystemTrayIcon::Information,
                       m_lastBalloon.duration_ms);
  }
}

void TrayIcon::OnActivated(QSystemTrayIcon::ActivationReason reason) {
  if (m_blocked) return;
  switch (reason) {
    case QSystemTrayIcon::DoubleClick:
    case QSystemTrayIcon::Trigger:
      emit restoreRequested();
      break;
    case QSystemTrayIcon::Context:
      OpenMenu(QCursor::pos());
      break;
    default:
      break;
  }
}

void TrayIcon::OpenMenu(const QPoint& screen_pos) {
  emit menuOpening();
  CExMenu menu(m_menuFont);
  menu.AppendItem(kOpenCommand, QString::fromStdString(CatalogueText(kSlotOpen)));
  menu.AppendItem(kExitCommand, QString::fromStdString(CatalogueText(kSlotExit)));
  const int chosen = menu.TrackPopupMenu(screen_pos);
  // Checked again after the menu returns, so a block set while it was open drops the choice.
  if (m_blocked) return;
  if (chosen == kOpenCommand) emit restoreRequested();
  if (chosen == kExitCommand) emit exitRequested();
}

}  // namespace qm
