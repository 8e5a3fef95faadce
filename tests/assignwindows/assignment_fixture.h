#pragma once
// The controller on the emulated mouse with the assignment menu plugged in, the dialogs' skins in
// its program folder (one plain colour per file, so pixels tell which was drawn), the main window
// at the screen's corner with the assignment panel open.
#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "assignwindows/assignment_menu.h"
#include "mainwindow/main_window.h"
#include "tests/mainwindow/controller_fixture.h"

// The emulator's state has a member named `slots`.
#undef slots

namespace qm::test {

// Colours of the dialogs' skin files.
inline constexpr QRgb kKeyDialogColor = 0xFF182838;
inline constexpr QRgb kMacroDialogColor = 0xFF283818;
inline constexpr QRgb kCloseNormalColor = 0xFF500000;
inline constexpr QRgb kCloseOverColor = 0xFFA00000;
inline constexpr QRgb kKeyButtonNormalColor = 0xFF005000;
inline constexpr QRgb kKeyButtonOverColor = 0xFF00A000;
inline constexpr QRgb kMacroButtonNormalColor = 0xFF000050;
inline constexpr QRgb kMacroButtonOverColor = 0xFF0000A0;
inline constexpr QRgb kTickOnColor = 0xFFE0E000;
inline constexpr QRgb kTickOffColor = 0xFF606000;

class AssignmentTest : public ::testing::Test {
 protected:
  void SetUp() override;

  MainWindow& Window() { return fx_.Controller().Window(); }
  EditingSession& Editing() { return fx_.Controller().Editing(); }
  const ProfileSettings& Live() { return Editing().Record(); }
  // An assignment menu on the program's own session and window, for `row`.
  AssignmentMenu MenuOf(int row);
  // Writes the store's name list.
  void WriteMacroNames(const std::vector<std::string>& names);

  ControllerFixture fx_;
};

// The pointer moved over a dialog, sent straight to it (the offscreen desktop's pointer may land
// on the window underneath).
void HoverAt(QWidget* dialog, QPoint at);

// A pixel of the widget as it paints now.
QRgb PixelAt(QWidget* widget, QPoint at);

// Closes every open menu and dialog (a test that went wrong must not hang in their loops).
void CloseEverything();

// Runs `act` once a visible window of type T that `which` accepts is up, from inside that
// window's own event loop: the menus and dialogs a call about to be made opens. When none comes,
// the test fails and everything open is closed. The watch can be stopped (deleted) before, when
// no such window is what the test expects.
template <typename T>
QPointer<QTimer> WhenShown(std::function<void(T*)> act, std::function<bool(T*)> which = {}) {
  constexpr int kMaxTries = 4000;
  auto* timer = new QTimer(qApp);
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [=] {
    T* found = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* candidate = qobject_cast<T*>(widget);
      if (candidate && candidate->isVisible() && (!which || which(candidate))) found = candidate;
    }
    if (!found && ++*tries < kMaxTries) return;
    timer->stop();
    timer->deleteLater();
    if (found) {
      act(found);
    } else {
      ADD_FAILURE() << "the expected window did not appear";
      CloseEverything();
    }
  });
  timer->start(5);
  return timer;
}

}  // namespace qm::test
