/*
 * Tests NormaliseSettings, which checks a settings record field by field against its allowed
 * range. It puts each out-of-range field back to its reset value and returns the names of the
 * fields it changed. A record already in range must come back byte for byte unchanged, with an
 * empty list. A single damaged field must be named alone and leave the record equal to a fresh
 * reset. Button parameters are checked only when the button has the matching function.
 */
#include "config/settings_ranges.h"

#include <gtest/gtest.h>

#include <cstring>

namespace qm {
namespace {

ProfileSettings Defaults() {
  ProfileSettings record{};
  ResetSettings(record);
  return record;
}

// Every value here sits at an edge of its range. The reserved bytes are filled with 0xEE, and the
// byte comparison shows that normalising does not touch them.
TEST(NormaliseSettings, KeepsARecordInRangeByteForByte) {
  ProfileSettings record = Defaults();
  record.ReportRate = 8;
  record.StageDpi[0] = 1;
  record.StageDpi[1] = 216;
  record.LightMode = 0;
  record.WheelLines = 100;
  record.ButtonType[2] = kFnUnused14;  // never assigned, still a stored value
  record.ButtonType[3] = kFnMacro;
  record.ButtonMacroIndex[3] = 11;
  std::memset(record.Reserved146, 0xEE, sizeof record.Reserved146);
  const ProfileSettings before = record;
  // The returned list is empty, so nothing counts as out of range and nothing is rewritten.
  EXPECT_TRUE(NormaliseSettings(record).empty());
  EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
}

TEST(NormaliseSettings, PutsEachOutOfRangeFieldBackToItsResetValue) {
  // Each case names the field expected in the report and a function that pushes exactly that field
  // just outside its range.
  struct Case {
    const char* field;
    void (*damage)(ProfileSettings&);
  } cases[] = {
      {"ReportRate", [](ProfileSettings& r) { r.ReportRate = 3; }},
      {"StageDpi[6]", [](ProfileSettings& r) { r.StageDpi[6] = 217; }},
      {"StageDpi[0]", [](ProfileSettings& r) { r.StageDpi[0] = 0; }},
      {"StageEnabled[4]", [](ProfileSettings& r) { r.StageEnabled[4] = 2; }},
      {"LightMode", [](ProfileSettings& r) { r.LightMode = 4; }},
      {"LightParam3", [](ProfileSettings& r) { r.LightParam3 = 0; }},
      {"PointerSpeed", [](ProfileSettings& r) { r.PointerSpeed = 12; }},
      {"WheelLines", [](ProfileSettings& r) { r.WheelLines = 0; }},
      {"DoubleClickSpeed", [](ProfileSettings& r) { r.DoubleClickSpeed = 0; }},
      {"AngleSnapOn", [](ProfileSettings& r) { r.AngleSnapOn = 7; }},
      {"SensitivityX", [](ProfileSettings& r) { r.SensitivityX = 0; }},
      {"SensitivityY", [](ProfileSettings& r) { r.SensitivityY = 255; }},
      {"ButtonType[11]", [](ProfileSettings& r) { r.ButtonType[11] = 17; }},
      {"ButtonDpiAction[3]", [](ProfileSettings& r) { r.ButtonDpiAction[3] = 0; }},
  };
  for (const Case& c : cases) {
    ProfileSettings record = Defaults();
    c.damage(record);
    // Exactly one name is expected, so damage to one field never causes another field to be
    // reported.
    EXPECT_EQ(NormaliseSettings(record), std::vector<std::string>{c.field});
    const ProfileSettings defaults = Defaults();
    // Comparing against a fresh Defaults() shows that the damaged field went back to its reset
    // value and that every other byte is untouched.
    EXPECT_EQ(std::memcmp(&record, &defaults, sizeof record), 0) << c.field;
  }
}

// Macro index 12 is out of range for a macro button and is reset to 0. DPI action 13 is not
// checked because this button has no DPI function.
TEST(NormaliseSettings, ButtonParametersCountOnlyForTheirFunction) {
  ProfileSettings record = Defaults();
  record.ButtonType[0] = kFnMacro;
  record.ButtonMacroIndex[0] = 12;   // past the twelve macros
  record.ButtonDpiAction[0] = 13;    // not a DPI button: left alone
  EXPECT_EQ(NormaliseSettings(record), std::vector<std::string>{"ButtonMacroIndex[0]"});
  EXPECT_EQ(record.ButtonMacroIndex[0], 0);
  EXPECT_EQ(record.ButtonDpiAction[0], 13);
}

}  // namespace
}  // namespace qm
