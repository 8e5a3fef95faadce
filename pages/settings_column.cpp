/*
 * Lays out seven sections as a vertical stack of header buttons, each with a page built the first
 * time it opens and kept afterwards. The constructor places the header rectangles with every
 * section closed. CreateContents makes the buttons, and each header click runs Toggle. Toggle
 * updates m_collapsed and m_stackedHeight, moves the headers below, recomputes the scroll range
 * and shifts every child up by the scroll position. The frame's scroll bar then reads that state
 * through the CSkinScrollClient methods, while the background is painted in place behind the
 * moving children.
 */
#include "pages/settings_column.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

#include "catalogue/text_catalogue.h"
#include "pages/angle_snap_page.h"
#include "pages/double_click_page.h"
#include "pages/dpi_setting_page.h"
#include "pages/lighting_page.h"
#include "pages/mouse_speed_page.h"
#include "pages/report_rate_page.h"
#include "pages/wheel_speed_page.h"
#include "skin/bitmap_button.h"
#include "skin/opaque_children.h"
#include "skin/skin_image.h"

namespace qm {
namespace {

constexpr const char* kBackground = "Skins\\BK_MainRight.png";
constexpr const char* kHeaderFace = "Skins\\ItemBK.png";

struct SectionInfo {
  int caption_slot;
  const char* background;  // the page's background: its size is the page's size
};

// Indexed by Section, in the same order as the cases of BuildPage.
constexpr std::array<SectionInfo, SettingsColumn::kSectionCount> kSections{{
    {kSlotDpiSetting, "Skins\\DPISetting\\BK_DPISetting.png"},
    {kSlotLighting, "Skins\\Lighting\\BK_Lighting.png"},
    {kSlotPollingRate, "Skins\\USBReportRate\\BK_USBReportRate.png"},
    {kSlotMouseSpeed, "Skins\\MouseAttribute\\BK_MouseAttribute.png"},
    {kSlotDoubleClickSpeed, "Skins\\MouseAttribute\\BK_MouseAttribute.png"},
    {kSlotScrollSpeed, "Skins\\MouseAttribute\\BK_ScrollSpeed.png"},
    {kSlotAngleSnapping, "Skins\\AngleSnap\\BK_AngleSnap.png"},
}};

}  // namespace

SettingsColumn::SettingsColumn(QWidget* parent, ProfileEditor& editor, std::string_view language)
    : QWidget(parent),
      m_editor(&editor),
      m_language(language),
      m_wheelLines([] { return QApplication::wheelScrollLines(); }) {
  setFocusPolicy(Qt::ClickFocus);
  for (int k = 0; k < kSectionCount; ++k) {
    // Headers start 25 pixels apart: section 0 at 2, section 1 at 27, section 6 at 152.
    const int top = kFirstHeaderTop + k * (kHeaderHeight + kSectionGap);
    m_headerRects[size_t(k)] = QRect(0, top, kHeaderWidth, kHeaderHeight);
    m_collapsed[size_t(k)] = true;
    // Counts header heights only, 7 × 20 = 140; ContentHeight makes up the rest.
    m_stackedHeight += kHeaderHeight;
  }
  RecomputeScroll();
}

void SettingsColumn::CreateContents() {
  if (HasContents()) return;
  // From now on paintEvent draws the whole column itself; before this it draws nothing, so the
  // window beneath must show through.
  setAttribute(Qt::WA_OpaquePaintEvent);
  const QImage face = LoadSkinBitmap(kHeaderFace);
  const QString font_face = SkinFontFace(SkinFontKind::kPage, m_language);
  for (int k = 0; k < kSectionCount; ++k) {
    auto* header = new CBitmapBtn(this, m_headerRects[size_t(k)], 0);
    header->SetImages(0, 0, kHeaderWidth, kHeaderHeight, face, face, face, face);
    header->SetCaption(QString::fromStdString(CatalogueText(kSections[size_t(k)].caption_slot)));
    header->SetFontFace(font_face);
    header->SetFontHeight(kHeaderFontHeight);
    header->SetAlignment(CBitmapBtn::kLeft);
    // k is captured by value so each header toggles its own section.
    connect(header, &CBitmapBtn::clicked, this, [this, k] { Toggle(k); });
    m_headers[size_t(k)] = header;
  }
  PlaceChildren();
  update();
}

SettingsColumn::~SettingsColumn() = default;

SettingsPage* SettingsColumn::BuildPage(int k) {
  // A reference into m_pages, so the page created below is also stored there and later calls
  // return it.
  SettingsPage*& page = m_pages[size_t(k)];
  if (page) return page;
  ProfileEditor& editor = *m_editor;
  switch (k) {
    case kDpiSection: page = new DpiSettingPage(this, editor, m_language); break;
    case kLightingSection: page = new LightingPage(this, editor, m_language); break;
    case kPollingRateSection: page = new ReportRatePage(this, editor, m_language); break;
    case kMouseSpeedSection: page = new MouseSpeedPage(this, editor, m_language); break;
    case kDoubleClickSection: page = new DoubleClickPage(this, editor, m_language); break;
    case kScrollSpeedSection: page = new WheelSpeedPage(this, editor, m_language); break;
    default: page = new AngleSnapPage(this, editor, m_language); break;
  }
  // A missing background gives a page of no size: the section still opens and closes.
  m_pageSizes[size_t(k)] = SkinImageSize(kSections[size_t(k)].background);
  // Stays hidden until Toggle has given it its geometry.
  page->hide();
  return page;
}

QRect SettingsColumn::PageArea(int k) const {
  const QRect header = m_headerRects[size_t(k)];
  // The page hangs right under its header: a header at top 27 puts its page at top 47, sized as
  // its background image.
  return QRect(QPoint(header.left(), header.top() + header.height()), m_pageSizes[size_t(k)]);
}

void SettingsColumn::Toggle(int k) {
  if (!HasContents() || k < 0 || k >= kSectionCount) return;
  emit clearSelectionRequested();
  const bool expand = m_collapsed[size_t(k)];
  if (expand) BuildPage(k);
  m_collapsed[size_t(k)] = !expand;
  // The page size was recorded when it was built, so closing subtracts exactly what opening added:
  // a 120-pixel page changes the total by 130.
  const int change = m_pageSizes[size_t(k)].height() + kOpenPageExtra;
  m_stackedHeight += expand ? change : -change;
  // Headers first take their new places, then the scroll range follows the new content height,
  // then the children are placed at the resulting position.
  Relayout();
  RecomputeScroll();
  PlaceChildren();
  // Shown only after PlaceChildren has given an opening page its geometry.
  m_pages[size_t(k)]->setVisible(expand);
  SyncScrollBar();
  repaint();
}

void SettingsColumn::CollapseAll() {
  for (int k = kSectionCount - 1; k >= 0; --k) {
    if (IsExpanded(k)) Toggle(k);
  }
}

void SettingsColumn::RefreshAll() {
  for (SettingsPage* page : m_pages) {
    if (page) page->Refresh();
  }
}

void SettingsColumn::Relayout() {
  // Each header sits 5 pixels below the header before it, or below that header's open page.
  int top = kFirstHeaderTop;
  for (int k = 0; k < kSectionCount; ++k) {
    QRect& header = m_headerRects[size_t(k)];
    header.moveTop(top);
    // With section 0 closed the next header is at 2 + 20 + 5 = 27; with a 100-pixel page open,
    // that page ends at 122 and the next header is at 127.
    top = (IsExpanded(k) ? PageArea(k).top() + PageArea(k).height() : header.top() + header.height()) +
          kSectionGap;
  }
}

int SettingsColumn::ContentHeight() const {
  // The running total of the open pages, at least the column's own height, and never short of
  // where the last header or page ends, so everything open can be scrolled into view.
  const int last = kSectionCount - 1;
  const QRect end = IsExpanded(last) ? PageArea(last) : m_headerRects[size_t(last)];
  return std::max({m_stackedHeight, kMinimumContentHeight, end.top() + end.height()});
}

void SettingsColumn::RecomputeScroll() { m_scroll.Recompute(ContentHeight(), height()); }

void SettingsColumn::PlaceChildren() {
  if (!HasContents()) return;
  // A scroll position of 40 draws the header at 27 at -13.
  const int shift = -m_scroll.Position();
  for (int k = 0; k < kSectionCount; ++k) {
    m_headers[size_t(k)]->move(m_headerRects[size_t(k)].topLeft() + QPoint(0, shift));
    if (SettingsPage* page = m_pages[size_t(k)]; page && IsExpanded(k))
      page->setGeometry(PageArea(k).translated(0, shift));
  }
}

void SettingsColumn::ScrollBy(int offset) {
  // A zero offset leaves nothing to move or repaint.
  if (offset == 0) return;
  PlaceChildren();
  repaint();
}

void SettingsColumn::SyncScrollBar() {
  // Takes the nearest enclosing scroll frame; with none, there is no bar to update.
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    if (auto* frame = qobject_cast<CSkinScrollWnd*>(w)) {
      frame->SyncBars();
      return;
    }
  }
}

