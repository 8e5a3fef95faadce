/*
 * Builds mock-ups of the program's windows from skin pictures, each loaded by a path under the
 * program folder. The two public functions set that folder and install font substitutions before
 * any drawing starts. Small helpers draw image buttons, white text and sliders onto a QImage. The
 * page functions draw each settings section on its own canvas, Container stacks them under their
 * headers, and MainWindow pastes that column into the main picture together with the mouse hot
 * spots and the assignment panel. Dialogs places four dialog pictures on one sheet.
 */
#include "tools/skin_contact_sheet_mock.h"

#include "base/program_folder.h"
#include "skin/skin_fonts.h"
#include "skin/skin_image.h"

#include <QPainter>

#include <string>
#include <vector>

namespace qm_tools {
namespace {

// Converts QString skin paths for the loaders, which take std::string.
std::string S(const QString& s) { return s.toStdString(); }

// An image button: opaque face cut from the top-left of the skin file, caption in 0xFDFDFD.
void Button(QImage& canvas, const QRect& r, const QString& file, const QString& caption, bool centred,
            int left_offset = 0) {
  // The face is cut to the button's size from the top-left corner of the skin file, so a larger
  // file shows only that corner.
  const QImage face = qm::CropBitmap(qm::LoadSkinBitmap(S(file)), 0, 0, r.width(), r.height());
  qm::CopyOpaque(canvas, face, r.left(), r.top());
  // An empty caption gives an image-only button, as used for close, minimise and help.
  if (caption.isEmpty()) return;
  QPainter p(&canvas);
  p.setFont(qm::SkinFont(QStringLiteral("Arial"), 13, 550));
  p.setPen(QColor(0xFD, 0xFD, 0xFD));
  // The caption is inset 5 px. left_offset adds to this only for left-aligned captions; for
  // example, the Config button's text starts 25 px in. Text too long for the rest of the width is
  // elided.
  QRect text = r.adjusted(5 + (centred ? 0 : left_offset), 0, 0, 0);
  p.drawText(text, (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter,
             p.fontMetrics().elidedText(caption, Qt::ElideRight, text.width()));
}

// Draws one white line, vertically centred in r. cell is the size handed to SkinFont, 13 by
// default.
void Text(QImage& canvas, const QRect& r, const QString& text, Qt::Alignment align, int cell = 13) {
  QPainter p(&canvas);
  p.setFont(qm::SkinFont(QStringLiteral("Arial"), cell, 400));
  p.setPen(Qt::white);
  p.drawText(r, align | Qt::AlignVCenter, text);
}

// Horizontal slider as the control draws it: empty track, then the filled part.
void HSlider(QImage& canvas, const QRect& r, const QString& empty, const QString& filled, int min, int max, int value) {
  qm::CopyOpaque(canvas, qm::CropBitmap(qm::LoadSkinBitmap(S(empty)), 0, 0, r.width(), r.height()), r.left(), r.top());
  // The filled width is r.width * (value - min) / (max - min - 1), capped at the full width. For
  // example, a lighting slider 127 px wide with range 1..6 and value 3 gives 127*2/4 = 63 px, and
  // an axis slider 208 px wide with range 1..11 and value 6 gives 208*5/9 = 115 px.
  const int fill = std::min(r.width(), r.width() * (value - min) / (max - min - 1));
  // When value equals min the fill is 0, and only the empty track is drawn.
  if (fill > 0) {
    qm::CopyOpaque(canvas, qm::CropBitmap(qm::LoadSkinBitmap(S(filled)), 0, 0, fill, r.height()), r.left(), r.top());
  }
}

void VSlider(QImage& canvas, const QRect& r, int value) {
  qm::CopyOpaque(canvas, qm::LoadSkinBitmap("DPISetting/DPIStage/0.png"), r.left(), r.top());
  // Uses a fixed range of 1..216 with denominator 214. In a 170 px track, value 8 fills 170*7/214
  // = 5 px, and value 216 would give 170 px after the cap.
  const int fill = std::min(r.height(), r.height() * (value - 1) / (216 - 1 - 1));
  if (fill > 0) {
    // bottom() + 1 - fill makes the filled part grow up from the track's last row.
    qm::CopyOpaque(canvas, qm::CropBitmap(qm::LoadSkinBitmap("DPISetting/DPIStage/82.png"), 0, 0, r.width(), fill),
                   r.left(), r.bottom() + 1 - fill);
  }
}

// The settings pages, drawn on their own canvases.
QImage DpiPage() {
  QImage page = qm::LoadSkinBitmap("DPISetting/BK_DPISetting.png");
  // There are seven stages at 30 px column spacing. Each label shows dpi[k] * 50, so 216 reads
  // 10800. Only the sixth stage (k == 5) gets the Disable picture, and each stage gets its colour
  // swatch below.
  const int dpi[7] = {8, 16, 32, 48, 64, 96, 216};
  const QColor colours[7] = {Qt::red, QColor(255, 128, 0), Qt::yellow, Qt::green, Qt::cyan, Qt::blue, Qt::magenta};
  for (int k = 0; k < 7; ++k) {
    VSlider(page, QRect(25 + 30 * k, 3, 7, 170), dpi[k]);
    qm::DrawSkinImage(page, "DPISetting/BK-DPIValue.png", 20 + 30 * k, 182);
    Text(page, QRect(20 + 30 * k, 182, 25, 11), QString::number(dpi[k] * 50), Qt::AlignHCenter, 10);
    qm::DrawSkinImage(page, k == 5 ? "Disable.png" : "Enable.png", 25 + 30 * k, 202);
    // The temporary painter ends at the end of this statement, before the next helper opens its
    // own painter on page.
    QPainter(&page).fillRect(QRect(25 + 30 * k, 215, 10, 10), colours[k]);
  }
  return page;
}

QImage LightingPage() {
  QImage page = qm::LoadSkinBitmap("Lighting/BK_Lighting.png");
  // Three mode rows, 29 px apart from y 20. Only Respiration gets the Enable picture. The sliders
  // use range 1..6 with values 2, 3 and 4. Standard's five tick labels use the uneven offsets,
  // while the other rows space them every 30 px.
  const char* names[3] = {"Standard", "Respiration", "Neon"};
  const char* labels[3][5] = {{"0%", "25%", "50%", "75%", "100%"}, {"4S", "5S", "6S", "7S", "8S"},
                              {"3S", "6S", "9S", "12S", "15S"}};
  const int first_offsets[5] = {0, 25, 55, 85, 115};
  for (int m = 0; m < 3; ++m) {
    const int top = 20 + 29 * m;
    qm::DrawSkinImage(page, m == 1 ? "Enable.png" : "Disable.png", 10, top);
    Text(page, QRect(25, top - 5, 65, 19), QString::fromLatin1(names[m]), Qt::AlignLeft, 11);
    HSlider(page, QRect(100, top, 127, 8), QStringLiteral("StageSlider/1.png"), QStringLiteral("StageSlider/10.png"), 1,
            6, 2 + m);
    for (int i = 0; i < 5; ++i) {
      const int x = 100 + (m == 0 ? first_offsets[i] : 30 * i);
      Text(page, QRect(x, top + 8 + 5, 30, 15), QString::fromLatin1(labels[m][i]), Qt::AlignLeft, 11);
    }
  }
  return page;
}

// step picks MouseAttribute/Speed/<step>.png. MainWindow passes 6 or 9 for mouse speed and 3 for
// double-click speed.
QImage SpeedPage(int step) {
  QImage page = qm::LoadSkinBitmap("MouseAttribute/BK_MouseAttribute.png");
  qm::DrawSkinImage(page, "MouseAttribute/Speed/" + std::to_string(step) + ".png", 50, 20);
  Text(page, QRect(5, 73, 45, 30), QStringLiteral("Slow"), Qt::AlignRight);
  Text(page, QRect(192, 73, 45, 30), QStringLiteral("Fast"), Qt::AlignLeft);
  return page;
}

QImage WheelPage() {
  QImage page = qm::LoadSkinBitmap("MouseAttribute/BK_ScrollSpeed.png");
  qm::DrawSkinImage(page, "MouseAttribute/ScrollSpeed/Enable.png", 5, 17);
  qm::DrawSkinImage(page, "MouseAttribute/ScrollSpeed/Disable.png", 5, 50);
  qm::DrawSkinImage(page, "MouseAttribute/ScrollSpeed/ScrollLines.png", 150, 15);
  Text(page, QRect(24, 14, 132, 16), QStringLiteral("Number of Rows"), Qt::AlignLeft);
  Text(page, QRect(24, 50, 132, 12), QStringLiteral("Scroll One screenn"), Qt::AlignLeft);
  Text(page, QRect(150, 15, 36, 14), QStringLiteral("3"), Qt::AlignHCenter);
  return page;
}

// rate picks the picture by name; for example, 1000 loads USBReportRate/1000HZ.png.
QImage RatePage(int rate) {
  QImage page = qm::LoadSkinBitmap("USBReportRate/BK_USBReportRate.png");
  qm::DrawSkinImage(page, "USBReportRate/" + std::to_string(rate) + "HZ.png", 57, 5);
  return page;
}

QImage AngleSnapPage() {
  QImage page = qm::LoadSkinBitmap("AngleSnap/BK_AngleSnap.png");
  qm::DrawSkinImage(page, "Enable.png", 25, 30);
  qm::DrawSkinImage(page, "Disable.png", 140, 30);
  Text(page, QRect(40, 30, 60, 13), QStringLiteral("ON"), Qt::AlignLeft);
  Text(page, QRect(155, 30, 60, 13), QStringLiteral("OFF"), Qt::AlignLeft);
  return page;
}

// The settings column: seven headers, the given sections open, the skinned scroll bar.
QImage Container(const std::vector<bool>& open, const std::vector<QImage>& pages) {
  // open and pages are read by header index, so both need seven entries in header order. Each
  // header takes 20 px, then its page if open, then a 5 px gap. For example, with the first two
  // open, the DPI header sits at 2, its page at 22, and the Lighting header at 27 plus the DPI
  // page height.
  QImage canvas = qm::LoadSkinBitmap("BK_MainRight.png");
  const char* headers[7] = {"DPI Setting", "Lighting", "Polling Rate", "Mouse Speed", "Double-Click Speed",
                            "Scroll Speed", "Angle Snapping"};
  int top = 2;
  for (int k = 0; k < 7; ++k) {
    Button(canvas, QRect(0, top, 242, 20), QStringLiteral("ItemBK.png"), QString::fromLatin1(headers[k]), false);
    top += 20;
    if (open[k]) {
      qm::CopyOpaque(canvas, pages[k], 0, top);
      top += pages[k].height();
    }
    top += 5;
  }
  // Scroll bar: arrows, track and a thumb from the strip.
  const QImage strip = qm::ScrollBarStripBitmap();
  if (!strip.isNull()) {
    const int x = canvas.width() - 13, h = canvas.height();
    // The track is tiled in 16 px steps between the two 13 px ends, and the last piece is cut to
    // fit.
    for (int y = 13; y < h - 13; y += 16) qm::CopyOpaque(canvas, strip.copy(39, 0, 13, std::min(16, h - 13 - y)), x, y);
    qm::CopyOpaque(canvas, strip.copy(0, 0, 13, 13), x, 0);
    qm::CopyOpaque(canvas, strip.copy(13, 0, 13, 13), x, h - 13);
    // The thumb's position and length are fixed, not derived from the column's content.
    const int thumb_top = 40, thumb_len = 300;
    qm::CopyOpaque(canvas, strip.copy(26, 0, 13, 6), x, thumb_top);
    for (int y = thumb_top + 6; y < thumb_top + thumb_len - 6; y += 4) qm::CopyOpaque(canvas, strip.copy(26, 6, 13, 4), x, y);
    qm::CopyOpaque(canvas, strip.copy(26, 10, 13, 6), x, thumb_top + thumb_len - 6);
  }
  return canvas;
}

// Selects which mock MainWindow draws: side view or top view, which 0-based assignment row and hot
// spot are selected, and whether the axis section is open.
struct ViewSpec {
  bool side;
  int selected_position;  // position in the list whose hot spot is lit
  bool axis_open;
};

QImage MainWindow(const ViewSpec& v) {
  // front is indexed by hot spot number minus 1 and side by number minus 8. front_order is only
  // the order in which the unlit top spots are drawn.
  const QPoint front[7] = {{362, 82}, {540, 82}, {492, 159}, {358, 165}, {503, 176}, {356, 226}, {492, 250}};
  const QPoint side[5] = {{465, 146}, {500, 272}, {530, 145}, {565, 145}, {585, 300}};
  const int front_order[7] = {1, 2, 3, 7, 6, 5, 4};
  QImage canvas = qm::LoadSkinBitmap("main.png");
  qm::DrawSkinImage(canvas, "Skins\\Logo.png", 20, 32);
  qm::DrawSkinImage(canvas, "Skins\\BK_MainMid.png", 262, 32);
  if (!v.side) {
    qm::DrawSkinImage(canvas, "Skins\\Mouse\\Front\\MouseFront.png", 382, 36);
    // Row 2 in the top view lights hot spot 3, so F-3-over.png goes at (492, 159). Row 1 in the
    // side view lights S-9 at (500, 272).
    const int lit = v.selected_position + 1;
    qm::DrawSkinImage(canvas, "/Mouse/Front/F-" + std::to_string(lit) + "-over.png", front[lit - 1].x(), front[lit - 1].y());
    for (int n : front_order) {
      if (n != lit) qm::DrawSkinImage(canvas, "/Mouse/Front/F-" + std::to_string(n) + "-normal.png", front[n - 1].x(), front[n - 1].y());
    }
  } else {
    qm::DrawSkinImage(canvas, "Skins\\Mouse\\Side\\MouseSide.png", 285, 144);
    const int lit = v.selected_position + 8;
    qm::DrawSkinImage(canvas, "/Mouse/Side/S-" + std::to_string(lit) + "-over.png", side[lit - 8].x(), side[lit - 8].y());
    for (int n = 8; n <= 12; ++n) {
      if (n != lit) qm::DrawSkinImage(canvas, "/Mouse/Side/S-" + std::to_string(n) + "-normal.png", side[n - 8].x(), side[n - 8].y());
    }
  }
  qm::DrawSkinImage(canvas, "/Skins/BK_MainLeft.png", 20, 107);
  qm::DrawSkinImage(canvas, "Skins\\MLogo.png", 40, 525);
  // Assignment panel open.
  const int panel = qm::SkinImageSize("/Skins/ButtonAssignment/BK_ButtonAssignment.png").height();
  qm::DrawSkinImage(canvas, v.side ? "/Skins/ButtonAssignment/BK_ButtonAssignment-Side.png"
                                   : "/Skins/ButtonAssignment/BK_ButtonAssignment.png", 20, 127);
  const char* top_labels[7] = {"Left Click", "Right Click", "Middle Click", "DPI -", "Right Tilt", "DPI +", "Left Tilt"};
  const char* side_labels[5] = {"Forward", "Back", "Disable", "Macro: Reload", "Key: F5"};
  // Rows are 20 px apart and named Button 1..7 in the top view and Button 8..12 in the side view.
  // The selected row uses the over picture of the dropdown box.
  const int rows = v.side ? 5 : 7;
  for (int pos = 0; pos < rows; ++pos) {
    Text(canvas, QRect(31, 156 + 20 * pos, 84, 14), QStringLiteral("Button %1").arg(pos + 1 + (v.side ? 7 : 0)),
         Qt::AlignHCenter);
    const bool selected = pos == v.selected_position;
    Button(canvas, QRect(120, 154 + 20 * pos, 130, 16),
           selected ? QStringLiteral("ButtonAssignment/DropdownBox-over.png")
                    : QStringLiteral("ButtonAssignment/DropdownBox-normal.png"),
           QString::fromLatin1(v.side ? side_labels[pos] : top_labels[pos]), false);
  }
  Button(canvas, QRect(20, 107, 242, 20), QStringLiteral("ItemBK.png"), QStringLiteral("Button Assignment"), false);
  // The Macro Manager and Axis Sensitivity headers follow the panel with 5 px gaps, at 132 and 175
  // plus the panel height.
  Button(canvas, QRect(20, 132 + panel, 242, 38), QStringLiteral("MacroManagementBK.png"), QStringLiteral("Macro Manager"),
         false);
  Button(canvas, QRect(20, 175 + panel, 242, 20), QStringLiteral("ItemBK.png"), QStringLiteral("Axis Sensitivity"), false);
  if (v.axis_open) {
    // The axis section starts right under its header. The tick numbers 1..10 are 21 px apart, and
    // each box's width shrinks so it ends at x 262.
    const int base = 195 + panel;
    qm::DrawSkinImage(canvas, "/Skins/XYSensitivity/BK_XYSensSetting.png", 20, base);
    Text(canvas, QRect(37, base + 20, 225, 20), QStringLiteral("x-Axis"), Qt::AlignLeft);
    Text(canvas, QRect(37, base + 80, 225, 20), QStringLiteral("y-Axis"), Qt::AlignLeft);
    for (int k = 0; k < 10; ++k) {
      Text(canvas, QRect(44 + 21 * k, base + 57, 262 - 44 - 21 * k, 20), QString::number(k + 1), Qt::AlignLeft);
      Text(canvas, QRect(44 + 21 * k, base + 117, 262 - 44 - 21 * k, 20), QString::number(k + 1), Qt::AlignLeft);
    }
    HSlider(canvas, QRect(37, base + 40, 208, 9), QStringLiteral("XYSensitivity/1.png"),
            QStringLiteral("XYSensitivity/2.png"), 1, 11, 6);
    HSlider(canvas, QRect(37, base + 100, 208, 9), QStringLiteral("XYSensitivity/1.png"),
            QStringLiteral("XYSensitivity/2.png"), 1, 11, 4);
  }
  // Window buttons.
  Button(canvas, QRect(798, 604, 57, 30), QStringLiteral("button-cancel-normal.png"), QStringLiteral("Reset"), true);
  Button(canvas, QRect(860, 604, 57, 30), QStringLiteral("button-cancel-over.png"), QStringLiteral("Cancel"), true);
  Button(canvas, QRect(923, 604, 57, 30), QStringLiteral("button-save-leave.png"), QStringLiteral("Apply"), true);
  Button(canvas, QRect(979, 5, 15, 15), QStringLiteral("button-close-normal.png"), QString(), true);
  Button(canvas, QRect(958, 5, 15, 15), QStringLiteral("button-min-over.png"), QString(), true);
  Button(canvas, QRect(937, 5, 15, 15), QStringLiteral("button-help-normal.png"), QString(), true);
  Button(canvas, QRect(18, 604, 72, 30), QStringLiteral("button-config-normal.png"), QStringLiteral("Config"), false, 20);
  // The Top View and Side View buttons swap their normal and leave pictures according to v.side.
  Button(canvas, QRect(425, 527, 62, 29), v.side ? QStringLiteral("button-mouse-normal.png") : QStringLiteral("button-mouse-leave.png"),
         QStringLiteral("Top View"), true);
  Button(canvas, QRect(500, 527, 62, 29), v.side ? QStringLiteral("button-mouse-leave.png") : QStringLiteral("button-mouse-normal.png"),
         QStringLiteral("Side View"), true);
  // Settings column.
  std::vector<QImage> pages = {DpiPage(),     LightingPage(), RatePage(1000), SpeedPage(v.side ? 9 : 6),
                               SpeedPage(3), WheelPage(),    AngleSnapPage()};
  // The side view opens polling rate, mouse speed, scroll speed and angle snapping; the top view
  // opens only DPI and lighting.
  std::vector<bool> open = v.side ? std::vector<bool>{false, false, true, true, false, true, true}
                                  : std::vector<bool>{true, true, false, false, false, false, false};
  qm::CopyOpaque(canvas, Container(open, pages), 735, 32);
  return canvas;
}

// The dialogs and the profile list with their texts and spots at their own coordinates.
QImage MacroManager() {
  QImage w = qm::LoadSkinBitmap("MacroManagement/MacroManagement.png");
  qm::DrawSkinImage(w, "macro-button-close-over.png", 427, 17);
  // OK, at x 298, uses the over picture and Cancel the normal one.
  for (auto [x, caption] : {std::pair{298, "OK"}, std::pair{354, "Cancel"}}) {
    qm::DrawSkinImage(w, x == 298 ? "MacroManagement/button-cancel-over.png" : "MacroManagement/button-cancel-normal.png", x, 394);
    Text(w, QRect(x, 394, 54, 28), QString::fromLatin1(caption), Qt::AlignHCenter, 12);
  }
  for (auto [x, caption] : {std::pair{17, "New"}, std::pair{77, "Delete"}}) {
    qm::DrawSkinImage(w, "MacroManagement/button-new-normal.png", x, 367);
    Text(w, QRect(x, 367, 58, 25), QString::fromLatin1(caption), Qt::AlignHCenter, 12);
  }
  qm::DrawSkinImage(w, "MacroManagement/PaneMakingTick.png", 296, 314);
  qm::DrawSkinImage(w, "MacroManagement/Pane.png", 370, 144);
  Text(w, QRect(15, 0, 399, 31), QStringLiteral("Macro Manager"), Qt::AlignLeft, 12);
  Text(w, QRect(16, 60, 118, 18), QStringLiteral("Select Macro"), Qt::AlignHCenter, 12);
  Text(w, QRect(148, 60, 118, 18), QStringLiteral("Keystroke Sequence"), Qt::AlignHCenter, 12);
  Text(w, QRect(279, 60, 118, 18), QStringLiteral("Options"), Qt::AlignHCenter, 12);
  {
    // This painter is scoped so it ends before Text and Button open their own painters on w, since
    // Qt lets only one painter work on a device at a time.
    QPainter p(&w);
    p.setFont(qm::SkinFont(QStringLiteral("Arial"), 12, 400));
    p.setPen(Qt::white);
    p.drawText(QRect(290, 136, 80, 70), Qt::AlignLeft | Qt::TextWordWrap, QStringLiteral("Record delay between keystrokes"));
  }
  Text(w, QRect(296, 299, 105, 15), QStringLiteral("Number of Loops"), Qt::AlignLeft, 12);
  Text(w, QRect(298, 333, 81, 12), QStringLiteral("1"), Qt::AlignHCenter, 12);
  Button(w, QRect(295, 87, 89, 24), QStringLiteral("MacroManagement/Record-normal.png"), QStringLiteral("Start Recording"), true);
  return w;
}

QImage MacroChoice() {
  QImage w = qm::LoadSkinBitmap("macro-key.png");
  // Three mode panes, 50 px apart; only the second shows the tick.
  for (int mode = 0; mode < 3; ++mode) qm::DrawSkinImage(w, mode == 1 ? "PaneMakingTick.png" : "Pane.png", 220, 78 + 50 * mode);
  qm::DrawSkinImage(w, "button-close-normal.png", 352, 6);
  for (auto [x, caption] : {std::pair{250, "OK"}, std::pair{314, "Cancel"}}) {
    qm::DrawSkinImage(w, x == 250 ? "MacroManagement/button-new-over.png" : "MacroManagement/button-new-normal.png", x, 250);
    Text(w, QRect(x, 250, 58, 25), QString::fromLatin1(caption), Qt::AlignHCenter);
  }
  QPainter p(&w);
  p.setFont(qm::SkinFont(QStringLiteral("Arial"), 13, 400));
  p.setPen(Qt::white);
  p.drawText(QRect(12, 96, 169, 32), Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("Please select a macro!"));
  const char* modes[3] = {"Macro runs one-time after pressing the button.",
                          "Macro runs endless loop until any button is pressed. ",
                          "Macro runs endless loop until button is released. "};
  for (int mode = 0; mode < 3; ++mode) {
    p.drawText(QRect(237, 70 + 50 * mode, 153, 32), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
               QString::fromLatin1(modes[mode]));
  }
  // A dark box over the macro name field, with Reload written on it.
  p.fillRect(QRect(42, 128, 94, 16), QColor(0x28, 0x28, 0x28));
  p.drawText(QRect(44, 128, 92, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Reload"));
  return w;
}

QImage KeyCapture() {
  QImage w = qm::LoadSkinBitmap("single-key.png");
  Text(w, QRect(34, 103, 186, 20), QStringLiteral("Please assign a key"), Qt::AlignHCenter, 14);
  {
    // Scoped for the same reason as in MacroManager: the helper calls below open their own
    // painters.
    QPainter p(&w);
    p.fillRect(QRect(74, 129, 76, 14), Qt::white);
    p.setFont(qm::SkinFont(QStringLiteral("Arial"), 14, 400));
    p.setPen(Qt::black);
    p.drawText(QRect(74, 129, 76, 14), Qt::AlignCenter, QStringLiteral("A"));
  }
  qm::DrawSkinImage(w, "button-close-over.png", 352, 6);
  for (auto [x, caption] : {std::pair{244, "Ok"}, std::pair{314, "Cancel"}}) {
    qm::DrawSkinImage(w, "MacroManagement/button-cancel-normal.png", x, 250);
    Text(w, QRect(x, 250, 64, 25), QString::fromLatin1(caption), Qt::AlignHCenter, 14);
  }
  return w;
}

QImage ProfileList() {
  QImage w = qm::LoadSkinBitmap("Config/Config.png");
  Text(w, QRect(10, 0, 70, 31), QStringLiteral("Configuration"), Qt::AlignLeft);
  qm::DrawSkinImage(w, "button-close-normal.png", 240, 8);
  {
    QPainter p(&w);
    p.setFont(qm::SkinFont(QStringLiteral("Arial"), 13, 400));
    const char* names[3] = {"PROFILE 1", "PROFILE 2", "PROFILE 3"};
    for (int i = 0; i < 3; ++i) {
      // Three 18 px rows. The second gets the reddish fill and plain white text.
      const QRect row(0, 31 + 18 * i, 263, 18);
      p.fillRect(row, i == 1 ? QColor(0x48, 0x18, 0x18) : QColor(0x28, 0x28, 0x28));
      p.setPen(i == 1 ? QColor(255, 255, 255) : QColor(0xFA, 0xFA, 0xFA));
      p.drawText(row.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(names[i]));
    }
  }
  qm::DrawSkinImage(w, "Config/New-Config.png", 14, 582);
  Text(w, QRect(30, 575, 50, 23), QStringLiteral("New"), Qt::AlignLeft);
  qm::DrawSkinImage(w, "Config/Del-Config.png", 124, 582);
  Text(w, QRect(140, 575, 50, 23), QStringLiteral("Delete"), Qt::AlignLeft);
  return w;
}

QImage Dialogs() {
  const QImage parts[4] = {MacroManager(), MacroChoice(), KeyCapture(), ProfileList()};
  // The sheet width is the three column widths plus four 20 px gaps, 1233 px. Key capture sits
  // under macro choice at y 320.
  QImage sheet(492 + 398 + 263 + 4 * 20, 640, QImage::Format_RGB32);
  sheet.fill(QColor(60, 60, 66));
  QPainter p(&sheet);
  p.drawImage(10, 10, parts[0]);
  p.drawImage(10 + 492 + 20, 10, parts[1]);
  p.drawImage(10 + 492 + 20, 10 + 290 + 20, parts[2]);
  p.drawImage(10 + 492 + 20 + 398 + 20, 10, parts[3]);
  return sheet;
}

}  // namespace

// Sets the folder and fonts first, then returns whether the sheet was saved.
bool RenderDialogMocks(const QString& program_folder, const QString& out) {
  qm::SetProgramFolder(program_folder.toStdString());
  qm::InstallFontSubstitutions();
  return Dialogs().save(out);
}

bool RenderMainWindowMocks(const QString& program_folder, const QString& top_out, const QString& side_out) {
  qm::SetProgramFolder(program_folder.toStdString());
  qm::InstallFontSubstitutions();
  // The top view selects row 2 with the axis section open; the side view selects row 1 with it
  // closed.
  const bool top = MainWindow({false, 2, true}).save(top_out);
  const bool side = MainWindow({true, 1, false}).save(side_out);
  return top && side;
}

}  // namespace qm_tools
