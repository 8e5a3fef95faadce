// The built skin tree: every file the windows name exists, with the size the windows' coordinates
// call for, and the mouse hot spots lie on the mouse picture.
#include <QImage>
#include <QRect>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

QString SkinsFolder() {
  const char* program = std::getenv("QM_PROGRAM_DIR");
  return QString::fromLocal8Bit(program ? program : "") + QStringLiteral("/Skins/");
}

QImage Skin(const QString& relative) { return QImage(SkinsFolder() + relative); }

struct Expected {
  const char* file;
  int width;
  int height;
};

// Sizes, with what fixes them. Where the layout only bounds a picture (backgrounds), the size is
// the one the windows were laid out for; the bounds are checked separately below.
const Expected kFiles[] = {
    // Main window: client size 1000 x 640 (buttons reach 994 and 634).
    {"main.png", 1000, 640},
    {"BK_MainLeft.png", 242, 400},   // left column 20..262 x 107..507
    {"BK_MainMid.png", 472, 561},    // middle 262..734 from y 32, as tall as the settings column
    {"BK_MainRight.png", 260, 561},  // settings container 260 x 561
    {"Logo.png", 242, 75},           // at 20, 32 above the first header at y 107
    {"MLogo.png", 202, 64},          // at 40, 525 between the left column and the footer
    {"ItemBK.png", 242, 20},         // headers 242 x 20
    {"MacroManagementBK.png", 242, 38},
    {"button-cancel-normal.png", 57, 30},
    {"button-cancel-over.png", 57, 30},
    {"button-cancel-leave.png", 57, 30},
    {"button-save-leave.png", 57, 30},
    {"button-close-normal.png", 15, 15},
    {"button-close-over.png", 15, 15},
    {"button-min-normal.png", 15, 15},
    {"button-min-over.png", 15, 15},
    {"button-help-normal.png", 15, 15},
    {"button-help-over.png", 15, 15},
    {"button-config-normal.png", 72, 30},
    {"button-config-over.png", 72, 30},
    {"button-config-leave.png", 72, 30},
    {"button-mouse-normal.png", 62, 29},
    {"button-mouse-over.png", 62, 29},
    {"button-mouse-leave.png", 62, 29},
    {"Mouse/Front/MouseFront.png", 240, 410},  // at 382, 36 inside the view area 262..734 x 32..450
    {"Mouse/Side/MouseSide.png", 430, 220},    // at 285, 144
    {"ButtonAssignment/BK_ButtonAssignment.png", 242, 170},  // rows to y 290, list area to 301
    {"ButtonAssignment/BK_ButtonAssignment-Side.png", 242, 170},
    {"ButtonAssignment/DropdownBox-normal.png", 130, 16},
    {"ButtonAssignment/DropdownBox-over.png", 130, 16},
    {"XYSensitivity/BK_XYSensSetting.png", 242, 142},  // scale numbers to base + 137
    {"XYSensitivity/1.png", 207, 14},
    {"XYSensitivity/2.png", 207, 14},
    // Profile list: list 0..263 x 31..575, spots to 598, above the footer buttons at 604.
    {"Config/Config.png", 263, 604},
    {"Config/New-Config.png", 12, 12},
    {"Config/Del-Config.png", 12, 12},
    // Pages: 242 wide like their headers; heights hold their last element.
    {"DPISetting/BK_DPISetting.png", 242, 240},  // swatches to 225, stage numbers below
    {"DPISetting/BK-DPIValue.png", 25, 11},
    {"DPISetting/DPIStage/0.png", 7, 170},
    {"DPISetting/DPIStage/82.png", 7, 170},
    {"Enable.png", 10, 10},
    {"Disable.png", 10, 10},
    {"Lighting/BK_Lighting.png", 242, 112},  // labels to 106
    {"StageSlider/1.png", 128, 11},
    {"StageSlider/10.png", 128, 11},
    {"MouseAttribute/BK_MouseAttribute.png", 242, 116},  // upper half dial, centre at 91
    {"MouseAttribute/BK_ScrollSpeed.png", 242, 72},     // marks to 62
    {"MouseAttribute/ScrollSpeed/Enable.png", 11, 12},
    {"MouseAttribute/ScrollSpeed/Disable.png", 11, 12},
    {"MouseAttribute/ScrollSpeed/ScrollLines.png", 51, 15},  // field and spin spots 150..200 x 15..29
    {"USBReportRate/BK_USBReportRate.png", 242, 134},  // dial to 128
    {"USBReportRate/125HZ.png", 128, 123},             // dial rectangle 57, 5, 185, 128
    {"USBReportRate/250HZ.png", 128, 123},
    {"USBReportRate/500HZ.png", 128, 123},
    {"USBReportRate/1000HZ.png", 128, 123},
    {"AngleSnap/BK_AngleSnap.png", 242, 56},
    // Macro choice dialog: spots to 372 x 275, mode texts to x 390.
    {"macro-key.png", 398, 290},
    {"Pane.png", 16, 16},
    {"PaneMakingTick.png", 16, 16},
    // Key capture dialog: spots to 378 x 275.
    {"single-key.png", 384, 290},
    // Macro manager: close button to 478, OK/Cancel to 422.
    {"MacroManagement/MacroManagement.png", 492, 440},
    {"MacroManagement/button-new-normal.png", 58, 25},
    {"MacroManagement/button-new-over.png", 58, 25},
    {"MacroManagement/button-cancel-normal.png", 54, 25},  // 54 wide spots; 25 high in the key dialog
    {"MacroManagement/button-cancel-over.png", 54, 25},
    {"MacroManagement/Record-normal.png", 122, 24},  // cut at 0, 0, 122, 24
    {"MacroManagement/Record-over.png", 122, 24},
    {"MacroManagement/Pane.png", 14, 14},  // boxes 14 x 14
    {"MacroManagement/PaneMakingTick.png", 14, 14},
    {"macro-button-close-normal.png", 51, 24},  // 427..478 x 17..41
    {"macro-button-close-over.png", 51, 24},
};

