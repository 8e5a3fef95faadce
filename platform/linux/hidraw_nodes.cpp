/*
 * Reads facts about hidraw nodes from sysfs. ListHidrawNodes lists the class folder, sorts the
 * names by node number and passes each one to ReadHidrawNode. ReadHidrawNode reads the node's
 * uevent and report descriptor, and drops the node when either file is unreadable or the uevent
 * has no HID_ID line that parses. ParseHidId scans the uevent text line by line, and the first
 * HID_ID line alone decides its result.
 */
#include "platform/linux/hidraw_nodes.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "base/file_io.h"

namespace qm {
namespace {

// Succeeds only when the whole text is hex digits that fit in 32 bits, so "1g" or an empty field
// fails instead of giving a partial value.
bool ParseHex(std::string_view text, uint32_t& value) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return error == std::errc() && end == text.data() + text.size();
}

// "hidraw12" -> 12; names of another shape sort last.
unsigned long NodeNumber(std::string_view name) {
  constexpr std::string_view kPrefix = "hidraw";
  // ~0ul is the largest unsigned long, so a name without the prefix, or with no leading digits
  // (from_chars leaves number untouched then), sorts after every numbered node. Trailing
  // characters are ignored: "hidraw3x" gives 3.
  unsigned long number = ~0ul;
  if (name.substr(0, kPrefix.size()) == kPrefix) {
    const std::string_view digits = name.substr(kPrefix.size());
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
  }
  return number;
}

}  // namespace

bool ParseHidId(std::string_view uevent, uint16_t& bus, uint16_t& vendor_id,
                uint16_t& product_id) {
  constexpr std::string_view kKey = "HID_ID=";
  size_t start = 0;
  // The last line may lack a newline; end then becomes the text size and start moves past it,
  // which ends the loop.
  while (start < uevent.size()) {
    size_t end = uevent.find('\n', start);
    if (end == std::string_view::npos) end = uevent.size();
    std::string_view line = uevent.substr(start, end - start);
    start = end + 1;
    // Only the first HID_ID line counts: if it is malformed the function returns false without
    // looking further.
    if (line.substr(0, kKey.size()) != kKey) continue;
    line.remove_prefix(kKey.size());
    const size_t first = line.find(':');
    // The second colon is searched for only after a first one; if either is missing the line is
    // rejected. "HID_ID=0003:000004D9:0000A116" gives bus 0x3, vendor 0x4D9, product 0xA116.
    const size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
    if (second == std::string_view::npos) return false;
    uint32_t b = 0, v = 0, p = 0;
    // Fields are parsed as 32 bits and then range-checked, so the eight-digit "000004D9" fits
    // while "00010000" is rejected instead of truncated.
    if (!ParseHex(line.substr(0, first), b) ||
        !ParseHex(line.substr(first + 1, second - first - 1), v) ||
        !ParseHex(line.substr(second + 1), p) || b > 0xFFFF || v > 0xFFFF || p > 0xFFFF) {
      return false;
    }
    bus = static_cast<uint16_t>(b);
    vendor_id = static_cast<uint16_t>(v);
    product_id = static_cast<uint16_t>(p);
    return true;
  }
  return false;
}

std::optional<HidrawNode> ReadHidrawNode(const std::filesystem::path& sysfs_root,
                                         std::string_view name) {
  // A slash or a dot entry would lead the joined path out of class/hidraw into another folder.
  if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..") {
    return std::nullopt;
  }
  const std::filesystem::path device = sysfs_root / "class" / "hidraw" / name / "device";
  const auto uevent = ReadFileBytes(device / "uevent");
  if (!uevent) return std::nullopt;
  HidrawNode node;
  node.name = std::string(name);
  const std::string_view text(reinterpret_cast<const char*>(uevent->data()), uevent->size());
  // The descriptor is read only once the IDs have parsed.
  if (!ParseHidId(text, node.bus, node.vendor_id, node.product_id)) return std::nullopt;
  auto descriptor = ReadFileBytes(device / "report_descriptor");
  if (!descriptor) return std::nullopt;
  node.descriptor = std::move(*descriptor);
  return node;
}

std::optional<std::vector<HidrawNode>> ListHidrawNodes(const std::filesystem::path& sysfs_root) {
  const std::filesystem::path folder = sysfs_root / "class" / "hidraw";
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  // A missing class folder means no HID devices (an empty list); any other listing error gives
  // nullopt.
  if (error) {
    if (error == std::errc::no_such_file_or_directory) return std::vector<HidrawNode>{};
    return std::nullopt;
  }
  std::vector<std::string> names;
  for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
    // An error in the middle of the listing stops it, but the names already gathered are still
    // read.
    if (error) break;
    names.push_back(it->path().filename().string());
  }
  // Numeric order puts "hidraw9" before "hidraw10", which plain string order would reverse; equal
  // numbers, such as two names that sort last, fall back to name order.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const unsigned long na = NodeNumber(a), nb = NodeNumber(b);
    return na != nb ? na < nb : a < b;
  });
  std::vector<HidrawNode> nodes;
  for (const std::string& name : names) {
    // A node that vanishes between the listing and the read is skipped silently.
    if (auto node = ReadHidrawNode(sysfs_root, name)) nodes.push_back(std::move(*node));
  }
  return nodes;
}

}  // namespace qm
