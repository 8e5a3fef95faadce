/*
 * Provides the base class of each settings page: it holds the editor, the page's background
 * literal and the font built for the language. paintEvent draws the background, then sets the
 * font, white text and a transparent background before the subclass's PaintContents.
 */
#include "pages/settings_page.h"

#include <QPaintEvent>
#include <QPainter>

#include "skin/skin_image.h"

namespace qm {

SettingsPage::SettingsPage(QWidget* parent, ProfileEditor& editor,
                             std::string_view background, int font_height,
                             std::string_view language)
    : QWidget(parent),
      m_editor(&editor),
      m_background(background),
      m_font(SkinFont(SkinFontFace(SkinFontKind::kPage, language), font_height, 0)) {
  // Clicks on a page do not take keyboard focus.
  setFocusPolicy(Qt::NoFocus);
}

SettingsPage::~SettingsPage() = default;

void SettingsPage::Refresh() { update(); }

void SettingsPage::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setClipRegion(event->region());
  DrawSkinImage(painter, m_background, 0, 0);
  painter.setFont(m_font);
  painter.setPen(QColor(255, 255, 255));
  painter.setBackgroundMode(Qt::TransparentMode);
  PaintContents(painter);
}

}  // namespace qm
