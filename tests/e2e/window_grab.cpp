// Saves what the X server shows of one window (or the whole screen) as a PNG:
//   window_grab <window id, decimal or 0x hex; 0 = the root window> <file.png>
// Used by the end-to-end test for its screenshots; runs on the test's own X display.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: window_grab <window id> <file.png>\n");
    return 2;
  }
  bool ok = false;
  const WId id = QString::fromLatin1(argv[1]).toULongLong(&ok, 0);
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!ok || !screen) return 2;
  const QPixmap shot = screen->grabWindow(id);
  if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[2]), "PNG")) return 1;
  return 0;
}
