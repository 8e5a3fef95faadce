#pragma once
// Decoded skin pictures kept in a file between starts. A start whose skin files are unchanged reads
// the pictures of its first paint from this file instead of decoding them again: one read of
// ready pixels, and nothing inflated, unfiltered or composed.
//
// The file holds, for each picture, the cache's key, the identities of the files it was made
// from, how it was decoded (size, alpha, the kept and clear regions) and its pixels, each image
// on pages of its own so that its memory can be given back alone. It is written whole to a
// new file that then replaces the old one, so a reader never sees a half-written file, and read
// with every length and offset checked and the description's hash compared: a damaged or foreign
// file gives no pictures, never wrong memory. The pixels' hash is checked apart, off the start's
// path. The identities are checked by the cache, which takes a picture only while its files
// are the versions it was made from.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "skin/decoded_picture.h"

namespace qm {

struct KeptPicture {
  // The cache's key: the file's path; for a picture composed over another file, both paths and
  // the offset between them.
  std::string key;
  FileIdentity identity;
  FileIdentity under_identity;  // of the file under a composed picture
  Decoded decoded;
};

// Where the pictures are kept: $XDG_CACHE_HOME/quellmark (XDG_CACHE_HOME unset or relative:
// $HOME/.cache/quellmark), in a file named for the skins folder, as each program folder has its
// own files. Empty when neither variable gives a folder.
std::filesystem::path KeptSkinPicturesFile(std::string_view xdg_cache_home, std::string_view home,
                                           const std::filesystem::path& skins_folder);

// Writes `pictures` to `file`, replacing it atomically (the folder is made when missing). False,
// leaving any old file as it was, when it cannot be written.
bool WriteKeptPictures(const std::filesystem::path& file, const std::vector<KeptPicture>& pictures);

// The pictures of `file`; none when it is missing, damaged or of another format. The file is read
// whole into memory of its own (not mapped: a file cut short by another program meanwhile must not
// fault this one), and the images are read-only views of it: each image's pages go when the last
// copy of it does, the memory when every image has.
std::vector<KeptPicture> ReadKeptPictures(const std::filesystem::path& file);

// Whether the pixels of `file` are those written (the description is checked at every read, the
// pixels only here: hashing them costs more than the start can spare). Reads the file without
// mapping it. False for a missing or damaged file.
bool KeptPicturesIntact(const std::filesystem::path& file);

}  // namespace qm
