#pragma once
// The skin pictures' pixel loops, kept apart so that they alone are built for speed in the
// size-optimised builds. (PremultiplyFloor, BlendPremultiplied and CopyOpaque, declared in
// skin/skin_image.h, live here too.)
#include <QImage>
#include <QRect>

namespace qm {

// PremultiplyFloor on a Format_ARGB32 image of its own (not shared), without copying it.
void PremultiplyFloorInPlace(QImage& image);

// The smallest rectangle holding every pixel of a premultiplied picture that is not wholly
// transparent; empty when there is none.
QRect VisibleBounds(const QImage& image);

// Source-over of a premultiplied picture placed at (x, y) onto an opaque (Format_RGB32) or a
// premultiplied one, with the toolkit's own arithmetic (each channel: source + destination *
// (255 - alpha) / 255, rounded as the toolkit rounds), so that a picture composed here equals one
// the toolkit blends onto a window.
void BlendAsToolkit(QImage& target, const QImage& premultiplied, int x, int y);

// BlendAsToolkit and CopyOpaque changing only the target pixels inside `within`.
void BlendAsToolkit(QImage& target, const QImage& premultiplied, int x, int y,
                    const QRect& within);
void CopyOpaque(QImage& target, const QImage& source, int x, int y, const QRect& within);

}  // namespace qm
