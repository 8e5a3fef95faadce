// Enumeration from a fake sysfs tree and the names device notices carry; no device I/O.
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/linux/hidraw_nodes.h"
#include "platform/linux/hidraw_platform.h"
#include "platform/linux/udev_device_notices.h"
#include "tests/transport/fake_sysfs.h"

namespace qm::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Vendor collection, unnumbered: 8-byte feature, 64-byte input and output.
const Bytes kVendor = {0x06, 0x00, 0xFF, 0x0A, 0x00, 0xFF, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x08,
                       0xB1, 0x02, 0x95, 0x40, 0x81, 0x02, 0x91, 0x02, 0xC0};

TEST(HidrawSysfs, NodesAreListedInNumberOrderAndBrokenOnesLeftOut) {
  FakeSysfs sysfs;
  sysfs.AddNode("hidraw10", 0x04D9, 0xA116, kVendor);
  sysfs.AddNode("hidraw2", 0x1234, 0xABCD, kVendor);
  sysfs.AddRawNode("hidraw3", "HID_NAME=no id line\n", kVendor);
  sysfs.AddRawNode("hidraw4", "HID_ID=0003:000004D9\n", kVendor);
  sysfs.AddRawNode("hidraw5", "HID_ID=0003:0001000A:00000001\n", kVendor);  // vendor > 16 bits
  sysfs.AddNode("hidraw6", 0x04D9, 0xA116, Bytes{0xA1, 0x01, 0x27});       // truncated item
  const auto nodes = ListHidrawNodes(sysfs.Root());
  ASSERT_TRUE(nodes.has_value());
  std::vector<std::string> names;
  for (const HidrawNode& node : *nodes) names.push_back(node.name);
  // hidraw6 reads fine; its descriptor is refused later, by the platform.
  EXPECT_EQ(names, (std::vector<std::string>{"hidraw2", "hidraw6", "hidraw10"}));
  EXPECT_EQ((*nodes)[0].vendor_id, 0x1234);
  EXPECT_EQ((*nodes)[0].product_id, 0xABCD);
  EXPECT_EQ((*nodes)[0].bus, 3);
  EXPECT_EQ((*nodes)[0].descriptor, kVendor);

  HidrawPlatform platform({sysfs.Root(), "/nonexistent-dev"});
  const auto list = platform.Enumerate();
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[0].path, "/nonexistent-dev/hidraw2#0");
  EXPECT_EQ((*list)[1].path, "/nonexistent-dev/hidraw10#0");
  EXPECT_EQ((*list)[1].feature_report_length, 9);
  EXPECT_EQ((*list)[1].input_report_length, 65);
  EXPECT_EQ((*list)[1].output_report_length, 65);
}

TEST(HidrawSysfs, NoHidClassMeansNoDevices) {
  HidrawPlatform platform({"/nonexistent-sysfs", "/dev"});
  const auto list = platform.Enumerate();
  ASSERT_TRUE(list.has_value());
  EXPECT_TRUE(list->empty());
}

TEST(HidrawSysfs, OpenRefusesPathsThatNoLongerMatch) {
  FakeSysfs sysfs;
  sysfs.AddNode("hidraw0", 0x04D9, 0xA116, kVendor);
  HidrawPlatform platform({sysfs.Root(), "/nonexistent-dev"});
  struct Case {
    const char* path;
    int error;
  } cases[] = {
      {"/nonexistent-dev/hidraw0", EINVAL},     // no collection index
      {"/nonexistent-dev/hidraw0#x", EINVAL},
      {"/nonexistent-dev/hidraw0#1", ENOENT},   // the node has one collection
      {"/nonexistent-dev/hidraw7#0", ENOENT},   // unplugged since enumeration
      {"/nonexistent-dev/hidraw0#0", ENOENT},   // listed, but its node file is missing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const HidOpenResult opened = platform.Open(c.path, HidAccess::kReadWrite);
    EXPECT_FALSE(opened.device);
    EXPECT_EQ(opened.error, c.error);
  }
}

TEST(HidrawSysfs, HidIdParsing) {
  uint16_t bus = 0, vendor = 0, product = 0;
  EXPECT_TRUE(ParseHidId("DRIVER=x\nHID_ID=0005:0000046D:0000B33D\n", bus, vendor, product));
  EXPECT_EQ(bus, 5);
  EXPECT_EQ(vendor, 0x046D);
  EXPECT_EQ(product, 0xB33D);
  EXPECT_FALSE(ParseHidId("HID_ID=0003:04D9\n", bus, vendor, product));
  EXPECT_FALSE(ParseHidId("HID_ID=0003:zz:01\n", bus, vendor, product));
  EXPECT_FALSE(ParseHidId("", bus, vendor, product));
}

TEST(UdevNotices, InterfaceNamesCarryUpperCaseIds) {
  struct Case {
    const char* action;
    const char* devpath;
    bool notice;
    uint32_t event;
    const char* name;
  } cases[] = {
      {"add", "/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.2/0003:04D9:A116.0007/hidraw/hidraw5",
       true, kDeviceArrival, "HID#VID_04D9&PID_A116#0003:04D9:A116.0007#hidraw5"},
      // Lower-case hex in the devpath still gives the upper-case form.
      {"remove", "/devices/usb1/1-2/1-2:1.0/0003:04d9:a116.000a/hidraw/hidraw0", true,
       kDeviceRemoveComplete, "HID#VID_04D9&PID_A116#0003:04D9:A116.000A#hidraw0"},
      {"add", "/devices/virtual/misc/uhid/0006:046D:C52B.0001/hidraw/hidraw9", true,
       kDeviceArrival, "HID#VID_046D&PID_C52B#0006:046D:C52B.0001#hidraw9"},
      // What installing an access rule triggers for a node already present.
      {"change", "/devices/usb1/0003:04D9:A116.0007/hidraw/hidraw5", true, kDeviceAccessChanged,
       "HID#VID_04D9&PID_A116#0003:04D9:A116.0007#hidraw5"},
      {"bind", "/devices/usb1/0003:04D9:A116.0007/hidraw/hidraw5", false, 0, ""},
      // No HID device in the path: a notice without IDs, which the session passes over.
      {"add", "/devices/virtual/hidraw/hidraw3", true, kDeviceArrival,
       "HID#/devices/virtual/hidraw/hidraw3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.devpath);
    const auto notice = NoticeFromUdevEvent(c.action, c.devpath);
    ASSERT_EQ(notice.has_value(), c.notice);
    if (!notice) continue;
    EXPECT_EQ(notice->event, c.event);
    EXPECT_EQ(notice->device_type, kDeviceTypeInterface);
    EXPECT_EQ(notice->interface_name, c.name);
  }
}

}  // namespace
}  // namespace qm::test
