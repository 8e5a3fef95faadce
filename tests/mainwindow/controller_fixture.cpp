/*
 * Test helpers for the main-window controller. A zero-delay timer picks an item from the popup
 * menu the next call opens. A 5 ms polling timer answers modal message boxes with the button each
 * queued answer picks. A latch can hold the upload worker inside one of its pauses until the test
 * opens it again. The fixture builds the controller on the emulated mouse. The latch's flag and
 * held count are shared between the worker that sleeps and the test thread that closes, opens and
 * waits, all under one mutex. The destructor opens the latch before destroying the controller.
 */
#include "tests/mainwindow/controller_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>
#include <QTest>

#include "mainwindow/main_window.h"
#include "skin/bitmap_button.h"
#include "skin/ex_menu.h"

namespace qm::test {

void PickFromNextMenu(const QString& text) {
  // The zero-delay timer fires only once control is back in an event loop, so the test arms this
  // before the call that opens the menu. If no popup is active by then, nothing is done and the
  // menu, if one opens later, is left to the test.
  QTimer::singleShot(0, [text] {
    auto* menu = qobject_cast<CExMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (const CExMenu::Item& item : menu->Items()) {
      if (item.text == text) {
        // Clicks the centre of the item's action rectangle, as a user's click would land.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item.action).center());
        return;
      }
    }
    // No item carries this text: the menu is closed unpicked. The tests pass an empty text to
    // dismiss the menu this way.
    menu->close();
  });
}

MessageBoxAnswers::Answer MessageBoxAnswers::Press(QMessageBox::StandardButton button) {
  return [button](QMessageBox& box) -> QAbstractButton* { return box.button(button); };
}

MessageBoxAnswers::Answer MessageBoxAnswers::Choose(UnappliedChoice choice) {
  // Maps the choice to a button role: kApply to AcceptRole, kDiscard to DestructiveRole, and any
  // other choice (kStay) to RejectRole. The box's buttons are then found by role rather than by
  // text.
  const QMessageBox::ButtonRole role = choice == UnappliedChoice::kApply     ? QMessageBox::AcceptRole
                                       : choice == UnappliedChoice::kDiscard ? QMessageBox::DestructiveRole
                                                                             : QMessageBox::RejectRole;
  return [role](QMessageBox& box) -> QAbstractButton* {
    for (QAbstractButton* button : box.buttons()) {
      if (box.buttonRole(button) == role) return button;
    }
    // A box without a button of that role gives nullptr, which makes Poll fail the test and reject
    // the box.
    return nullptr;
  };
}

MessageBoxAnswers::MessageBoxAnswers(std::vector<Answer> answers) : answers_(std::move(answers)) {
  // The timer runs on the test thread's event loop, so it keeps firing while a modal box runs its
  // own loop inside the call that opened it.
  QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
  timer_.start(5);
}

MessageBoxAnswers::~MessageBoxAnswers() { timer_.stop(); }

void MessageBoxAnswers::Poll() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  // Only a question the program waits for; a box once answered may still be closing.
  if (!box || !box->isVisible() || box->windowModality() != Qt::ApplicationModal || box == last_) return;
  // Remembers the box so that a box already clicked but still visible is not recorded or answered
  // a second time on the next tick.
  last_ = box;
  texts_ << box->text();
  QStringList buttons;
  for (QAbstractButton* button : box->buttons()) buttons << button->text();
  buttons_.push_back(buttons);
  // Answers are used strictly in order, one per box; once they run out, the result is nullptr.
  QAbstractButton* button = next_ < answers_.size() ? answers_[next_++](*box) : nullptr;
  if (!button) {
    ADD_FAILURE() << "no answer for the question \"" << box->text().toStdString() << '"';
    box->reject();
    return;
  }
  button->click();
}

void LatchSleeper::Sleep(std::chrono::milliseconds duration) {
  {
    std::unique_lock lock(mutex_);
    // While closed, the pause counts itself as held and notifies, which wakes WaitUntilHeld; it
    // then blocks until Open clears the flag, and uncounts itself on the way out.
    if (closed_) {
      ++held_;
      changed_.notify_all();
      changed_.wait(lock, [this] { return !closed_; });
      --held_;
    }
  }
  // The real pause runs after the lock is released, so Close, Open and WaitUntilHeld are never
  // blocked by it.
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
  // Returns false when the timeout passes with no pause held.
  return changed_.wait_for(lock, timeout, [this] { return held_ > 0; });
}

// The flag is a static shared by every fixture, so each new fixture resets it to true; a test's
// SetTrayAvailable(false) would otherwise carry over to later tests.
ControllerFixture::ControllerFixture() { tray_available_ = true; }

ControllerFixture::~ControllerFixture() {
  pacing_.Open();
  controller_.reset();
}

MainWindowController& ControllerFixture::Start(WindowPlugins plugins) {
  // The tray lambda reads the static flag on every call, so a change made after Start is seen too.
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
  // The spy is attached before the click so that a quick finish is not missed. Its first argument
  // is the success flag.
  QSignalSpy done(controller_.get(), &MainWindowController::uploadFinished);
  QTest::mouseClick(
      controller_->Window().ControlButton(MainWindow::Control::kApply), Qt::LeftButton);
  // A run that does not finish within 30 s also reports false.
  if (!done.wait(30000)) return false;
  return done[0][0].toBool();
}

}  // namespace qm::test
