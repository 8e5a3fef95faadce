#include "ini/ini_snapshot.h"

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
template <typename T>
using NameMap = std::unordered_map<std::string_view, T, NameHashing, NameEquality>;

}  // namespace

// Every view points into text.
struct IniSnapshot::Parsed {
  struct Section {
    std::vector<std::string_view> keys;  // file order, repeats included
    NameMap<std::string_view> values;    // the first key of each name and its trimmed value
  };

  bool file_read = false;
  std::string text;
  std::vector<std::string_view> section_names;  // every header, file order
  std::vector<Section> sections;                // only the first section of each name
  NameMap<size_t> first_section;                // its index in sections

  void Index() {
    ini_text::LineCursor cursor(text);
    ini_text::Line line;
    std::optional<size_t> current;  // the section being read, if it is the first of its name
    while (cursor.Next(line)) {
      if (line.kind == ini_text::LineKind::kSection) {
        section_names.push_back(line.name);
        auto [it, added] = first_section.try_emplace(line.name, sections.size());
        current.reset();
        if (added) {
          current = it->second;
          sections.emplace_back();
        }
      } else if (line.kind == ini_text::LineKind::kKey && current) {
        Section& section = sections[*current];
        section.keys.push_back(line.name);
        section.values.try_emplace(line.name, line.value);
      }
    }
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

std::string IniSnapshot::Get(std::string_view section, std::string_view key,
                             std::string_view def) const {
  auto found = parsed_->first_section.find(ini_text::CleanName(section));
  if (found != parsed_->first_section.end()) {
    const Parsed::Section& entries = parsed_->sections[found->second];
    auto value = entries.values.find(ini_text::CleanName(key));
    if (value != entries.values.end()) {
      return std::string(
          ini_text::CutToUnits(ini_text::StripQuotes(value->second), kIniValueMaxChars));
    }
  }
  return std::string(ini_text::CutToUnits(def, kIniValueMaxChars));
}

std::vector<std::string> IniSnapshot::SectionNames() const {
  return {parsed_->section_names.begin(), parsed_->section_names.end()};
}

std::vector<std::string> IniSnapshot::Keys(std::string_view section) const {
  auto found = parsed_->first_section.find(ini_text::CleanName(section));
  if (found == parsed_->first_section.end()) return {};
  const std::vector<std::string_view>& keys = parsed_->sections[found->second].keys;
  return {keys.begin(), keys.end()};
}

}  // namespace qm
