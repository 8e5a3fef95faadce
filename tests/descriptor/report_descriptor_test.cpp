#include "platform/report_descriptor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qm {
namespace {

using Bytes = std::vector<uint8_t>;

struct Caps {
  uint16_t page, usage, input, output, feature;
  std::vector<uint8_t> ids;
};

void ExpectCaps(const ReportCollection& c, const Caps& want, const std::string& where) {
  SCOPED_TRACE(where);
  EXPECT_EQ(c.UsagePage, want.page);
  EXPECT_EQ(c.Usage, want.usage);
  EXPECT_EQ(c.InputReportByteLength, want.input);
  EXPECT_EQ(c.OutputReportByteLength, want.output);
  EXPECT_EQ(c.FeatureReportByteLength, want.feature);
  EXPECT_EQ(c.ReportIds, want.ids);
}

// Boot-protocol mouse as printed in the HID 1.11 appendix: 3 buttons, 5 bits padding, X and Y.
const Bytes kBootMouse = {
    0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x09, 0x01, 0xA1, 0x00, 0x05, 0x09, 0x19, 0x01,
    0x29, 0x03, 0x15, 0x00, 0x25, 0x01, 0x95, 0x03, 0x75, 0x01, 0x81, 0x02, 0x95, 0x01,
    0x75, 0x05, 0x81, 0x01, 0x05, 0x01, 0x09, 0x30, 0x09, 0x31, 0x15, 0x81, 0x25, 0x7F,
    0x75, 0x08, 0x95, 0x02, 0x81, 0x06, 0xC0, 0xC0};

// Boot-protocol keyboard from the same appendix: modifier byte, reserved byte, six key codes
// in; five LEDs plus three bits padding out.
const Bytes kBootKeyboard = {
    0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7, 0x15, 0x00,
    0x25, 0x01, 0x75, 0x01, 0x95, 0x08, 0x81, 0x02, 0x95, 0x01, 0x75, 0x08, 0x81, 0x01,
    0x95, 0x05, 0x75, 0x01, 0x05, 0x08, 0x19, 0x01, 0x29, 0x05, 0x91, 0x02, 0x95, 0x01,
    0x75, 0x03, 0x91, 0x01, 0x95, 0x06, 0x75, 0x08, 0x15, 0x00, 0x25, 0x65, 0x05, 0x07,
    0x19, 0x00, 0x29, 0x65, 0x81, 0x00, 0xC0};

// A composite keyboard interface with report IDs: keyboard (ID 1, 8 bytes in, LEDs out),
// consumer control (ID 2, one 16-bit usage) and system control (ID 3, 2 bits + 6 padding), the
// layout keyboards with media keys commonly use.
const Bytes kKeyboardWithMediaKeys = {
    // Keyboard, report ID 1.
    0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x85, 0x01, 0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7,
    0x15, 0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x08, 0x81, 0x02, 0x95, 0x01, 0x75, 0x08,
    0x81, 0x01, 0x95, 0x05, 0x75, 0x01, 0x05, 0x08, 0x19, 0x01, 0x29, 0x05, 0x91, 0x02,
    0x95, 0x01, 0x75, 0x03, 0x91, 0x01, 0x95, 0x06, 0x75, 0x08, 0x15, 0x00, 0x26, 0xFF,
    0x00, 0x05, 0x07, 0x19, 0x00, 0x2A, 0xFF, 0x00, 0x81, 0x00, 0xC0,
    // Consumer control, report ID 2.
    0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x02, 0x15, 0x00, 0x26, 0xFF, 0x03, 0x19,
    0x00, 0x2A, 0xFF, 0x03, 0x75, 0x10, 0x95, 0x01, 0x81, 0x00, 0xC0,
    // System control, report ID 3.
    0x05, 0x01, 0x09, 0x80, 0xA1, 0x01, 0x85, 0x03, 0x19, 0x81, 0x29, 0x83, 0x15, 0x00,
    0x25, 0x01, 0x75, 0x01, 0x95, 0x02, 0x81, 0x02, 0x95, 0x06, 0x81, 0x01, 0xC0};

TEST(ReportDescriptor, BootMouse) {
  const ReportDescriptorInfo info = ParseReportDescriptor(kBootMouse);
  ASSERT_TRUE(info.Ok()) << info.Error;
  ASSERT_EQ(info.Collections.size(), 1u);
  // 3 bytes of report plus the (zero) report ID byte.
  ExpectCaps(info.Collections[0], {0x0001, 0x0002, 4, 0, 0, {0}}, "mouse");
}

TEST(ReportDescriptor, BootKeyboard) {
  const ReportDescriptorInfo info = ParseReportDescriptor(kBootKeyboard);
  ASSERT_TRUE(info.Ok()) << info.Error;
  ASSERT_EQ(info.Collections.size(), 1u);
  ExpectCaps(info.Collections[0], {0x0001, 0x0006, 9, 2, 0, {0}}, "keyboard");
}

TEST(ReportDescriptor, KeyboardWithReportIdsSplitsIntoCollections) {
  const ReportDescriptorInfo info = ParseReportDescriptor(kKeyboardWithMediaKeys);
  ASSERT_TRUE(info.Ok()) << info.Error;
  ASSERT_EQ(info.Collections.size(), 3u);
  ExpectCaps(info.Collections[0], {0x0001, 0x0006, 9, 2, 0, {1}}, "keyboard");
  ExpectCaps(info.Collections[1], {0x000C, 0x0001, 3, 0, 0, {2}}, "consumer");
  ExpectCaps(info.Collections[2], {0x0001, 0x0080, 2, 0, 0, {3}}, "system");
  EXPECT_EQ(info.Collections[1].InputReportIds, (std::vector<uint8_t>{2}));
}

// The vendor command collection shape: unnumbered, 8-byte feature, 64-byte input and output.
const Bytes kVendorCommand = {
    0x06, 0x00, 0xFF, 0x0A, 0x00, 0xFF, 0xA1, 0x01,  // page 0xFF00, usage 0xFF00
    0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08,
    0x95, 0x08, 0x09, 0x01, 0xB1, 0x02,  // feature, 8 bytes
    0x95, 0x40, 0x09, 0x02, 0x81, 0x02,  // input, 64 bytes
    0x95, 0x40, 0x09, 0x03, 0x91, 0x02,  // output, 64 bytes
    0xC0};

TEST(ReportDescriptor, LengthsIncludeTheReportIdByteAndTakeTheLargestReport) {
  const ReportDescriptorInfo plain = ParseReportDescriptor(kVendorCommand);
  ASSERT_TRUE(plain.Ok()) << plain.Error;
  ASSERT_EQ(plain.Collections.size(), 1u);
  ExpectCaps(plain.Collections[0], {0xFF00, 0xFF00, 65, 65, 9, {0}}, "vendor");

  // Numbered reports of several sizes in one collection: the largest of each kind counts, the
  // sizes of different report IDs never add up, and items of one ID spread over the collection do.
  const Bytes numbered = {
      0x06, 0x01, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75, 0x08,
      0x85, 0x06, 0x95, 0x03, 0x81, 0x02,              // ID 6: 3 bytes in
      0x85, 0x07, 0x95, 0x07, 0x81, 0x02,              // ID 7: 7 bytes in
      0xA1, 0x02, 0x85, 0x06, 0x95, 0x02, 0x81, 0x02,  // ID 6 again, nested: now 5 bytes
      0x95, 0x10, 0xB1, 0x02, 0xC0,                    // ID 6: 16 bytes feature
      0x85, 0x08, 0x75, 0x01, 0x95, 0x09, 0xB1, 0x02,  // ID 8: 9 bits feature = 2 bytes
      0xC0};
  const ReportDescriptorInfo info = ParseReportDescriptor(numbered);
  ASSERT_TRUE(info.Ok()) << info.Error;
  ASSERT_EQ(info.Collections.size(), 1u);
  ExpectCaps(info.Collections[0], {0xFF01, 0x0001, 8, 0, 17, {6, 7, 8}}, "numbered");
  EXPECT_EQ(info.Collections[0].InputReportIds, (std::vector<uint8_t>{6, 7}));
}

TEST(ReportDescriptor, UsageRules) {
  // Push/pop restores the usage page and sizes; an extended (4-byte) usage carries its own page;
  // a collection without a usage reports usage 0; long items are skipped.
  const Bytes bytes = {
      0x05, 0x01, 0xA4, 0x05, 0x0C, 0x75, 0x10, 0xB4,  // push, change page and size, pop
      0x09, 0x02, 0xA1, 0x01, 0x95, 0x01, 0x81, 0x02, 0xC0,        // size 0 after pop
      0x0B, 0x01, 0x00, 0x0C, 0x00, 0xA1, 0x01, 0xC0,              // usage 0x000C0001
      0xFE, 0x03, 0x10, 0xAA, 0xBB, 0xCC,                          // long item
      0xA1, 0x01, 0x75, 0x08, 0x95, 0x02, 0xB1, 0x02, 0xC0};       // no usage
  const ReportDescriptorInfo info = ParseReportDescriptor(bytes);
  ASSERT_TRUE(info.Ok()) << info.Error;
  ASSERT_EQ(info.Collections.size(), 3u);
  // Report Size was 0 before the push, so the input report has no payload: 0 bytes + ID byte.
  ExpectCaps(info.Collections[0], {0x0001, 0x0002, 1, 0, 0, {0}}, "after pop");
  ExpectCaps(info.Collections[1], {0x000C, 0x0001, 0, 0, 0, {}}, "extended usage");
  ExpectCaps(info.Collections[2], {0x0001, 0x0000, 0, 0, 3, {0}}, "no usage");
}

TEST(ReportDescriptor, GarbageIsRejectedWithoutCrashing) {
  struct Case {
    const char* name;
    Bytes bytes;
    const char* error;
  };
  Bytes deep_push(kMaxGlobalStackDepth + 1, 0xA4);
  Bytes deep_collections;
  for (int i = 0; i <= kMaxCollectionDepth; ++i) deep_collections.insert(deep_collections.end(), {0xA1, 0x00});
  const std::vector<Case> cases = {
      {"truncated short item", {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x27, 0xFF}, "truncated item"},
      {"truncated long item header", {0xA1, 0x01, 0xFE, 0x05}, "truncated long item"},
      {"truncated long item data", {0xA1, 0x01, 0xFE, 0x05, 0x00, 0x01}, "truncated long item"},
      {"push overflow", deep_push, "stack overflow"},
      {"pop underflow", {0xB4}, "stack underflow"},
      {"report ID 0", {0xA1, 0x01, 0x85, 0x00, 0xC0}, "invalid report ID"},
      {"report ID 256", {0xA1, 0x01, 0x86, 0x00, 0x01, 0xC0}, "invalid report ID"},
      {"huge count", {0xA1, 0x01, 0x77, 0xFF, 0xFF, 0xFF, 0xFF, 0x97, 0xFF, 0xFF, 0xFF, 0xFF,
                      0x81, 0x02, 0xC0}, "report too long"},
      // 64 items of 1 KiB each: no single item is too long, their sum is.
      {"sum too long", [] {
         Bytes b = {0xA1, 0x01, 0x75, 0x08, 0x96, 0x00, 0x04};
         for (int i = 0; i < 64; ++i) b.push_back(0xB1), b.push_back(0x02);
         b.push_back(0xC0);
         return b;
       }(), "report too long"},
      {"end without collection", {0xC0}, "without a collection"},
      {"collection not closed", {0xA1, 0x01, 0x75, 0x08, 0x95, 0x01, 0x81, 0x02}, "not closed"},
      {"report outside collection", {0x75, 0x08, 0x95, 0x01, 0x81, 0x02}, "outside a collection"},
      {"nesting too deep", deep_collections, "nested too deeply"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReportDescriptorInfo info = ParseReportDescriptor(c.bytes);
    EXPECT_FALSE(info.Ok());
    EXPECT_NE(info.Error.find(c.error), std::string::npos) << info.Error;
  }
}

TEST(ReportDescriptor, CollectionsBeforeAFaultAreKept) {
  Bytes bytes = kBootMouse;
  bytes.insert(bytes.end(), {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x26});  // truncated
  const ReportDescriptorInfo info = ParseReportDescriptor(bytes);
  EXPECT_FALSE(info.Ok());
  ASSERT_EQ(info.Collections.size(), 1u);
  EXPECT_EQ(info.Collections[0].Usage, 0x0002);
  EXPECT_TRUE(ParseReportDescriptor({}).Ok());
  EXPECT_TRUE(ParseReportDescriptor({}).Collections.empty());
}

}  // namespace
}  // namespace qm
