/*
 * Implements the fixture's helpers. StartDesktop brings up Xvfb, builds a ProgramRun over the
 * temporary root and copies the folder named by QM_PROGRAM_DIR. The other helpers find windows
 * through xdotool's search and getwindowgeometry output, poll screenshots and keep images.
 * StartDesktop must run first: every other method dereferences run_, and Artifact needs
 * artifacts_.
 */
#include "tests/e2e/program_test.h"

#include <QCoreApplication>
#include <QDir>

namespace qm::e2e {

using namespace std::chrono_literals;

void ProgramTest::StartDesktop(bool tray) {
  ASSERT_TRUE(x_.Start(1280, 800)) << "Xvfb did not start";
  if (tray) {
    ASSERT_TRUE(x_.StartTrayHost()) << "no tray selection";
  }
  run_ = std::make_unique<ProgramRun>(Root(), x_.Display());
  built_ = qgetenv("QM_PROGRAM_DIR").toStdString();
  ASSERT_TRUE(run_->Install(built_)) << "the built program folder is incomplete";
  run_->SetGrabTool(QCoreApplication::applicationDirPath() + "/window_grab");
  // Artefacts land beside the built folder, not in the temporary root, so they outlive the test.
  artifacts_ = QString::fromStdString((built_.parent_path() / "e2e-artifacts").string());
  QDir().mkpath(artifacts_);
}

QImage ProgramTest::Skin(const QString& relative) const {
  const auto file = run_->ProgramFolder() / "Skins" / relative.toStdString();
  return QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_ARGB32);
}

int ProgramTest::TextPixels(const QImage& image, QRect area) {
  int bright = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    // Both bounds are inclusive, since QRect's right() and bottom() name the last pixel. A pixel
    // counts only when its grey exceeds 200.
    for (int x = area.left(); x <= area.right(); ++x) bright += qGray(image.pixel(x, y)) > 200;
  }
  return bright;
}

unsigned long ProgramTest::WindowSized(QSize size, unsigned long except) const {
  const QStringList ids = run_->Xdo({"search", "--onlyvisible", "--class", "Quellmark"})
                              .split('\n', Qt::SkipEmptyParts);
  for (const QString& id : ids) {
    if (id.toULong() == except) continue;
    const QString shape = run_->Xdo({"getwindowgeometry", "--shell", id});
    // The trailing newline keeps width 12 from matching WIDTH=120. A zero in either dimension
    // skips that check.
    if ((size.width() == 0 || shape.contains(QStringLiteral("WIDTH=%1\n").arg(size.width()))) &&
        (size.height() == 0 || shape.contains(QStringLiteral("HEIGHT=%1\n").arg(size.height())))) {
      return id.toULong();
    }
  }
  return 0;
}

bool ProgramTest::WindowGone(QSize size) const {
  return WaitFor([&] { return WindowSized(size) == 0; }, 15s);
}

void ProgramTest::WaitForMainWindow() {
  const int width = Skin("main.png").width();
  ASSERT_GT(width, 0);
  // The width of main.png picks the main window out of the visible ones. The lambda stores each
  // poll's result in window_.
  ASSERT_TRUE(WaitFor([&] { return (window_ = run_->VisibleWindow(width)) != 0; }, 20s))
      << "the main window did not appear";
  origin_ = run_->WindowPosition(window_);
}

bool ProgramTest::MainWindowGone() const {
  const int width = Skin("main.png").width();
  return WaitFor([&] { return run_->VisibleWindow(width) == 0; }, 15s);
}

bool ProgramTest::ShotShows(const std::function<bool(const QImage&)>& check, unsigned long window) const {
  // A reference, so every poll's grab overwrites last_shot_; that is how SaveLastShot gets the
  // image that passed.
  QImage& shot = last_shot_;
  const bool shown = WaitFor([&] {
    shot = run_->Grab(window);
    return !shot.isNull() && check(shot);
  }, 15s);
  if (!shown) {
    const QString test = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // failures_ numbers the saved images, so two time-outs in one test give failed-Name-1.png and
    // failed-Name-2.png instead of one overwriting the other.
    shot.save(Artifact(QStringLiteral("failed-%1-%2.png").arg(test).arg(++failures_)));
  }
  return shown;
}

QImage ProgramTest::Save(const QString& name, unsigned long window) const {
  const QImage shot = run_->Grab(window);
  EXPECT_FALSE(shot.isNull()) << "no screenshot for " << name.toStdString();
  shot.save(Artifact(name));
  return shot;
}

QString ProgramTest::Artifact(const QString& name) const { return QDir(artifacts_).filePath(name); }

}  // namespace qm::e2e
