// The yardstick for the start-up benchmark: a frameless 1000 x 640 Qt window with nothing in it,
// built with the same compiler, flags and Qt as the program.
#include <QApplication>
#include <QWidget>

#include "app/startup_probe.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  qm::InstallStartupProbe(app);
  QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
  window.setWindowTitle(QStringLiteral("bare"));
  window.setFixedSize(1000, 640);
  window.show();
  return app.exec();
}
