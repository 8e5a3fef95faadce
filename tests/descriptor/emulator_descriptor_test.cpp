// The emulated mouse's report descriptors parse into exactly the collections it declares.
#include <gtest/gtest.h>

#include "emulator/mouse_descriptor.h"
#include "platform/report_descriptor.h"

namespace qm {
namespace {

// MouseCollections() lists the collections of all interfaces in one sequence, and next walks
// through it as each interface is parsed. The declared list must therefore follow interface order
// and, within an interface, the order in which the parser finds the collections.
TEST(ReportDescriptor, EmulatedMouseInterfaces) {
  const auto& declared = MouseCollections();
  size_t next = 0;
  for (int interface = 0; interface < kMouseInterfaceCount; ++interface) {
    SCOPED_TRACE(interface);
    const ReportDescriptorInfo info = ParseReportDescriptor(MouseReportDescriptor(interface));
    ASSERT_TRUE(info.Ok()) << info.Error;
    for (const ReportCollection& got : info.Collections) {
      // This check comes before the index is used. A parse that yields more collections than are
      // declared fails here instead of reading past the end of the list.
      ASSERT_LT(next, declared.size());
      const EmulatedCollection& want = declared[next++];
      SCOPED_TRACE(std::string(want.name));
      EXPECT_EQ(want.interface, interface);
      EXPECT_EQ(got.UsagePage, want.usage_page);
      EXPECT_EQ(got.Usage, want.usage);
      EXPECT_EQ(got.InputReportByteLength, want.input_length);
      EXPECT_EQ(got.OutputReportByteLength, want.output_length);
      EXPECT_EQ(got.FeatureReportByteLength, want.feature_length);
      // A declared collection with no report IDs is unnumbered, and the parser reports that as the
      // single ID 0.
      EXPECT_EQ(got.ReportIds, want.report_ids.empty() ? std::vector<uint8_t>{0} : want.report_ids);
    }
  }
  // This covers the opposite case: declared collections that no interface's descriptor produced.
  EXPECT_EQ(next, declared.size());

  // The two collections the program looks for, with the lengths it relies on.
  const ReportDescriptorInfo events = ParseReportDescriptor(MouseReportDescriptor(kEventInterface));
  const ReportDescriptorInfo command =
      ParseReportDescriptor(MouseReportDescriptor(kCommandInterface));
  ASSERT_FALSE(events.Collections.empty());
  ASSERT_EQ(command.Collections.size(), 1u);
  // The event collection is taken as the last one on its interface, while the command interface
  // must hold exactly one collection.
  const ReportCollection& event = events.Collections.back();
  EXPECT_EQ(event.UsagePage, 0xFF01);
  EXPECT_EQ(event.Usage, 0x0001);
  EXPECT_EQ(event.InputReportIds, (std::vector<uint8_t>{kEventReportId}));
  EXPECT_EQ(command.Collections[0].UsagePage, 0xFF00);
  EXPECT_EQ(command.Collections[0].Usage, 0xFF00);
  // Lengths count the leading report ID byte, so 9 and 65 mean 8 and 64 bytes of payload.
  EXPECT_EQ(command.Collections[0].FeatureReportByteLength, 9);
  EXPECT_EQ(command.Collections[0].InputReportByteLength, 65);
  EXPECT_EQ(command.Collections[0].OutputReportByteLength, 65);
}

}  // namespace
}  // namespace qm
