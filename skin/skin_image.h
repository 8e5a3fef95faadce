#pragma once
// Skin pictures: reading PNG files from the program's Skins folder and putting them on a canvas.
//
// Two ways a skin file reaches the screen:
//  - free-standing images (backgrounds, mouse views, hot spots, dials) go through DrawSkinImage,
//    which blends them by their alpha channel onto the window's canvas;
//  - control state images (buttons, slider tracks) are opaque bitmaps from LoadSkinBitmap and
//    CropBitmap, copied without transparency, so transparent areas show the colour stored there.
//
// Paths are skin literals in any of the program's spellings ("Skins\\Enable.png",
// "skins/Enable.png", "/Mouse/Front/F-1-over.png"); see SkinPath in base/program_folder.h.
// A missing or unreadable file is never an error: nothing is drawn and no message is shown.
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QRegion>
#include <QString>

#include <chrono>
#include <cstddef>
#include <string_view>

class QPainter;

namespace qm {

// Draws the skin file at `path` unscaled with its top-left corner at (x, y) of `target`.
// A file with an alpha channel is premultiplied (each colour channel becomes
// floor(channel * alpha / 255)) and composed source-over onto the target; a file without alpha
// is copied opaquely. Pixels outside the target are clipped. Returns true when the file was read
// and drawn. `target` should be Format_RGB32 or Format_ARGB32_Premultiplied (the canvas formats
// LoadSkinBitmap produces); any other format is converted to Format_ARGB32_Premultiplied first.
bool DrawSkinImage(QImage& target, std::string_view path, int x, int y);

// The same onto a painter. When the painter draws into a QImage with at most a translation, the
// pixels are exactly those of the QImage overload; on other devices the premultiplied image is
// handed to QPainter (for widgets that paint directly).
bool DrawSkinImage(QPainter& painter, std::string_view path, int x, int y);

// Draws only the part of the skin file at (x, y) that lies in `shown` (target coordinates). The
// decoded-image cache keeps just those parts of the file (a later call showing more decodes the
// file again), so a window-sized background mostly hidden under opaque panels costs memory only
// for its visible strips.
bool DrawSkinImageShown(QPainter& painter, std::string_view path, int x, int y, const QRegion& shown);
// Makes the cache keep exactly those parts of the file decoded: cut down once less shows.
void KeepSkinImageShown(std::string_view path, int x, int y, const QRegion& shown);
// A picture with alpha over an opaque one, kept decoded as one: draws the skin file `top` placed at
// `top_at` as composed over the opaque skin file `under` placed at `under_at`, inside the
// rectangle around top's visible pixels (SkinImageOverRect), from one opaque picture the cache
// keeps of the two. The caller draws `under` only around that rectangle, so neither file needs to
// stay decoded there. Replacing either file on disk draws from its new contents. False, drawing
// nothing, when either file cannot be read, `under` has alpha, or `top` reaches outside it.
bool DrawSkinImageOver(QPainter& painter, std::string_view top, QPoint top_at, std::string_view under,
                       QPoint under_at);
// The rectangle DrawSkinImageOver covers (target coordinates); empty when it would draw nothing.
QRect SkinImageOverRect(std::string_view top, QPoint top_at, std::string_view under, QPoint under_at);

// The rectangle the skin file covers with no transparency when drawn at (x, y): its whole extent
// when it has no alpha channel; empty when it has one or cannot be read. Served from any part of
// the file the cache holds.
QRect SkinImageOpaqueRect(std::string_view path, int x, int y);

// An opaque bitmap (Format_RGB32) of the file's size holding the file's colour channels as stored,
// alpha not applied; a null image when the file cannot be read. A file without alpha comes from
// the decoded-image cache, with its rules. Used for window canvases, as the
// source of control state images, and to learn a file's width and height.
QImage LoadSkinBitmap(std::string_view path);

// A new opaque bitmap of (right - left) x (bottom - top) pixels copied one to one from that
// rectangle of `source`; parts of the rectangle outside the source are black. A null image when
// the source is null or the rectangle is empty. (The whole of a Format_RGB32 source comes back as
// a shared copy of it, which is the same to every user of a QImage.)
QImage CropBitmap(const QImage& source, int left, int top, int right, int bottom);

// The width and height of a skin file, or (0, 0) when it cannot be read. Served from the decoded
// image cache (from any part of the file it holds), so it is cheap to call at every layout.
QSize SkinImageSize(std::string_view path);
// Decodes the whole skin file into the cache, as a draw will want it (for a start-up thread),
// unless the cache holds it already, whole or in the parts a window keeps of it.
void DecodeSkinImageAhead(std::string_view path);
// The same for the part of the file at (x, y) that lies in `shown` (target coordinates), as
// DrawSkinImageShown will want it; nothing when the cache holds any part of the file already, so
// a start-up thread that comes late never undoes a window's KeepSkinImageShown.
void DecodeSkinImageAhead(std::string_view path, int x, int y, const QRegion& shown);

// The width and height a skin file's header gives, read without decoding the file (nor caching
// it), or (0, 0) when it cannot be read.
QSize SkinFileSize(std::string_view path);

// --- Pictures built into the program -----------------------------------------------------------

// The scroll-bar strip: 117 x 48 pixels, opaque, 9 columns by 3 rows of 13 x 16 cells (columns:
// up arrow, down arrow, thumb, track, left arrow, right arrow, horizontal thumb, horizontal track,
// corner box; rows: normal, hover, pressed). Null only if the program was built without it.
QImage ScrollBarStripBitmap();

// The program icon in every size the desktop asks for (16 to 256 pixels), each decoded when it is
// asked for and not kept.
QIcon ProgramIcon();

// A PNG picture built into the program (a resource name, ":/..."), straight alpha, decoded here
// rather than by the toolkit's reader, which loads every image-format plug-in to ask whether one
// of them wants the file. A null image when it is missing or unreadable.
QImage DecodeBuiltInPicture(const QString& name);

// --- Fonts ---------------------------------------------------------------------------------------

enum class SkinFontKind {
  kPage,           // the settings pages' texts and every image button caption
  kProfileList,    // the profile list
};

// The face name for a kind of text in a language ("CHS", "CHT", "EN", "DE"): "黑体" / "宋体" for
// the Chinese languages, "Arial" otherwise. The names are resolved to installed faces by the
// substitutions of skin/skin_fonts.h.
QString SkinFontFace(SkinFontKind kind, std::string_view language_code);

// A font whose cell height (ascent + descent) is `cell_height` pixels, as the skins' font tables
// give it. Weight on the 1..1000 scale (400 normal, 550 the buttons' semi-bold); 0 lets the system
// choose (normal).
QFont SkinFont(const QString& face, int cell_height, int weight);

// While an object of this class lives on a thread, skin files read on that thread are decoded
// only by the program's own PNG readers; a file they do not take is left undecoded (drawn as
// missing) rather than handed to the toolkit's reader, which needs the application object. For
// decoding ahead before the application object exists.
class OwnSkinReadersOnly {
 public:
  OwnSkinReadersOnly();
  ~OwnSkinReadersOnly();
  OwnSkinReadersOnly(const OwnSkinReadersOnly&) = delete;
  OwnSkinReadersOnly& operator=(const OwnSkinReadersOnly&) = delete;
  // Whether a file was left undecoded meanwhile, as only the toolkit's reader takes it.
  bool Refused() const;

