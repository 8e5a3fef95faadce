// Renders every skin file on one labelled page for review, and optionally mock-ups of the main
// window composed from the skin files at the window's coordinates.
//
//   skin_contact_sheet <program folder> <sheet.png> [<built-in art folder>]
//   skin_contact_sheet --mock <program folder> <top-view.png> <side-view.png> [<dialogs.png>]
#include "tools/skin_contact_sheet_mock.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// One entry on the sheet: the caption printed under the art and the decoded picture. A file that
// QImage cannot read keeps a null image and is still listed.
struct Tile {
  QString label;
  QImage image;
};

// Collects every .png under folder, including subfolders. Each is labelled by its path relative to
// folder, with prefix in front, and the list is sorted by label. RenderSheet sorts its two calls
// separately, so built-in tiles always come after the skin tiles.
std::vector<Tile> CollectTiles(const QString& folder, const QString& prefix) {
  std::vector<Tile> tiles;
  // An absolute root lets relativeFilePath below give labels that do not depend on how folder was
  // spelled on the command line.
  const QDir root(QFileInfo(folder).absoluteFilePath());
  QDirIterator it(root.path(), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = QFileInfo(it.next()).absoluteFilePath();
    Tile tile;
    tile.image = QImage(path);
    tile.label = prefix + root.relativeFilePath(path);
    tiles.push_back(tile);
  }
  std::sort(tiles.begin(), tiles.end(), [](const Tile& a, const Tile& b) { return a.label < b.label; });
  return tiles;
}

// Dark checkerboard: shows transparency without hiding dark artwork.
void Checker(QPainter& p, const QRect& r) {
  // The cells are 8 px. The std::min calls clip the last cell in each row and column, so the
  // pattern stays inside r.
  const int s = 8;
  for (int y = r.top(); y < r.bottom(); y += s) {
    for (int x = r.left(); x < r.right(); x += s) {
      // The parity of the cell's column plus row picks the shade. For example, the cell one step
      // right of the corner is odd and gets the lighter grey.
      const bool odd = ((x - r.left()) / s + (y - r.top()) / s) % 2;
      p.fillRect(QRect(x, y, std::min(s, r.right() - x), std::min(s, r.bottom() - y)),
                 odd ? QColor(58, 58, 64) : QColor(46, 46, 52));
    }
  }
}

// Writes one PNG of the tiles from <program folder>/Skins, plus those of builtin when given, laid
// out on a 2200 px wide page. Returns 1 when no tile is found or the save fails, else 0.
int RenderSheet(const QString& program_folder, const QString& out, const QString& builtin) {
  std::vector<Tile> tiles = CollectTiles(program_folder + QStringLiteral("/Skins"), QString());
  if (!builtin.isEmpty()) {
    for (Tile& t : CollectTiles(builtin, QStringLiteral("(built in) "))) tiles.push_back(std::move(t));
  }
  if (tiles.empty()) {
    std::fprintf(stderr, "no skin files under %s/Skins\n", qPrintable(program_folder));
    return 1;
  }
  constexpr int kPage = 2200, kMargin = 16, kLabel = 44, kMinTile = 190;
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(11);
  // Shelf layout: tiles left to right, a new shelf when the row is full.
  struct Placed {
    QRect box;
    const Tile* tile;
  };
  std::vector<Placed> placed;
  // Shelves start at y 60, below the title band drawn at y 10 to 50.
  int x = kMargin, y = 60, shelf = 0;
  for (const Tile& t : tiles) {
    // A box is at least kMinTile wide, with 4 px padding around the art and kLabel pixels for the
    // caption. For example, a 50x30 picture gives a 190x82 box and a 300x40 picture a 308x92 box.
    const int w = std::max(kMinTile, t.image.width() + 8), h = t.image.height() + 8 + kLabel;
    // A box that would pass the right margin starts a new shelf below the tallest box of the
    // current one. A box wider than the page still sits alone at kMargin.
    if (x + w > kPage - kMargin) {
      x = kMargin;
      y += shelf + kMargin;
      shelf = 0;
    }
    // Points into tiles. That vector is not resized after collection, so the pointers stay valid
    // while drawing.
    placed.push_back({QRect(x, y, w, h), &t});
    x += w + kMargin;
    shelf = std::max(shelf, h);
  }
  // The page height is known only after layout: the bottom of the last shelf plus a margin.
  QImage sheet(kPage, y + shelf + kMargin, QImage::Format_RGB32);
  sheet.fill(QColor(28, 28, 32));
  QPainter p(&sheet);
  QFont title = font;
  title.setPixelSize(22);
  title.setBold(true);
  p.setFont(title);
  p.setPen(Qt::white);
  p.drawText(QRect(kMargin, 10, kPage, 40), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Quellmark skin files (%1)").arg(tiles.size()));
  p.setFont(font);
  for (const Placed& pl : placed) {
    const QRect art(pl.box.left(), pl.box.top(), pl.box.width(), pl.tile->image.height() + 8);
    Checker(p, art);
    p.drawImage(art.left() + 4, art.top() + 4, pl.tile->image);
    p.setPen(QColor(230, 230, 236));
    const QRect label(pl.box.left(), art.bottom() + 2, pl.box.width(), kLabel);
    // A null image is captioned UNREADABLE. Otherwise the caption is "W x H", followed by ",
    // alpha" when the picture has an alpha channel.
    const QString size = pl.tile->image.isNull()
                             ? QStringLiteral("UNREADABLE")
                             : QStringLiteral("%1 x %2%3")
                                   .arg(pl.tile->image.width())
                                   .arg(pl.tile->image.height())
                                   .arg(pl.tile->image.hasAlphaChannel() ? QStringLiteral(", alpha") : QString());
    p.drawText(label, Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere, pl.tile->label + QLatin1Char('\n') + size);
  }
  p.end();
  return sheet.save(out) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Set before QGuiApplication is built, so rendering needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  // args[0] is the program, so 5 or 6 entries means --mock plus three or four paths.
  if ((args.size() == 5 || args.size() == 6) && args[1] == QStringLiteral("--mock")) {
    bool ok = qm_tools::RenderMainWindowMocks(args[2], args[3], args[4]);
    // ok is combined after the call, so the dialog sheet is still written when a main window mock
    // failed.
    if (args.size() == 6) ok = qm_tools::RenderDialogMocks(args[2], args[5]) && ok;
    return ok ? 0 : 1;
  }
  if (args.size() == 3 || args.size() == 4) {
    return RenderSheet(args[1], args[2], args.size() == 4 ? args[3] : QString());
  }
  std::fprintf(stderr,
               "usage: skin_contact_sheet <program folder> <sheet.png> [<built-in art folder>]\n"
               "       skin_contact_sheet --mock <program folder> <top-view.png> <side-view.png> [<dialogs.png>]\n");
  return 2;
}
