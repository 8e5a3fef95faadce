#pragma once
// The fixture of the end-to-end tests: an X server of the test's own, the built program folder
// copied into a temporary folder, screenshots against the program's windows, and the folder the
// screenshots are kept in (e2e-artifacts beside the built program folder).
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "tests/e2e/x11_session.h"

namespace qm::e2e {

class ProgramTest : public ::testing::Test {
 protected:
  // Starts the X server (with a tray host when `tray`: Close and Cancel then hide the window)
  // and copies the built program folder. Call from SetUp under ASSERT_NO_FATAL_FAILURE.
  void StartDesktop(bool tray);

  std::filesystem::path Root() const { return dir_.path().toStdString(); }
  // A file of the copied program folder ("config0.bin", "str.ini").
  std::filesystem::path File(const std::string& name) const { return run_->ProgramFolder() / name; }
  QImage Skin(const QString& relative) const;
  // A pixel's colour without its alpha.
  static QRgb Shown(const QImage& image, QPoint at) { return image.pixel(at) & 0xFFFFFF; }
  // The pixels of `area` bright enough to be the white text of a caption.
  static int TextPixels(const QImage& image, QRect area);

  // A shown window of the program of `size` (a zero width or height matches any) other than
  // `except`, or 0.
  unsigned long WindowSized(QSize size, unsigned long except = 0) const;
  bool WindowGone(QSize size) const;
  // Waits for the main window; sets window_ and origin_.
  void WaitForMainWindow();
  bool MainWindowGone() const;

  // Waits until a screenshot of `window` (0: the whole screen) passes `check`; on a time-out the
  // last one is kept in the artefacts for a look. The last screenshot taken stays in last_shot_.
  bool ShotShows(const std::function<bool(const QImage&)>& check, unsigned long window) const;
  bool ShotShows(const std::function<bool(const QImage&)>& check) const { return ShotShows(check, window_); }
  // Keeps a screenshot of `window` (0: the whole screen) in the artefacts.
  QImage Save(const QString& name, unsigned long window) const;
  QImage Save(const QString& name) const { return Save(name, window_); }
  QString Artifact(const QString& name) const;
  // Keeps the screenshot that passed the last ShotShows (for a state that does not last).
  void SaveLastShot(const QString& name) const { last_shot_.save(Artifact(name)); }

  QTemporaryDir dir_;
  Xvfb x_;
  std::unique_ptr<ProgramRun> run_;
  std::filesystem::path built_;  // the built program folder
  unsigned long window_ = 0;     // the main window, once shown
  QPoint origin_;                // its top-left corner on the screen

 private:
  QString artifacts_;
  mutable QImage last_shot_;
  mutable int failures_ = 0;
};

}  // namespace qm::e2e
