// control_gallery: every skinned control of the program on one window, drawn with the real skin
// files, in the states a review needs (idle, hover, latched, disabled, dragged values, an open
// in-place editor, a menu with its submenu). A review aid; not part of the program folder.
//
//   control_gallery [--program-folder=DIR] [--screenshot=FILE.png]
//
// Without --program-folder the executable's folder is used when it holds Skins/, else the
// build's program folder. --screenshot saves the window (with its open menus) and quits.
#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "base/program_folder.h"
#include "skin/lb_editor_wnd.h"
#include "skin/list_box_ex.h"
#include "skin/bitmap_button.h"
#include "skin/ex_menu.h"
#include "skin/marker_slider.h"
#include "skin/skin_fonts.h"
#include "skin/skin_image.h"
#include "skin/skin_scroll_wnd.h"

namespace qm {
namespace {

QImage Skin(const char* path) { return LoadSkinBitmap(path); }

// One font is shared by the painted labels, both menus and the macro list.
QFont CaptionFont() { return SkinFont(QStringLiteral("Arial"), 13, 400); }

// A settings page: its background file and the sliders on it.
class DemoPage : public QWidget {
 public:
  // The page takes the size of its background image, which the container uses to place the next
  // header below it.
  DemoPage(QWidget* parent, const char* background)
      : QWidget(parent), m_background(background) {
    resize(SkinImageSize(background));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    DrawSkinImage(painter, m_background, 0, 0);
  }

 private:
  // Only the pointer is stored; callers pass string literals, which outlive the page.
  const char* m_background;
};

// The advanced container in miniature: section headers, the DPI page open under the first,
// scrolled by the skinned bar through the client interface.
class DemoContainer : public QWidget, public CSkinScrollClient {
 public:
  // Pixels moved by one line step of the bar and by one wheel notch.
  static constexpr int kLine = 60;

  // All headers and the page are children of m_content; scrolling moves that one widget, not each
  // child.
  explicit DemoContainer(QWidget* parent) : QWidget(parent), m_content(new QWidget(this)) {
    const char* headers[] = {"DPI Setting",  "Lighting",           "Polling Rate",
                             "Mouse Speed",  "Double-Click Speed", "Scroll Speed",
                             "Angle Snapping"};
    const QImage item = Skin("ItemBK.png");
    // Each header takes 20 pixels. The first is followed by the DPI page and a 10-pixel gap, the
    // other six by a 5-pixel gap. With a page h pixels tall, top ends at 2 + 140 + h + 10 + 30 =
    // 182 + h.
    int top = 2;
    for (int k = 0; k < 7; ++k) {
      auto* header = new CBitmapBtn(m_content, QRect(0, top, 242, 20), 0);
      header->SetImages(0, 0, 242, 20, item, item, item, item);
      header->SetCaption(QString::fromLatin1(headers[k]));
      header->SetFontFace(QStringLiteral("Arial"));
      header->SetFontHeight(13);
      top += 20;
      if (k == 0) {
        auto* page = new DemoPage(m_content, "DPISetting/BK_DPISetting.png");
        page->move(0, top);
        const QImage empty = Skin("DPISetting/DPIStage/0.png");
        const QImage filled = Skin("DPISetting/DPIStage/82.png");
        const int values[7] = {8, 16, 32, 64, 120, 180, 216};
        for (int s = 0; s < 7; ++s) {
          // Seven vertical sliders at x = 25, 55, … 205, with ids 2027 to 2033, all on the range
          // 1..216.
          auto* slider = new CDMarkerV(page, QRect(25 + 30 * s, 3, 7, 170), 2027 + s);
          slider->SetRange(1, 216);
          slider->SetImages(0, 0, 7, 170, empty, filled);
          slider->SetPos(values[s]);
        }
        top += page->height() + 10;
      } else {
        top += 5;
      }
    }
    // The content is never shorter than 563 pixels, whatever height the page image gives.
    m_contentHeight = std::max(top, 563);
    m_content->resize(242, m_contentHeight);
  }

