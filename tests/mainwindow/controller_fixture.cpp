#include "tests/mainwindow/controller_fixture.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>
#include <QTest>

#include "mainwindow/mouse_configuration_dlg.h"
#include "skin/bitmap_button.h"
#include "skin/ex_menu.h"

namespace qm::test {

void PickFromNextMenu(const QString& text) {
  QTimer::singleShot(0, [text] {
    auto* menu = qobject_cast<CExMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (const CExMenu::Item& item : menu->Items()) {
      if (item.text == text) {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item.action).center());
        return;
      }
    }
    menu->close();
  });
}

void LatchSleeper::Sleep(std::chrono::milliseconds duration) {
  {
    std::unique_lock lock(mutex_);
    if (closed_) {
      ++held_;
      changed_.notify_all();
      changed_.wait(lock, [this] { return !closed_; });
      --held_;
    }
  }
  inner_.Sleep(duration);
}

void LatchSleeper::Close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
}

void LatchSleeper::Open() {
  std::lock_guard lock(mutex_);
  closed_ = false;
  changed_.notify_all();
}

bool LatchSleeper::WaitUntilHeld(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [this] { return held_ > 0; });
}

ControllerFixture::ControllerFixture() { tray_available_ = true; }

ControllerFixture::~ControllerFixture() {
  pacing_.Open();
  controller_.reset();
}

MainWindowController& ControllerFixture::Start(WindowPlugins plugins) {
  controller_ = std::make_unique<MainWindowController>(
      ControllerServices{&emulator_.Platform(), &emulator_.Notices(), &pacing_, &pointer_,
                         [] { return tray_available_; }},
      std::move(plugins));
  controller_->Initialize();
  controller_->ShowAtStartup();
  // A start-up that never completes fails the test here rather than in some later check.
  EXPECT_TRUE(QTest::qWaitFor([this] { return controller_->StartUpComplete(); }, 10000))
      << "start-up did not complete";
  return *controller_;
}

bool ControllerFixture::ApplyAndWait() {
  QSignalSpy done(controller_.get(), &MainWindowController::uploadFinished);
  QTest::mouseClick(
      controller_->Window().ControlButton(CMouseConfigurationDlg::Control::kApply), Qt::LeftButton);
  if (!done.wait(30000)) return false;
  return done[0][0].toBool();
}

}  // namespace qm::test
