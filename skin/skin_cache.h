#pragma once
// The decoded-image cache behind the skin drawing (skin/skin_image.h has its rules and its
// controls). Every request checks the file's identity first: a replaced file is decoded again, a
// vanished one gives nothing, exactly as a fresh decode would.
#include <filesystem>

#include "skin/skin_decode.h"

namespace qm {

// What a caller of the cache wants of a file.
enum class SkinUse {
  kDraw,          // pixels (those of `want`, or all); the cache may keep just them
  kKeepExactly,   // the pixels of `want`, and the cache keeps those and no others
  kBitmap,        // all pixels; a file with alpha is decoded for this call but not kept
  kAhead,         // size and alpha, or pixels ahead of a draw: any version held serves, else a
                  // decode of `want` (null: the whole file)
};

// The decoded picture of the file as it is now; false when it cannot be read or decoded.
bool CachedSkinPicture(const std::filesystem::path& path, Decoded* out, const QRegion* want = nullptr,
                       SkinUse use = SkinUse::kDraw);

// `top` composed over the opaque `under` placed `offset` from it (ComposeOver), kept as one
// picture checked against both files. False when either cannot be read or they cannot be
// composed (then `out` is not the picture).
bool CachedSkinPictureOver(const std::filesystem::path& top, const std::filesystem::path& under,
                           QPoint offset, Decoded* out);

}  // namespace qm
