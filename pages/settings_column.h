#pragma once
// SettingsColumn: the settings column at the right of the main window, an accordion of seven
// sections (DPI, lighting, polling rate, pointer speed, double-click speed, wheel, angle snapping).
// Each section is a header bar and, while open, its page below it; any combination may be open,
// the sections below an open page move down, and the column scrolls vertically (wrapped in the
// skinned scroll frame). The column costs the window's first paint nothing: its headers are made
// once the window has painted (until then the window's own background shows through, the same
// picture), and a page when its section first opens.
#include <QRect>
#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "config/column_scroll.h"
#include "config/profile_editor.h"
#include "skin/skin_scroll_wnd.h"

namespace qm {

class CBitmapBtn;
class SettingsPage;

class SettingsColumn : public QWidget, public CSkinScrollClient {
  Q_OBJECT

 public:
  enum Section {
    kDpiSection,
    kLightingSection,
    kPollingRateSection,
    kMouseSpeedSection,
    kDoubleClickSection,
    kScrollSpeedSection,
    kAngleSnapSection,
  };
  static constexpr int kSectionCount = 7;
  static constexpr int kHeaderWidth = 242;
  static constexpr int kHeaderHeight = 20;
  static constexpr int kSectionGap = 5;      // between a header or open page and the next header
  static constexpr int kFirstHeaderTop = 2;
  static constexpr int kOpenPageExtra = 10;  // each open page adds its height and this much
  static constexpr int kMinimumContentHeight = 563;
  static constexpr int kHeaderFontHeight = 13;

  // Edits `record` (which must outlive the column) in its pages; texts in `language`. Empty
  // until CreateContents.
  SettingsColumn(QWidget* parent, ProfileEditor& editor, std::string_view language);
  ~SettingsColumn() override;

  // Makes the seven headers, all sections closed. Once; until then the column draws nothing and
  // its operations do nothing.
  void CreateContents();
  bool HasContents() const { return m_headers[0] != nullptr; }

  // Opens a closed section or closes an open one (a header click).
  void Toggle(int k);
  // Closes every open section, the last first.
  void CollapseAll();
  // Every built page reads the record again; pages not built yet read it when they are.
  void RefreshAll();

  bool IsExpanded(int k) const { return !m_collapsed[size_t(k)]; }
  CBitmapBtn* Header(int k) const { return m_headers[size_t(k)]; }
  // Section k's page, or nullptr while it has never been opened.
  SettingsPage* Page(int k) const { return m_pages[size_t(k)]; }
  // Where header k and page k lie in the column's contents (the view shows them shifted up by the
  // scroll position).
  QRect HeaderRect(int k) const { return m_headerRects[size_t(k)]; }
  QRect PageArea(int k) const;
  const ColumnScroll& Scroll() const { return m_scroll; }

  // Where the wheel setting comes from (lines per notch, or kWheelPageMode); the desktop's by
  // default.
  void SetWheelLinesSource(std::function<int()> source) { m_wheelLines = std::move(source); }

  // --- CSkinScrollClient
  bool HasScrollBar(Qt::Orientation orientation) const override;
  SkinScrollInfo ScrollState(Qt::Orientation orientation) const override;
  void OnScrollRequest(Qt::Orientation orientation, int code, int position) override;

 signals:
  // The main window is to drop its button selection: a header was clicked or the column's empty
  // surface was.
  void clearSelectionRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  Q_DISABLE_COPY_MOVE(SettingsColumn)

  SettingsPage* BuildPage(int k);
  int ContentHeight() const;
  void Relayout();
  void PlaceChildren();
  void RecomputeScroll();
  void ScrollBy(int offset);
  void SyncScrollBar();

  ProfileEditor* m_editor;
  std::string m_language;
  std::array<CBitmapBtn*, kSectionCount> m_headers{};
  std::array<SettingsPage*, kSectionCount> m_pages{};
  std::array<QRect, kSectionCount> m_headerRects{};
  std::array<QSize, kSectionCount> m_pageSizes{};
  std::array<bool, kSectionCount> m_collapsed{};
  int m_stackedHeight = 0;
  ColumnScroll m_scroll;
  std::function<int()> m_wheelLines;
};

}  // namespace qm
