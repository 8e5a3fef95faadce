#include "config/pointer_refusals.h"

#include <gtest/gtest.h>

#include "base/trace.h"
#include "config/pointer_settings.h"
#include "tests/support/recording_pointer_settings.h"

namespace qm {
namespace {

// Refuses acceleration (a desktop that says where and why) and the wheel lines (a setting it
// does not have at all).
test::RecordingPointerSettings RefusingDesktop() {
  test::RecordingPointerSettings desktop;
  desktop.refuse = {"SetMouse", "SetWheelScrollLines"};
  desktop.refusals["SetMouse"] = {"the X display :7", "it cannot be reached", false};
  desktop.refusals["SetWheelScrollLines"] = {"the QmTest desktop", "no such setting", true};
  return desktop;
}

ProfileSettings Defaults() {
  ProfileSettings r{};
  ResetSettings(r);
  return r;
}

TEST(PointerRefusals, OneLineNamesTheSettingTheDesktopAndWhy) {
  EXPECT_EQ(RefusalLine("pointer speed", {"the XFCE desktop", "the schema is missing", false}),
            "pointer speed not set on the XFCE desktop: the schema is missing");
  EXPECT_EQ(RefusalLine("double-click time", {}), "double-click time not set on this desktop");
}

TEST(PointerRefusals, EachRefusalIsReportedOnceWhenAskedAndAMissingSettingOnlyTraced) {
  for (const bool once : {false, true}) {
    SCOPED_TRACE(once ? "once per setting" : "every time");
    test::RecordingPointerSettings desktop = RefusingDesktop();
    std::vector<std::string> reported;
    ReportingPointerSettings reporting(desktop, [&](const std::string& line) { reported.push_back(line); },
                                       once);
    TraceCapture trace;
    for (int apply = 0; apply < 2; ++apply) EXPECT_FALSE(ApplyPointerSettings(Defaults(), reporting));

    const std::string acceleration = "pointer acceleration not set on the X display :7: it cannot be reached";
    EXPECT_EQ(reported, std::vector<std::string>(once ? 1 : 2, acceleration));
    EXPECT_EQ(desktop.calls.size(), 8u);  // every call still reaches the desktop
    EXPECT_TRUE(trace.Contains("wheel scroll lines not set on the QmTest desktop: no such setting"));
    // Later refusals of a setting reported once are still traced.
    EXPECT_EQ(trace.Contains(acceleration), once);
  }
}

}  // namespace
}  // namespace qm
