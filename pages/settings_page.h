#pragma once
// What every page of the settings column shares: the live record it edits (through the
// editing session), its background (whose size is the page's size), its font, and the paint
// pattern (background, then the page's own images and texts in white).
#include <QFont>
#include <QRect>
#include <QWidget>

#include <string>
#include <string_view>

#include "config/profile_editor.h"

class QPainter;

namespace qm {

// A rectangle given as left, top, right, bottom with right and bottom exclusive, as the pages'
// layouts are written.
constexpr QRect PageRect(int left, int top, int right, int bottom) {
  return QRect(left, top, right - left, bottom - top);
}

class SettingsPage : public QWidget {
  Q_OBJECT

 public:
  ~SettingsPage() override;

  // Reads the record again (after it was replaced by a load, a cancel, a reset or an import) and
  // repaints.
  virtual void Refresh();

  const ProfileSettings& Record() const { return m_editor->Record(); }
  // Changes the live record through the editing session, which announces it.
  void Edit(const ProfileEditor::RecordEdit& edit) const { m_editor->Edit(edit); }
  const QFont& PageFont() const { return m_font; }
  std::string_view Background() const { return m_background; }

 protected:
  // `background` is the skin literal of the page's background; `font_height` the cell height of
  // its texts, in the face the language's skins use.
  SettingsPage(QWidget* parent, ProfileEditor& editor, std::string_view background,
                int font_height, std::string_view language);

  // The page's images and texts over its background; the painter has the page font and white.
  virtual void PaintContents(QPainter& painter) = 0;

  void paintEvent(QPaintEvent* event) override;

 private:
  Q_DISABLE_COPY_MOVE(SettingsPage)

  ProfileEditor* m_editor;
  std::string m_background;
  QFont m_font;
};

}  // namespace qm