 private:
  bool was_;
  unsigned long refused_before_;
};

// --- Decoded-image cache -------------------------------------------------------------------------
//
// Decoding a full-window PNG costs several milliseconds, so DrawSkinImage keeps decoded,
// premultiplied images. Every draw checks the file's identity (device, inode, size, modification
// and change times in nanoseconds) first: a replaced file is decoded again and a vanished file
// draws nothing, exactly as if the file were decoded at every paint. A file modified so recently
// that a further change could keep the same timestamps is never trusted from the cache.

struct SkinCacheStats {
  std::size_t entries = 0;
  std::size_t bytes = 0;
  std::size_t hits = 0;
  std::size_t decodes = 0;
};

// Turns the cache on or off (on by default). Off decodes at every draw; used by the benchmark.
void SetSkinImageCacheEnabled(bool enabled);
// How long after its last change a file is decoded again at every draw instead of being served
// from the cache (default 2 s, enough for file systems with coarse timestamps).
void SetSkinImageCacheRacyWindow(std::chrono::nanoseconds window);
void ClearSkinImageCache();
// Lets every decoded picture go (the counts stay): for a program whose windows are all hidden.
// The next draw of each file decodes it again.
void ReleaseSkinPictures();
SkinCacheStats SkinImageCacheStats();

// --- Pixel rules, exposed for tests and the contact-sheet tool -----------------------------------

// floor(c * a / 255) for every colour channel of a Format_ARGB32 (straight alpha) image, giving a
// Format_ARGB32_Premultiplied image.
QImage PremultiplyFloor(const QImage& straight);

// Composes a premultiplied image (Format_ARGB32_Premultiplied) source-over onto `target` at (x, y):
// out = src + round(dst * (255 - src_alpha) / 255) per channel, alpha included.
void BlendPremultiplied(QImage& target, const QImage& source, int x, int y);

// Copies `source` onto `target` at (x, y) with full opacity (alpha 255), clipped.
void CopyOpaque(QImage& target, const QImage& source, int x, int y);

}  // namespace qm
