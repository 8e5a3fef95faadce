#pragma once
// HID report descriptor parser: splits a descriptor into its top-level collections and computes,
// for each, what the HID capability query reports on the other platform: the collection's usage
// page and usage, and its input, output and feature report byte lengths. A length is the largest
// report of that kind within the collection plus one byte for the report ID (that byte counts
// even for unnumbered collections, whose report ID is 0), or 0 when the collection has no report
// of that kind.
//
// The descriptor comes from outside (a device, a file), so the parser is defensive: it never
// reads past the end, never recurses, and stops with an error on truncated items, unbalanced
// collections, global-stack overflow or underflow, invalid report IDs and oversized reports.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qm {

struct ReportCollection {
  uint16_t UsagePage = 0;
  uint16_t Usage = 0;
  uint16_t InputReportByteLength = 0;
  uint16_t OutputReportByteLength = 0;
  uint16_t FeatureReportByteLength = 0;
  // Report IDs of this collection's reports of any kind, ascending; {0} when unnumbered, empty
  // when the collection declares no reports at all.
  std::vector<uint8_t> ReportIds;
  // Report IDs of the collection's input reports only, ascending (same convention).
  std::vector<uint8_t> InputReportIds;
};

struct ReportDescriptorInfo {
  std::vector<ReportCollection> Collections;  // in descriptor order
  std::string Error;                          // empty when the whole descriptor parsed
  bool Ok() const { return Error.empty(); }
};

// The largest report byte length a collection can report (lengths are 16-bit, report ID byte
// included); longer reports make the descriptor invalid.
inline constexpr uint32_t kMaxReportByteLength = 0xFFFF;
// Nesting limits; real descriptors use a handful of levels.
inline constexpr int kMaxGlobalStackDepth = 16;
inline constexpr int kMaxCollectionDepth = 64;

// On error, Collections holds the top-level collections completed before the fault.
ReportDescriptorInfo ParseReportDescriptor(std::span<const uint8_t> descriptor);

}  // namespace qm
