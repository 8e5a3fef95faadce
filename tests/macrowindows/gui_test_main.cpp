// GoogleTest entry point for widget tests: one QApplication for the whole run.
#include <QApplication>

#include <gtest/gtest.h>

#include "skin/skin_fonts.h"

int main(int argc, char** argv) {
  // Also when ctest lists the tests, which happens without the tests' environment.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  qm::InstallFontSubstitutions();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
