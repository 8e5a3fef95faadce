#include "ini/ini_snapshot.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

#include "ini/ini_text.h"

namespace qm {
namespace {

struct NameHashing {
  size_t operator()(std::string_view name) const { return ini_text::NameHash(name); }
};
struct NameEquality {
  bool operator()(std::string_view a, std::string_view b) const {
    return ini_text::NamesEqual(a, b);
  }
};

}  // namespace

// Every view points into text.
struct IniSnapshot::Parsed {
  struct Key {
    size_t section;  // index in sections
    std::string_view name;
    std::string_view value;  // trimmed, quotes still on
    size_t hash;             // of section and name
    bool first = true;       // the first key of its name in its section
  };
  struct Section {
    size_t first_key = 0;  // its keys are keys[first_key, end_key), in file order
    size_t end_key = 0;
  };

  bool file_read = false;
  std::string text;
  std::vector<std::string_view> section_names;  // every header, file order
  std::vector<Section> sections;                // only the first section of each name
  std::unordered_map<std::string_view, size_t, NameHashing, NameEquality> first_section;
  std::vector<Key> keys;
  // Open addressing over keys: a slot holds a key's index + 1, 0 when free (a key line takes at
  // least three bytes, so a file below 12 GiB has fewer than 2^32 keys). Only the first key of a
  // name in a section is entered. One flat table keeps a large file's lookups to a few cache
  // lines each, where a node per key would cost an allocation and a scattered walk.
  std::vector<uint32_t> table;

  // The table takes the low bits, which in a plain FNV hash of names like "Item1".."Item50000"
  // cluster; a finishing mix spreads every bit over them.
  static size_t KeyHash(size_t section, std::string_view name) {
    uint64_t hash = ini_text::NameHash(name) ^ (section * 0x9E3779B97F4A7C15ull);
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ull;
    hash ^= hash >> 33;
    return static_cast<size_t>(hash);
  }

  void Index() {
    keys.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    ini_text::LineCursor cursor(text);
    ini_text::Line line;
    constexpr size_t kNone = SIZE_MAX;
    size_t current = kNone;  // the section being read, if it is the first of its name
    while (cursor.Next(line)) {
      if (line.kind == ini_text::LineKind::kSection) {
        if (current != kNone) sections[current].end_key = keys.size();
        section_names.push_back(line.name);
        auto [it, added] = first_section.try_emplace(line.name, sections.size());
        current = kNone;
        if (added) {
          current = it->second;
          sections.push_back({keys.size(), keys.size()});
        }
      } else if (line.kind == ini_text::LineKind::kKey && current != kNone) {
        keys.push_back({current, line.name, line.value, KeyHash(current, line.name)});
      }
    }
    if (current != kNone) sections[current].end_key = keys.size();
    size_t size = 16;
    while (size < keys.size() * 2) size *= 2;
    table.assign(size, 0);
    for (size_t i = 0; i < keys.size(); ++i) {
      Key& key = keys[i];
      size_t slot = key.hash & (size - 1);
      while (table[slot] != 0 && key.first) {
        key.first = !Same(keys[table[slot] - 1], key.section, key.name, key.hash);
        slot = (slot + 1) & (size - 1);
      }
      if (key.first) table[slot] = static_cast<uint32_t>(i + 1);
    }
  }

  static bool Same(const Key& key, size_t section, std::string_view name, size_t hash) {
    return key.hash == hash && key.section == section && ini_text::NamesEqual(key.name, name);
  }

  const Key* Find(size_t section, std::string_view name) const {
    const size_t hash = KeyHash(section, name);
    for (size_t slot = hash & (table.size() - 1); table[slot] != 0;
         slot = (slot + 1) & (table.size() - 1)) {
      const Key& key = keys[table[slot] - 1];
      if (Same(key, section, name, hash)) return &key;
    }
    return nullptr;
  }

  std::optional<size_t> SectionIndex(std::string_view name) const {
    auto found = first_section.find(ini_text::CleanName(name));
    if (found == first_section.end()) return std::nullopt;
    return found->second;
  }
};

IniSnapshot::IniSnapshot() : parsed_(std::make_shared<const Parsed>()) {}

IniSnapshot IniSnapshot::Read(const std::filesystem::path& file, std::uintmax_t max_bytes) {
  IniSnapshot snapshot;
  std::optional<ini_text::IniText> ini = ini_text::Load(file, max_bytes, nullptr);
  if (!ini) return snapshot;
  auto parsed = std::make_shared<Parsed>();
  parsed->file_read = true;
  parsed->text = std::move(ini->text);
  parsed->Index();
  snapshot.parsed_ = std::move(parsed);
  return snapshot;
}

bool IniSnapshot::FileRead() const { return parsed_->file_read; }

namespace {

std::string_view AsRead(std::string_view value) {
  return ini_text::CutToUnits(ini_text::StripQuotes(value), kIniValueMaxChars);
}

}  // namespace

std::string IniSnapshot::Get(std::string_view section, std::string_view key,
                             std::string_view def) const {
  if (std::optional<size_t> index = parsed_->SectionIndex(section)) {
    if (const Parsed::Key* found = parsed_->Find(*index, ini_text::CleanName(key))) {
      return std::string(AsRead(found->value));
    }
  }
  return std::string(ini_text::CutToUnits(def, kIniValueMaxChars));
}

std::vector<IniSnapshot::Entry> IniSnapshot::Entries(std::string_view section) const {
  std::vector<Entry> entries;
  std::optional<size_t> index = parsed_->SectionIndex(section);
  if (!index) return entries;
  const Parsed::Section& keys = parsed_->sections[*index];
  entries.reserve(keys.end_key - keys.first_key);
  for (size_t i = keys.first_key; i < keys.end_key; ++i) {
    const Parsed::Key& key = parsed_->keys[i];
    if (key.first) entries.push_back({key.name, AsRead(key.value)});
  }
  return entries;
}

std::vector<std::string> IniSnapshot::SectionNames() const {
  return {parsed_->section_names.begin(), parsed_->section_names.end()};
}

std::vector<std::string> IniSnapshot::Keys(std::string_view section) const {
  std::vector<std::string> names;
  std::optional<size_t> index = parsed_->SectionIndex(section);
  if (!index) return names;
  const Parsed::Section& entries = parsed_->sections[*index];
  names.reserve(entries.end_key - entries.first_key);
  for (size_t i = entries.first_key; i < entries.end_key; ++i) {
    names.emplace_back(parsed_->keys[i].name);
  }
  return names;
}

}  // namespace qm