TEST(SkinFiles, EveryNamedFileExistsWithItsSize) {
  for (const Expected& e : kFiles) {
    const QImage image = Skin(QString::fromLatin1(e.file));
    ASSERT_FALSE(image.isNull()) << e.file << " missing or unreadable";
    EXPECT_EQ(image.width(), e.width) << e.file;
    EXPECT_EQ(image.height(), e.height) << e.file;
  }
  for (int n = 1; n <= 11; ++n) {
    const QImage dial = Skin(QStringLiteral("MouseAttribute/Speed/%1.png").arg(n));
    ASSERT_FALSE(dial.isNull()) << "speed dial " << n;
    // Dial at (50, 20) with its centre at (121, 91) and a ring of radius 71.
    EXPECT_EQ(dial.size(), QSize(142, 142)) << "speed dial " << n;
  }
}

TEST(SkinFiles, DialPositionsLookDifferent) {
  std::vector<QImage> dials;
  for (int n = 1; n <= 11; ++n) dials.push_back(Skin(QStringLiteral("MouseAttribute/Speed/%1.png").arg(n)));
  for (int rate : {125, 250, 500, 1000}) dials.push_back(Skin(QStringLiteral("USBReportRate/%1HZ.png").arg(rate)));
  for (size_t i = 0; i < dials.size(); ++i) {
    for (size_t j = i + 1; j < dials.size(); ++j) {
      if (dials[i].size() == dials[j].size()) {
        EXPECT_NE(dials[i], dials[j]) << i << " and " << j;
      }
    }
  }
}

TEST(SkinFiles, LayoutFitsTheWindows) {
  const QSize main = Skin(QStringLiteral("main.png")).size();
  // Window buttons and the settings column lie inside the main window.
  EXPECT_GE(main.width(), 995);
  EXPECT_GE(main.height(), 634);
  // Both left-column panels open still end at the bottom of the left-column background.
  const int assign = Skin(QStringLiteral("ButtonAssignment/BK_ButtonAssignment.png")).height();
  const int axis = Skin(QStringLiteral("XYSensitivity/BK_XYSensSetting.png")).height();
  const int left_bottom = 107 + Skin(QStringLiteral("BK_MainLeft.png")).height();
  EXPECT_LE(195 + assign + axis, left_bottom);
  // The assignment list holds its seven rows (labels to y 290).
  EXPECT_GE(127 + assign, 290);
  // Mouse pictures stay inside the mouse view area 262, 32, 734, 450.
  const QRect view(QPoint(262, 32), QPoint(733, 449));
  EXPECT_TRUE(view.contains(QRect(QPoint(382, 36), Skin(QStringLiteral("Mouse/Front/MouseFront.png")).size())));
  EXPECT_TRUE(view.contains(QRect(QPoint(285, 144), Skin(QStringLiteral("Mouse/Side/MouseSide.png")).size())));
  // The profile list page leaves the footer's profile button (from y 604) uncovered.
  EXPECT_LE(Skin(QStringLiteral("Config/Config.png")).height(), 604);
  // Dialogs hold their spots.
  const QSize choice = Skin(QStringLiteral("macro-key.png")).size();
  EXPECT_GE(choice.width(), 372);
  EXPECT_GE(choice.height(), 286);  // the drop-down list reaches 286
  const QSize key = Skin(QStringLiteral("single-key.png")).size();
  EXPECT_GE(key.width(), 378);
  EXPECT_GE(key.height(), 275);
  const QSize manager = Skin(QStringLiteral("MacroManagement/MacroManagement.png")).size();
  EXPECT_GE(manager.width(), 478);
  EXPECT_GE(manager.height(), 422);
  // Pages fit the container beside its 13-pixel scroll bar.
  for (const char* page : {"DPISetting/BK_DPISetting.png", "Lighting/BK_Lighting.png", "USBReportRate/BK_USBReportRate.png",
                           "MouseAttribute/BK_MouseAttribute.png", "MouseAttribute/BK_ScrollSpeed.png",
                           "AngleSnap/BK_AngleSnap.png"}) {
    EXPECT_LE(Skin(QString::fromLatin1(page)).width(), 260 - 13) << page;
  }
}

