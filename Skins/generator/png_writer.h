#pragma once
// The skin files' PNG encoding, chosen for the program's start-up: the window decodes them while
// it starts, so they are written for the decoder's sake. Eight bits a channel, RGB (colour type 2)
// or RGBA with straight alpha (colour type 6), every row with filter None, one zlib stream at the
// highest compression level, and no colour-space or density chunks, so the decoder neither
// unfilters nor converts. Such files are also smaller than the toolkit's own PNG writer makes them.
#include <QByteArray>
#include <QImage>

namespace art {

// The PNG file of `image`; with `keep_alpha` the alpha channel is stored (straight), otherwise the
// colours alone (premultiplied pixels are unpremultiplied first, as any conversion to RGB does).
QByteArray EncodePng(const QImage& image, bool keep_alpha);

}  // namespace art