bool SettingsColumn::HasScrollBar(Qt::Orientation orientation) const {
  return orientation == Qt::Vertical;
}

SkinScrollInfo SettingsColumn::ScrollState(Qt::Orientation orientation) const {
  if (orientation != Qt::Vertical) return {};
  // Range 0 to the maximum, with the page size and position from ColumnScroll.
  return SkinScrollInfo{0, m_scroll.Maximum(), m_scroll.Page(), m_scroll.Position()};
}

void SettingsColumn::OnScrollRequest(Qt::Orientation orientation, int code, int position) {
  if (orientation != Qt::Vertical) return;
  ScrollBy(m_scroll.Request(static_cast<ScrollRequest>(code), position));
}

void SettingsColumn::paintEvent(QPaintEvent* event) {
  // Before the contents exist the window's background shows through: it holds the same picture.
  if (!HasContents()) return;
  // The background stays put while the sections scroll over it. It is drawn, and kept decoded,
  // only where neither the frame's scroll bar nor an opaque section covers it; sections that
  // move or open later uncover more, which is decoded then.
  QPainter painter(this);
  painter.setClipRegion(event->region());
  QRect visible = rect();
  // Limits the drawing to the part inside the parent frame, whose origin lies at
  // mapFromParent(QPoint()) in column coordinates.
  if (const QWidget* frame = parentWidget()) visible &= QRect(mapFromParent(QPoint()), frame->size());
  const QRegion shown = QRegion(visible).subtracted(OpaqueChildren(*this, visible));
  // Black when the background cannot be drawn.
  if (!DrawSkinImageShown(painter, kBackground, 0, 0, shown)) painter.fillRect(rect(), Qt::black);
}

void SettingsColumn::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit clearSelectionRequested();
  QWidget::mousePressEvent(event);
}

void SettingsColumn::wheelEvent(QWheelEvent* event) {
  // Ignored, so the wheel event can go on to the parent when there is nothing to scroll.
  if (!m_scroll.CanScroll()) {
    event->ignore();
    return;
  }
  // The number of lines per notch is read at each event, so a changed desktop setting applies at
  // once.
  ScrollBy(m_scroll.Wheel(event->angleDelta().y(), m_wheelLines()));
  SyncScrollBar();
  event->accept();
}

void SettingsColumn::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A new height changes the visible page and so the scroll range and the children's places.
  RecomputeScroll();
  PlaceChildren();
  SyncScrollBar();
}

}  // namespace qm
