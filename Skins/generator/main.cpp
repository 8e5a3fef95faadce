// Builds the program's skin tree, scroll-bar strip and icons from the drawing code and the SVG
// sources next to it. Run by the build:
//   qm_skin_generator <skins folder> <resource folder> <svg source folder> <stamp file>
#include "art_style.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {

// The build log shows only real problems, not the offscreen platform's notes about its session.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtDebugMsg || type == QtInfoMsg || message.contains(QStringLiteral("XDG_RUNTIME_DIR"))) return;
  std::fprintf(stderr, "skin generator: %s\n", qPrintable(message));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s <skins folder> <resource folder> <svg folder> <stamp file>\n", argv[0]);
    return 2;
  }
  // Fonts and painting need a GUI application, never a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietMessages);
  QGuiApplication app(argc, argv);
  const QString skins = QString::fromLocal8Bit(argv[1]);
  const QString resources = QString::fromLocal8Bit(argv[2]);
  const QString svg = QString::fromLocal8Bit(argv[3]);

  art::Writer out(skins);
  art::DrawMainWindowArt(out);
  art::DrawMouseArt(out);
  art::DrawControlArt(out);
  art::DrawPageArt(out);
  art::DrawDialogArt(out);
  art::Writer builtin(resources);
  art::DrawBuiltinArt(builtin, svg);
  if (!out.ok() || !builtin.ok()) return 1;

  QFile stamp(QString::fromLocal8Bit(argv[4]));
  if (!stamp.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
  for (const QString& name : out.written()) stamp.write((name + QLatin1Char('\n')).toUtf8());
  return 0;
}
