#pragma once
// An ini file read and parsed once, for an operation that reads many keys (the macro compiler,
// the macro store's readers): each lookup answers as GetPrivateProfileString would on the file
// as it was when read, from an index built in the one pass, so the operation's cost grows with
// the file's size and not with its square. Take a snapshot at the start of one operation and
// drop it at its end, so the next operation sees the file as it is then.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ini/private_profile.h"

namespace qm {

class IniSnapshot {
 public:
  // As a missing file: every lookup gives its default.
  IniSnapshot();

  // Reads file once. A missing file, one that cannot be read, and one larger than max_bytes
  // (a trace line names it) give an empty snapshot.
  static IniSnapshot Read(const std::filesystem::path& file,
                          std::uintmax_t max_bytes = kIniFileMaxBytes);

  // True when the file was there and was read.
  bool FileRead() const;

  // [section] key, cut to 1023 characters; def (also cut) when the file, section or key is
  // missing.
  std::string Get(std::string_view section, std::string_view key,
                  std::string_view def = {}) const;

  // Names of all sections / of all keys of the first section of that name, in file order.
  std::vector<std::string> SectionNames() const;
  std::vector<std::string> Keys(std::string_view section) const;

  // The keys of the first section of that name in file order, the first key of each name only
  // (the one Get reads), with the value Get would return. For a reader that takes a whole
  // section: it walks the section's lines in order, where a Get per key would jump about a large
  // file. The views are valid while the snapshot (or a copy of it) lives.
  struct Entry {
    std::string_view name;
    std::string_view value;
  };
  std::vector<Entry> Entries(std::string_view section) const;

 private:
  struct Parsed;
  std::shared_ptr<const Parsed> parsed_;  // shared: copies are cheap and its views stay valid
};

}  // namespace qm