struct HotSpot {
  QString file;
  QPoint at;
};

// Hot-spot images, where the main window draws them, against the mouse picture of their view.
void ExpectHotSpotsOnMouse(const QString& picture, QPoint picture_at, const std::vector<HotSpot>& spots) {
  const QImage mouse = Skin(picture).convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(mouse.isNull()) << picture.toStdString();
  const QRect mouse_rect(picture_at, mouse.size());
  for (const HotSpot& spot : spots) {
    for (const char* state : {"-normal.png", "-over.png"}) {
      const QString file = spot.file + QString::fromLatin1(state);
      const QImage image = Skin(file).convertToFormat(QImage::Format_ARGB32);
      ASSERT_FALSE(image.isNull()) << file.toStdString();
      ASSERT_TRUE(Skin(file).hasAlphaChannel()) << file.toStdString() << " would hide the mouse";
      EXPECT_EQ(image.size(), Skin(spot.file + QStringLiteral("-normal.png")).size()) << file.toStdString();
      // Every visible pixel of the hot spot (faint glow aside) lies on the body of the mouse picture.
      int visible = 0, on_mouse = 0;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          if (qAlpha(image.pixel(x, y)) < 48) continue;
          ++visible;
          const QPoint window = spot.at + QPoint(x, y);
          if (mouse_rect.contains(window) && qAlpha(mouse.pixel(window - picture_at)) > 200) ++on_mouse;
        }
      }
      EXPECT_GT(visible, 0) << file.toStdString() << " shows nothing";
      EXPECT_GE(on_mouse * 100, visible * 98) << file.toStdString() << ": " << on_mouse << " of " << visible
                                              << " visible pixels on the mouse";
    }
  }
}

TEST(SkinFiles, HotSpotsLieOnTheirMousePicture) {
  ExpectHotSpotsOnMouse(QStringLiteral("Mouse/Front/MouseFront.png"), {382, 36},
                        {{QStringLiteral("Mouse/Front/F-1"), {362, 82}},
                         {QStringLiteral("Mouse/Front/F-2"), {540, 82}},
                         {QStringLiteral("Mouse/Front/F-3"), {492, 159}},
                         {QStringLiteral("Mouse/Front/F-4"), {358, 165}},
                         {QStringLiteral("Mouse/Front/F-5"), {503, 176}},
                         {QStringLiteral("Mouse/Front/F-6"), {356, 226}},
                         {QStringLiteral("Mouse/Front/F-7"), {492, 250}}});
  ExpectHotSpotsOnMouse(QStringLiteral("Mouse/Side/MouseSide.png"), {285, 144},
                        {{QStringLiteral("Mouse/Side/S-8"), {465, 146}},
                         {QStringLiteral("Mouse/Side/S-9"), {500, 272}},
                         {QStringLiteral("Mouse/Side/S-10"), {530, 145}},
                         {QStringLiteral("Mouse/Side/S-11"), {565, 145}},
                         {QStringLiteral("Mouse/Side/S-12"), {585, 300}}});
}

TEST(SkinFiles, StatesOfEachButtonLookDifferent) {
  const std::vector<std::vector<const char*>> groups = {
      {"button-cancel-normal.png", "button-cancel-over.png", "button-cancel-leave.png", "button-save-leave.png"},
      {"button-close-normal.png", "button-close-over.png"},
      {"button-min-normal.png", "button-min-over.png"},
      {"button-help-normal.png", "button-help-over.png"},
      {"button-config-normal.png", "button-config-over.png", "button-config-leave.png"},
      {"button-mouse-normal.png", "button-mouse-over.png", "button-mouse-leave.png"},
      {"ButtonAssignment/DropdownBox-normal.png", "ButtonAssignment/DropdownBox-over.png"},
      {"Enable.png", "Disable.png"},
      {"Pane.png", "PaneMakingTick.png"},
      {"MacroManagement/button-new-normal.png", "MacroManagement/button-new-over.png"},
      {"MacroManagement/button-cancel-normal.png", "MacroManagement/button-cancel-over.png"},
      {"MacroManagement/Record-normal.png", "MacroManagement/Record-over.png"},
      {"macro-button-close-normal.png", "macro-button-close-over.png"},
  };
  for (const auto& group : groups) {
    for (size_t i = 0; i < group.size(); ++i) {
      for (size_t j = i + 1; j < group.size(); ++j) {
        EXPECT_NE(Skin(QString::fromLatin1(group[i])), Skin(QString::fromLatin1(group[j])))
            << group[i] << " and " << group[j];
      }
    }
  }
}

}  // namespace