  bool HasScrollBar(Qt::Orientation o) const override { return o == Qt::Vertical; }
  SkinScrollInfo ScrollState(Qt::Orientation) const override {
    return {0, m_contentHeight - 1, height(), m_position, -1};
  }
  // Line steps move by kLine and page steps by the visible height. Both thumb codes jump to the
  // given position. Any other code is ignored.
  void OnScrollRequest(Qt::Orientation, int code, int position) override {
    int target = m_position;
    switch (code) {
      case kScrollLineUp: target -= kLine; break;
      case kScrollLineDown: target += kLine; break;
      case kScrollPageUp: target -= height(); break;
      case kScrollPageDown: target += height(); break;
      case kScrollThumbPosition:
      case kScrollThumbTrack: target = position; break;
      default: return;
    }
    ScrollTo(target);
  }
  // The position is clamped to 0..contentHeight−height, or held at 0 when the content fits. For
  // example, with 563 of content in a 400-high view, ScrollTo(200) stops at 163.
  void ScrollTo(int position) {
    m_position = std::clamp(position, 0, std::max(0, m_contentHeight - height()));
    m_content->move(0, -m_position);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    DrawSkinImage(painter, "BK_MainRight.png", 0, 0);
  }
  void wheelEvent(QWheelEvent* event) override {
    // Each wheel event moves exactly one line, whatever the size of the delta. A positive y delta
    // scrolls up.
    ScrollTo(m_position + (event->angleDelta().y() > 0 ? -kLine : kLine));
  }

 private:
  QWidget* m_content;
  int m_contentHeight = 0;
  int m_position = 0;
};

class Gallery : public QWidget {
  // The origin of the lighting background. Its labels and sliders are placed as offsets from it so
  // they stay aligned with it.
  static constexpr QPoint kLighting{280, 32};

 public:
  Gallery() {
    setWindowTitle(QStringLiteral("Quellmark controls"));
    const QSize size = SkinImageSize("main.png");
    // If main.png cannot be sized, the window falls back to 1000 x 640.
    setFixedSize(size.isEmpty() ? QSize(1000, 640) : size);
    BuildButtons();
    BuildSliders();
    BuildList();
    BuildScrollFrame();
  }

  // Opens the menu with its submenu, as a user would see it.
  void OpenMenu() {
    // Both menus are children of the gallery, so they are freed with it. Each call builds a new
    // pair.
    m_menu = new CExMenu(CaptionFont(), this);
    m_dpiMenu = new CExMenu(CaptionFont(), this);
    m_menu->SetItemWidth(120);
    m_dpiMenu->SetItemWidth(50);
    m_menu->AppendItem(2001, QStringLiteral("Click"));
    m_menu->AppendItem(2002, QStringLiteral("Menu"));
    m_menu->AppendItem(2004, QStringLiteral("Forward"));
    m_menu->AppendItem(CExMenu::kSeparatorId, QString());
    m_menu->AppendItem(0, QStringLiteral("DPI Setting +"), m_dpiMenu);
    m_menu->AppendItem(2011, QStringLiteral("Assign Keyboard Key"));
    m_menu->AppendItem(2013, QStringLiteral("Deactivated"));
    m_dpiMenu->AppendItem(2020, QStringLiteral("DPI +"));
    m_dpiMenu->AppendItem(2021, QStringLiteral("DPI -"));
    m_dpiMenu->AppendItem(2022, QStringLiteral("DPI Loop"));
    const QPoint at = mapToGlobal(QPoint(545, 300));
    m_menu->popup(at);
    // Index 4 counts the separator as an item: Click 0, Menu 1, Forward 2, separator 3, DPI
    // Setting + 4.
    QAction* dpi = m_menu->Items()[4].action;
    m_menu->setActiveAction(dpi);
    const QRect item = m_menu->actionGeometry(dpi);
    // The submenu is placed at the item's top-right corner, one pixel past the border and raised
    // by the border width, so the two frames line up.
    m_dpiMenu->popup(m_menu->mapToGlobal(item.topRight() + QPoint(CExMenu::kBorderWidth + 1, -CExMenu::kBorderWidth)));
    m_dpiMenu->setActiveAction(m_dpiMenu->Items()[1].action);
  }

