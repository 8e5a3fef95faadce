#pragma once
// Whole-file reads and torn-proof rewrites. A rewrite goes to a temporary file in the same
// folder that is renamed over the target, so a crash or a full disk never leaves half a file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qm {

// Reads a regular file whole. Fails (nullopt) for a missing file, a folder, a device or a pipe;
// the second form also tells why (errno: ENOENT for a missing file).
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path);
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                  int* errno_out);

// Writes bytes to path atomically (temporary file + rename; the old file stays intact on any
// failure). Creates the file when missing (its folder must exist). The replaced file keeps its
// permissions and, where allowed, its owner; a symbolic link is written through, not replaced.
// On success the content and the folder entry have both been synced to the disk. Returns false,
// sets errno_out (if given) and writes a trace line on failure; no temporary file is left behind
// (the temporary's name is in base/temporary_files.h). A failure to sync the folder comes after
// the rename: the file then holds the new bytes, which a power loss may still undo.
bool WriteFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                     int* errno_out = nullptr);

// Several rewrites that land together as far as the file system allows: every file is first
// written completely into its temporary (Stage), then all are renamed over their targets one
// after the other (Commit), so a crash before the renames leaves every old file whole, and a
// crash between them only a short window in which some files are new. Temporaries that were
// staged and never committed are removed with the set.
class AtomicFileSet {
 public:
  AtomicFileSet() = default;
  ~AtomicFileSet();
  AtomicFileSet(const AtomicFileSet&) = delete;
  AtomicFileSet& operator=(const AtomicFileSet&) = delete;

  // False (traced, errno in `errno_out`) when the temporary could not be written.
  bool Stage(const std::filesystem::path& path, std::span<const uint8_t> bytes,
             int* errno_out = nullptr);
  // Renames every staged file in the order staged; stops at the first failed rename (later
  // files keep their old contents). Then syncs the folders.
  bool Commit(int* errno_out = nullptr);
  bool Empty() const { return staged_.empty(); }

 private:
  struct Staged {
    std::filesystem::path target;
    std::string temporary;
  };
  std::vector<Staged> staged_;
};

bool FileExists(const std::filesystem::path& path);

}  // namespace qm
