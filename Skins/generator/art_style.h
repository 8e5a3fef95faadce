#pragma once
// Shared look of the skin artwork: palette, surfaces, edges, glows and the file writer.
// Every picture is drawn with QPainter in the coordinates of the window it belongs to, so the
// numbers here read like the window layouts they serve.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

namespace art {

// Palette: dark matte surfaces, deep-red accents (the menu colours 111,41,41 and 143,32,32).
inline const QColor kVoid(10, 10, 12);
inline const QColor kBase(17, 17, 20);
inline const QColor kPanel(24, 24, 28);
inline const QColor kPanelHigh(31, 31, 36);
inline const QColor kRaised(40, 40, 46);
inline const QColor kRaisedHigh(52, 52, 59);
inline const QColor kEdgeLight(66, 66, 74);
inline const QColor kEdgeDark(4, 4, 5);
inline const QColor kRedDeep(111, 41, 41);
inline const QColor kRed(143, 32, 32);
inline const QColor kRedBright(206, 52, 46);
inline const QColor kRedGlow(255, 84, 66);
inline const QColor kTextDim(150, 150, 160);
inline const QColor kListBack(40, 40, 40);       // list boxes on the skins (0x282828)
inline const QColor kMacroListBack(109, 109, 109);  // macro manager lists (0x6D6D6D)
inline const QColor kLoopFieldBack(34, 24, 21);  // loop count field brush (0x151822)

// A transparent or opaque canvas of the given size.
QImage NewImage(int width, int height, bool transparent);

// Fills with a vertical gradient and a faint deterministic grain, so large areas read as matte.
void FillMatte(QPainter& p, const QRect& r, const QColor& top, const QColor& bottom, int seed);

// Raised panel: fill, 1-pixel light edge at top/left, dark edge at bottom/right.
void RaisedPanel(QPainter& p, const QRect& r, const QColor& top, const QColor& bottom);
// Sunken well: darker fill, dark edge at top/left, light edge at bottom/right.
void SunkenWell(QPainter& p, const QRect& r, const QColor& fill);
// A 1-pixel frame inside r.
void Frame(QPainter& p, const QRect& r, const QColor& c);
// Horizontal hairline of the given colour from x0 to x1 (inclusive) at y.
void HLine(QPainter& p, int x0, int x1, int y, const QColor& c);
void VLine(QPainter& p, int x, int y0, int y1, const QColor& c);

// A soft glow around `shape`, drawn as stacked translucent strokes.
void Glow(QPainter& p, const QPainterPath& shape, const QColor& c, int radius, int strength);

// Blurs a premultiplied image in place (three box passes, close to a Gaussian of `radius`).
void Blur(QImage& image, int radius);

// Fonts for the few language-free marks baked into the art (numbers, the wordmark).
QFont ArtFont(int pixel_size, int weight = QFont::Bold);

// Writes `image` under the output root at `relative` (creating folders) as PNG (see
// png_writer.h), keeping an alpha channel only when `keep_alpha`. Records the file for the summary.
class Writer {
 public:
  explicit Writer(QString root) : root_(std::move(root)) {}
  void Save(const QImage& image, const QString& relative, bool keep_alpha);
  const std::vector<QString>& written() const { return written_; }
  const QString& root() const { return root_; }
  bool ok() const { return ok_; }
  void Fail() { ok_ = false; }

 private:
  QString root_;
  std::vector<QString> written_;
  bool ok_ = true;
};

// The generators, one per group of windows.
void DrawMainWindowArt(Writer& out);
void DrawMouseArt(Writer& out);
void DrawPageArt(Writer& out);
void DrawDialogArt(Writer& out);
void DrawControlArt(Writer& out);
// Scroll-bar strip and the program icon, written to the resource folder.
void DrawBuiltinArt(Writer& resources, const QString& svg_folder);

// Shared by several groups.
QImage TitleButtonImage(char glyph, bool over, int size);
QImage CheckBoxImage(int size, bool ticked);
QImage TextButtonImage(int width, int height, int state);  // 0 normal, 1 over, 2 pressed, 3 disabled
QImage LedMarkImage(int width, int height, bool lit);
QPainterPath RoundedRect(const QRectF& r, qreal radius);

}  // namespace art