  // The window and every open popup over it.
  QImage Snapshot() {
    // Open menus are separate popup windows, so grab() does not include them. Each visible one is
    // grabbed on its own and drawn at its position mapped into window coordinates.
    QImage shot = grab().toImage().convertToFormat(QImage::Format_RGB32);
    QPainter painter(&shot);
    // The null checks cover a snapshot taken before OpenMenu has built the menus.
    for (QMenu* menu : {static_cast<QMenu*>(m_menu), static_cast<QMenu*>(m_dpiMenu)}) {
      if (!menu || !menu->isVisible()) continue;
      painter.drawImage(mapFromGlobal(menu->pos()), menu->grab().toImage());
    }
    return shot;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    DrawSkinImage(painter, "main.png", 0, 0);
    DrawSkinImage(painter, "XYSensitivity/BK_XYSensSetting.png", 20, 380);
    DrawSkinImage(painter, "Lighting/BK_Lighting.png", kLighting.x(), kLighting.y());
    painter.setPen(Qt::white);
    painter.setFont(CaptionFont());
    const auto label = [&](int x, int y, const char* text) {
      painter.drawText(QRect(x, y, 260, 16), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromLatin1(text));
    };
    label(37, 400, "x-Axis  (value 6 of 1..11)");
    label(37, 460, "y-Axis  (value 11: full)");
    const char* effects[3] = {"Standard", "Respiration", "Neon"};
    // Effect rows are 29 pixels apart, the same step as the lighting sliders placed at
    // kLighting.y() + 20 + 29 * i.
    for (int i = 0; i < 3; ++i)
      label(kLighting.x() + 25, kLighting.y() + 16 + 29 * i, effects[i]);
    const char* percent[5] = {"0%", "25%", "50%", "75%", "100%"};
    const int percent_at[5] = {0, 25, 55, 85, 115};
    for (int i = 0; i < 5; ++i)
      label(kLighting.x() + 100 + percent_at[i], kLighting.y() + 33, percent[i]);
    label(kLighting.x(), kLighting.y() + 116, "Lighting: 1, 3 and 5 (disabled) of 1..6");
    label(280, 300, "Macro lines (row 4 being edited)");
    label(545, 280, "Assignment menu");
    // Tick numbers 1 to 10 under the x-axis slider, 21 pixels apart starting at x = 44.
    for (int k = 0; k < 10; ++k)
      painter.drawText(QRect(44 + 21 * k, 437, 20, 16), Qt::AlignLeft, QString::number(k + 1));
  }

 private:
  // Each image is cut from (0, 0) at the size cut. That size is the button's own size unless
  // given, as the record button does.
  CBitmapBtn* Button(QRect rect, const char* normal, const char* over, const char* down,
                     const char* disabled, const QString& caption, int alignment,
                     QSize cut = QSize()) {
    auto* button = new CBitmapBtn(this, rect, 0);
    if (cut.isEmpty()) cut = rect.size();
    button->SetImages(0, 0, cut.width(), cut.height(), Skin(normal), Skin(over), Skin(down),
                      Skin(disabled));
    button->SetCaption(caption);
    button->SetFontFace(QStringLiteral("Arial"));
    button->SetFontHeight(13);
    button->SetAlignment(alignment);
    return button;
  }

