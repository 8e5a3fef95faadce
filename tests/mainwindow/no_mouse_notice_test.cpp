// The notice shown while no mouse is connected: at start-up, from the tray, for a mouse this user
// may not open (with the rule's command) or cannot open otherwise, and gone, with the main window
// in its place, once the mouse can be used.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "app/no_mouse_notice.h"
#include "app/tray_icon.h"
#include "catalogue/text_catalogue.h"
#include "mainwindow/main_window.h"
#include "platform/linux/udev_rule.h"
#include "skin/bitmap_button.h"
#include "tests/mainwindow/controller_fixture.h"

namespace qm {
namespace {

using test::ControllerFixture;
using Kind = NoMouseNotice::Kind;

constexpr QRgb kMouseArt = 0xFF3070A0;
const char* const kCommandNode = "emulator:VID_04D9&PID_A116&MI_02";

QString Text(int slot) { return QString::fromStdString(CatalogueText(slot)); }

class NoMouseNoticeTest : public ::testing::Test {
 protected:
  NoMouseNoticeTest() { fx_.Folder().WriteSkin("Mouse/Front/MouseFront.png", 240, 410, kMouseArt); }

  NoMouseNotice* Notice() { return fx_.Controller().NoMouseNoticeWindow(); }
  bool NoticeShown() { return Notice() && Notice()->isVisible(); }
  QString TrayTip() { return fx_.Controller().Tray().Icon().toolTip(); }
  bool WindowShown() { return fx_.Controller().Window().isVisible(); }
  // How many pixels of the notice have the colour `rgb`.
  int PixelsOf(QRgb rgb) {
    const QImage shot = Notice()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) count += (shot.pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF);
    return count;
  }

  ControllerFixture fx_;
};

TEST_F(NoMouseNoticeTest, StartingWithoutAMouseShowsTheNoticeUntilTheMouseArrives) {
  fx_.Emulator().Firmware().Unplug();
  auto& controller = fx_.Start();
  EXPECT_FALSE(WindowShown());
  ASSERT_TRUE(NoticeShown());
  EXPECT_EQ(Notice()->CurrentKind(), Kind::kNotConnected);
  EXPECT_EQ(Notice()->Heading(), Text(kSlotNoMouse));
  EXPECT_EQ(Notice()->Hint(), Text(kSlotNoMouseHint));
  EXPECT_TRUE(Notice()->Command().isEmpty());
  EXPECT_TRUE(Notice()->CopyButton()->isHidden());
  EXPECT_EQ(TrayTip(), "Quellmark\n" + Text(kSlotNoMouse));
  EXPECT_GT(PixelsOf(kMouseArt), 1000);  // the mouse's picture, scaled into the notice

  // Closed by the user, it comes back from the tray; the window does not.
  QTest::mouseClick(Notice()->CloseButton(), Qt::LeftButton);
  EXPECT_FALSE(NoticeShown());
  controller.Tray().OnActivated(QSystemTrayIcon::DoubleClick);
  EXPECT_TRUE(NoticeShown());
  EXPECT_FALSE(WindowShown());

  fx_.Emulator().Firmware().Plug();
  ASSERT_TRUE(QTest::qWaitFor([&] { return WindowShown(); }, 10000)) << "the window did not come";
  EXPECT_FALSE(NoticeShown());
  EXPECT_EQ(controller.Link().Connected.load(), 1);
  EXPECT_EQ(TrayTip(), "Quellmark");
}

TEST_F(NoMouseNoticeTest, AMouseThisUserMayNotOpenGetsTheRuleCommandAndShowsOnceItCanBeOpened) {
  fx_.Emulator().Platform().FailOpen("MI_02", EACCES);
  auto& controller = fx_.Start();
  EXPECT_FALSE(WindowShown());
  ASSERT_TRUE(NoticeShown());
  EXPECT_EQ(Notice()->CurrentKind(), Kind::kNoPermission);
  EXPECT_EQ(Notice()->Heading(), Text(kSlotNoPermission));
  EXPECT_EQ(Notice()->Hint(), Text(kSlotNoPermissionHint).arg(kCommandNode));
  EXPECT_EQ(Notice()->Command().toStdString(), UdevRuleInstallCommand());
  EXPECT_EQ(Notice()->After(), Text(kSlotNoPermissionAfter));
  EXPECT_EQ(TrayTip(), "Quellmark\n" + Text(kSlotNoPermission));

  ASSERT_FALSE(Notice()->CopyButton()->isHidden());
  EXPECT_EQ(Notice()->CopyButton()->Caption(), Text(kSlotCopyCommand));
  QTest::mouseClick(Notice()->CopyButton(), Qt::LeftButton);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), Notice()->Command());
  EXPECT_EQ(Notice()->CopyButton()->Caption(), Text(kSlotCommandCopied));

  // The rule is installed: udev reports the node changed, and the mouse can be opened now.
  fx_.Emulator().Platform().ClearOpenFailures();
  controller.Session().OnDeviceChange(kDeviceAccessChanged, kDeviceTypeInterface,
                                      "HID#VID_04D9&PID_A116#0003:04D9:A116.0003#hidraw2");
  EXPECT_EQ(controller.Link().Connected.load(), 1);
  EXPECT_FALSE(NoticeShown());
  EXPECT_TRUE(WindowShown());
  EXPECT_EQ(TrayTip(), "Quellmark");
}

TEST_F(NoMouseNoticeTest, OnlyAMousePluggedInThatCannotBeUsedBringsTheNoticeBack) {
  auto& controller = fx_.Start();
  ASSERT_TRUE(WindowShown());
  EXPECT_EQ(Notice(), nullptr);

  // Unplugged: the window hides as before; the tip says why, no notice pops up.
  fx_.Emulator().Firmware().Unplug();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !WindowShown(); }, 10000));
  EXPECT_EQ(TrayTip(), "Quellmark\n" + Text(kSlotNoMouse));
  EXPECT_FALSE(NoticeShown());

  // Plugged in again but held by something else: the notice says so, with the system's reason.
  fx_.Emulator().Platform().FailOpen("MI_02", EBUSY);
  fx_.Emulator().Firmware().Plug();
  ASSERT_TRUE(QTest::qWaitFor([&] { return NoticeShown(); }, 10000)) << "no notice";
  EXPECT_EQ(Notice()->CurrentKind(), Kind::kCannotOpen);
  EXPECT_EQ(Notice()->Heading(), Text(kSlotCannotOpen));
  EXPECT_EQ(Notice()->Hint(), Text(kSlotCannotOpenHint).arg(kCommandNode, QString::fromLocal8Bit(std::strerror(EBUSY))));
  EXPECT_TRUE(Notice()->Command().isEmpty());
  EXPECT_EQ(TrayTip(), "Quellmark\n" + Text(kSlotCannotOpen));
  EXPECT_FALSE(WindowShown());
  EXPECT_EQ(controller.Link().Connected.load(), 0);
}

}  // namespace
}  // namespace qm
