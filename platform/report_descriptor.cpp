/*
 * Parses a HID report descriptor in one forward pass over its items, with no recursion. Global
 * items (usage page, report size, count and ID) live in a GlobalState that Push and Pop save to
 * and restore from a bounded stack. The first Usage before a main item is kept as local state.
 * Each Input, Output or Feature item adds size times count bits to a per-report-ID tally, which is
 * reset when a top-level collection opens and turned into a ReportCollection by Finish when it
 * closes. Any malformed item stops the parse with an error naming the item's offset.
 */
#include "platform/report_descriptor.h"

#include <array>
#include <cstdio>
#include <map>

namespace qm {
namespace {

// These values index the three-element arrays of ReportBits and Finish's length pointers, so their
// order must stay input, output, feature.
enum ReportKind { kInput = 0, kOutput = 1, kFeature = 2 };

// Item types and tags of the short item format.
constexpr uint8_t kTypeMain = 0;
constexpr uint8_t kTypeGlobal = 1;
constexpr uint8_t kTypeLocal = 2;

constexpr uint8_t kMainInput = 0x8;
constexpr uint8_t kMainOutput = 0x9;
constexpr uint8_t kMainCollection = 0xA;
constexpr uint8_t kMainFeature = 0xB;
constexpr uint8_t kMainEndCollection = 0xC;

constexpr uint8_t kGlobalUsagePage = 0x0;
constexpr uint8_t kGlobalReportSize = 0x7;
constexpr uint8_t kGlobalReportId = 0x8;
constexpr uint8_t kGlobalReportCount = 0x9;
constexpr uint8_t kGlobalPush = 0xA;
constexpr uint8_t kGlobalPop = 0xB;

constexpr uint8_t kLocalUsage = 0x0;

constexpr uint8_t kLongItemPrefix = 0xFE;

// The global items that decide report sizes and the collection usage; the others (logical and
// physical ranges, units) do not change any length.
struct GlobalState {
  uint32_t UsagePage = 0;
  uint32_t ReportSize = 0;
  uint32_t ReportCount = 0;
  uint32_t ReportId = 0;
};

// Per report ID: whether each kind was declared at all, and the summed payload bits of that kind.
struct ReportBits {
  std::array<bool, 3> Present{};
  std::array<uint64_t, 3> Bits{};
};

// Largest payload, in bits, that still fits a 16-bit length once the report ID byte is added.
constexpr uint64_t kMaxReportBits = uint64_t{kMaxReportByteLength - 1} * 8;

// Gives, for example, "truncated item at offset 12"; snprintf cuts longer text to fit the buffer.
std::string At(const char* what, size_t offset) {
  char text[96];
  std::snprintf(text, sizeof text, "%s at offset %zu", what, offset);
  return text;
}

// Reads little-endian without sign extension: bytes {0x34, 0x12} give 0x1234, and an empty span
// gives 0.
uint32_t ItemValue(std::span<const uint8_t> data) {
  uint32_t value = 0;
  for (size_t i = 0; i < data.size(); ++i) value |= uint32_t{data[i]} << (8 * i);
  return value;
}

// Each length is the largest, over all report IDs, of the bytes needed for the bits plus one ID
// byte. For example, 12 input bits give 2 + 1 = 3.
ReportCollection Finish(uint16_t usage_page, uint16_t usage,
                        const std::map<uint8_t, ReportBits>& reports) {
  ReportCollection collection;
  collection.UsagePage = usage_page;
  collection.Usage = usage;
  std::array<uint16_t*, 3> lengths = {&collection.InputReportByteLength,
                                      &collection.OutputReportByteLength,
                                      &collection.FeatureReportByteLength};
  for (const auto& [id, report] : reports) {  // std::map: ascending IDs
    collection.ReportIds.push_back(id);
    if (report.Present[kInput]) collection.InputReportIds.push_back(id);
    for (int kind = 0; kind < 3; ++kind) {
      if (!report.Present[kind]) continue;
      // Bounded by kMaxReportBits, so the sum fits 16 bits.
      const auto length = static_cast<uint16_t>((report.Bits[kind] + 7) / 8 + 1);
      if (length > *lengths[kind]) *lengths[kind] = length;
    }
  }
  return collection;
}

}  // namespace

ReportDescriptorInfo ParseReportDescriptor(std::span<const uint8_t> descriptor) {
  ReportDescriptorInfo info;
  GlobalState global;
  std::vector<GlobalState> stack;
  // Local state: only the first Usage before a Collection item matters here.
  bool have_usage = false;
  uint32_t first_usage = 0;
  bool first_usage_extended = false;

  int depth = 0;
  uint16_t top_page = 0;
  uint16_t top_usage = 0;
  std::map<uint8_t, ReportBits> reports;

  size_t pos = 0;
  while (pos < descriptor.size()) {
    const size_t item_offset = pos;
    const uint8_t prefix = descriptor[pos++];

    // A long item is the 0xFE prefix, a data-size byte, a tag byte, then the data.
    if (prefix == kLongItemPrefix) {
      // Long items carry no report structure; skip them whole.
      if (descriptor.size() - pos < 2) {
        info.Error = At("truncated long item", item_offset);
        return info;
      }
      const size_t size = descriptor[pos];
      pos += 2;
      if (descriptor.size() - pos < size) {
        info.Error = At("truncated long item", item_offset);
        return info;
      }
      pos += size;
      continue;
    }

    // Size code 3 means four bytes. For example, prefix 0x75 gives size 1, type 1 (global) and tag
    // 7 (report size).
    const size_t size = (prefix & 3) == 3 ? 4 : (prefix & 3);
    const uint8_t type = (prefix >> 2) & 3;
    const uint8_t tag = prefix >> 4;
    if (descriptor.size() - pos < size) {
      info.Error = At("truncated item", item_offset);
      return info;
    }
    const uint32_t value = ItemValue(descriptor.subspan(pos, size));
    pos += size;

    if (type == kTypeMain) {
      switch (tag) {
        case kMainCollection:
          if (depth == 0) {
            // A four-byte Usage carries its own page in the high 16 bits, overriding the global
            // page. For example, 0x000C0001 gives page 0x0C and usage 0x01.
            const bool extended = have_usage && first_usage_extended;
            top_page = static_cast<uint16_t>(extended ? first_usage >> 16 : global.UsagePage);
            top_usage = static_cast<uint16_t>(have_usage ? first_usage : 0);
            // Each top-level collection counts only the reports declared inside it.
            reports.clear();
          }
          // Depth is raised before the check, so opening a 65th level fails.
          if (++depth > kMaxCollectionDepth) {
            info.Error = At("collections nested too deeply", item_offset);
            return info;
          }
          break;
        case kMainEndCollection:
          if (depth == 0) {
            info.Error = At("end of collection without a collection", item_offset);
            return info;
          }
          // Only the return to depth 0 emits a collection; nested ends just unwind.
          if (--depth == 0) info.Collections.push_back(Finish(top_page, top_usage, reports));
          break;
        case kMainInput:
        case kMainOutput:
        case kMainFeature: {
          if (depth == 0) {
            info.Error = At("report item outside a collection", item_offset);
            return info;
          }
          const int kind = tag == kMainInput ? kInput : tag == kMainOutput ? kOutput : kFeature;
          // With no Report ID item, the ID stays 0, giving the unnumbered {0} entry. The cast
          // cannot truncate, since IDs are checked to be 255 or less.
          ReportBits& report = reports[static_cast<uint8_t>(global.ReportId)];
          const uint64_t bits = uint64_t{global.ReportSize} * global.ReportCount;
          // Both terms are at most kMaxReportBits before adding, so the sum cannot wrap.
          if (bits > kMaxReportBits || report.Bits[kind] + bits > kMaxReportBits) {
            info.Error = At("report too long", item_offset);
            return info;
          }
          report.Bits[kind] += bits;
          report.Present[kind] = true;
          break;
        }
        default:
          break;  // reserved main items carry nothing we count
      }
      have_usage = false;  // every main item ends the local state
      continue;
    }

    if (type == kTypeGlobal) {
      switch (tag) {
        case kGlobalUsagePage:
          global.UsagePage = value & 0xFFFF;
          break;
        case kGlobalReportSize:
          global.ReportSize = value;
          break;
        case kGlobalReportCount:
          global.ReportCount = value;
          break;
        case kGlobalReportId:
          // Only IDs 1 to 255 are accepted, because 0 marks unnumbered reports.
          if (value == 0 || value > 0xFF) {
            info.Error = At("invalid report ID", item_offset);
            return info;
          }
          global.ReportId = value;
          break;
        case kGlobalPush:
          if (stack.size() >= kMaxGlobalStackDepth) {
            info.Error = At("global item stack overflow", item_offset);
            return info;
          }
          stack.push_back(global);
          break;
        case kGlobalPop:
          if (stack.empty()) {
            info.Error = At("global item stack underflow", item_offset);
            return info;
          }
          global = stack.back();
          stack.pop_back();
          break;
        default:
          break;
      }
      continue;
    }

    // Later Usages are ignored until the next main item clears have_usage.
    if (type == kTypeLocal && tag == kLocalUsage && !have_usage) {
      have_usage = true;
      first_usage = value;
      first_usage_extended = size == 4;
    }
  }

  // Collections that were completed before this point stay in info alongside the error.
  if (depth != 0) info.Error = At("collection not closed", descriptor.size());
  return info;
}

}  // namespace qm