  void BuildButtons() {
    const char* item = "ItemBK.png";
    Button(QRect(20, 100, 242, 20), item, item, item, item, QStringLiteral("Button Assignment"),
           CBitmapBtn::kLeft);
    const char* box = "ButtonAssignment/DropdownBox-normal.png";
    const char* box_over = "ButtonAssignment/DropdownBox-over.png";
    const char* rows[] = {"Click", "Forward", "Multimedia Commands: Play/Pause and more", "Back"};
    // Rows are 20 pixels apart from y = 154. Row 1 is shown latched, and row 3 is kept so
    // ShowStates can hover it.
    for (int p = 0; p < 4; ++p) {
      CBitmapBtn* row = Button(QRect(120, 154 + 20 * p, 130, 16), box, box_over, box_over, box,
                               QString::fromLatin1(rows[p]), CBitmapBtn::kLeft);
      if (p == 1) row->SetLatched(true);
      if (p == 3) m_hovered = row;
    }
    Button(QRect(20, 240, 242, 20), item, item, item, item, QStringLiteral("Offset 20 caption"),
           CBitmapBtn::kLeft)
        ->SetLeftOffset(20);
    Button(QRect(20, 270, 62, 29), "button-mouse-normal.png", "button-mouse-over.png",
           "button-mouse-leave.png", "button-mouse-normal.png", QStringLiteral("Top"),
           CBitmapBtn::kCentred)
        ->SetLatched(true);
    Button(QRect(90, 270, 62, 29), "button-mouse-normal.png", "button-mouse-over.png",
           "button-mouse-leave.png", "button-mouse-normal.png", QStringLiteral("Side"),
           CBitmapBtn::kCentred);
    // This button gets a disabled image that differs from its normal one and is then disabled, so
    // that state is on show.
    Button(QRect(20, 310, 57, 30), "button-cancel-normal.png", "button-cancel-over.png",
           "button-cancel-leave.png", "button-save-leave.png", QStringLiteral("Apply"),
           CBitmapBtn::kCentred)
        ->setEnabled(false);
    Button(QRect(85, 310, 57, 30), "button-cancel-normal.png", "button-cancel-over.png",
           "button-cancel-leave.png", "button-save-leave.png", QStringLiteral("Cancel"),
           CBitmapBtn::kCentred);
    // The macro manager's record button: an 89 x 24 window showing images cut at 122 x 24.
    Button(QRect(150, 313, 89, 24), "MacroManagement/Record-normal.png",
           "MacroManagement/Record-over.png", "MacroManagement/Record-over.png",
           "MacroManagement/Record-normal.png", QStringLiteral("Start Recording"),
           CBitmapBtn::kCentred, QSize(122, 24))
        ->SetFontHeight(14);
  }

  void BuildSliders() {
    const QImage xy_empty = Skin("XYSensitivity/1.png");
    const QImage xy_full = Skin("XYSensitivity/2.png");
    const int xy_values[2] = {6, 11};
    for (int i = 0; i < 2; ++i) {
      // Two sliders at y = 420 and 480, ids 2025 and 2026. Their values 6 and 11 match the labels
      // painted above them.
      auto* slider = new CDMarker(this, QRect(37, 420 + 60 * i, 208, 9), 2025 + i);
      slider->SetRange(1, 11);
      slider->SetImages(0, 0, 207, 14, xy_empty, xy_full);
      slider->SetPos(xy_values[i]);
    }
    const QImage light_empty = Skin("StageSlider/1.png");
    const QImage light_full = Skin("StageSlider/10.png");
    // The lighting page's sliders, at their places on its background: 127 x 8 windows showing
    // 128 x 11 images.
    const int light_values[3] = {1, 3, 5};
    for (int i = 0; i < 3; ++i) {
      // Lighting sliders with ids 2037 to 2039, one row per effect label.
      auto* slider = new CDMarker(this, QRect(kLighting.x() + 100, kLighting.y() + 20 + 29 * i,
                                              127, 8), 2037 + i);
      slider->SetRange(1, 6);
      slider->SetImages(0, 0, 128, 11, light_empty, light_full);
      slider->SetPos(light_values[i]);
      if (i == 2) slider->setEnabled(false);  // looks the same, deaf to the mouse
    }
  }

  void BuildList() {
    auto* list = new CListBoxEx(this, QRect(280, 320, 150, 220), 1008);
    list->setFont(CaptionFont());
    list->SetRowColors(Qt::white, QColor(0x6D, 0x6D, 0x6D));
    list->addItems({QStringLiteral("A-Key   Dn"), QStringLiteral("50 ms"),
                    QStringLiteral("A-Key   Up"), QStringLiteral("L-Button   Dn"),
                    QStringLiteral("120 ms"), QStringLiteral("L-Button   Up")});
    list->setCurrentRow(2);
    // The list is kept so ShowStates can open an editor on it.
    m_list = list;
  }

  void BuildScrollFrame() {
    // The scroll frame skins the container, and the container starts scrolled 120 pixels down.
    auto* container = new DemoContainer(this);
    container->setGeometry(735, 32, 260, 400);
    auto* frame = new CSkinScrollWnd(this);
    frame->SkinWindow(container, ScrollBarStripBitmap());
    container->ScrollTo(120);
    // The vertical bar is kept so ShowStates can hover over it.
    m_bar = frame->VerticalBar();
  }

 public:
  // States a still picture cannot get from a pointer: a hovered label and a hovered arrow, and an
  // open in-place editor.
  void ShowStates() {
    // A synthetic mouse move with no buttons pressed, sent straight to the widget, gives the hover
    // state without a real pointer.
    const auto hover = [](QWidget* widget, QPoint at) {
      QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(widget, &move);
    };
    hover(m_hovered, QPoint(20, 8));
    // Six pixels in from the bottom of the bar, which is where the hovered arrow is drawn.
    hover(m_bar, QPoint(6, m_bar->height() - 6));
      // Row 4 is the one the painted caption names as being edited.
      auto* editor = new CLBEditorWnd(m_list, kLBEditDelay);
    editor->BeginEdit(4, true);
  }

 private:
  CBitmapBtn* m_hovered = nullptr;
  CSkinScrollBar* m_bar = nullptr;
  CListBoxEx* m_list = nullptr;
  CExMenu* m_menu = nullptr;
  CExMenu* m_dpiMenu = nullptr;
};

// Uses the executable's folder when it holds Skins; otherwise uses the build-time
// QM_GALLERY_PROGRAM_DIR.
std::filesystem::path DefaultProgramFolder() {
  if (std::filesystem::exists(ProgramFolder() / "Skins")) return ProgramFolder();
  return QM_GALLERY_PROGRAM_DIR;
}

}  // namespace
}  // namespace qm

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Font substitutions are installed before any skinned widget is built or painted.
  qm::InstallFontSubstitutions();
  QString screenshot;
  std::filesystem::path folder = qm::DefaultProgramFolder();
  // The program name is skipped. The prefixes are 13 and 17 characters long, which gives the
  // values passed to mid(). Unknown arguments are ignored, and a repeated option keeps the last
  // value.
  for (const QString& arg : app.arguments().mid(1)) {
    if (arg.startsWith(QLatin1String("--screenshot=")))
      screenshot = arg.mid(13);
    else if (arg.startsWith(QLatin1String("--program-folder=")))
      folder = arg.mid(17).toStdString();
  }
  // This must come before the Gallery is built, because its constructor loads and sizes skin
  // files.
  qm::SetProgramFolder(folder);

  qm::Gallery gallery;
  gallery.show();
  // Both calls come after show(): hovering and placing the menus map widget points to screen
  // coordinates.
  gallery.ShowStates();
  gallery.OpenMenu();
  if (screenshot.isEmpty()) return app.exec();

  // The 200 ms delay lets the event loop show and paint the window and its menus before the grab.
  // A failed save exits with status 1.
  QTimer::singleShot(200, &gallery, [&] {
    if (!gallery.Snapshot().save(screenshot)) {
      std::fprintf(stderr, "control_gallery: cannot write %s\n", qPrintable(screenshot));
      app.exit(1);
      return;
    }
    app.quit();
  });
  return app.exec();
}
