/*
 * Builds a default record with ResetSettings and checks a loaded record field by field against it,
 * putting each out-of-range field back to its default and noting the field's name. Fixer carries
 * the record, the defaults and the growing list of names. Range handles a single byte by member
 * pointer, and Entry handles an array element with an explicit reset value and name.
 */
#include "config/settings_ranges.h"

#include <cstdint>

#include "config/setting_rules.h"

namespace qm {
namespace {

bool Within(int value, int low, int high) { return value >= low && value <= high; }

struct Fixer {
  ProfileSettings& record;
  const ProfileSettings& defaults;
  std::vector<std::string> changed;

  // `field` is a member of the record; its reset value is the same member of `defaults`.
  void Range(std::uint8_t ProfileSettings::*field, const char* name, int low, int high) {
    std::uint8_t& value = record.*field;
    if (!Within(value, low, high)) {
      value = defaults.*field;
      changed.emplace_back(name);
    }
  }
  void Entry(std::uint8_t& value, std::uint8_t reset, const std::string& name, int low, int high) {
    if (!Within(value, low, high)) {
      value = reset;
      changed.push_back(name);
    }
  }
};

std::string Indexed(const char* name, int i) { return std::string(name) + "[" + std::to_string(i) + "]"; }

}  // namespace

bool IsReportRate(int interval_ms) {
  return interval_ms == 1 || interval_ms == 2 || interval_ms == 4 || interval_ms == 8;
}

std::vector<std::string> NormaliseSettings(ProfileSettings& record) {
  ProfileSettings defaults{};
  ResetSettings(defaults);
  Fixer fix{record, defaults, {}};
  // The valid intervals 1, 2, 4 and 8 are not one contiguous range, so Range cannot check this
  // field; IsReportRate tests it instead.
  if (!IsReportRate(record.ReportRate)) {
    record.ReportRate = defaults.ReportRate;
    fix.changed.emplace_back("ReportRate");
  }
  for (int i = 0; i < kDpiStageCount; ++i) {
    fix.Entry(record.StageDpi[i], defaults.StageDpi[i], Indexed("StageDpi", i), kStageDpiMin,
              kStageDpiMax);
  }
  for (int i = 0; i < kDpiStageCount; ++i) {
    fix.Entry(record.StageEnabled[i], defaults.StageEnabled[i], Indexed("StageEnabled", i), 0, 1);
  }
  fix.Range(&ProfileSettings::LightMode, "LightMode", 0, kLightEffectCount);
  fix.Range(&ProfileSettings::LightParam1, "LightParam1", kLightParamMin, kLightParamMax);
  fix.Range(&ProfileSettings::LightParam2, "LightParam2", kLightParamMin, kLightParamMax);
  fix.Range(&ProfileSettings::LightParam3, "LightParam3", kLightParamMin, kLightParamMax);
  fix.Range(&ProfileSettings::PointerSpeed, "PointerSpeed", kDialStepMin, kDialStepMax);
  fix.Range(&ProfileSettings::WheelLines, "WheelLines", kWheelLinesMin, kWheelLinesMax);
  fix.Range(&ProfileSettings::DoubleClickSpeed, "DoubleClickSpeed", kDialStepMin, kDialStepMax);
  fix.Range(&ProfileSettings::AngleSnapOn, "AngleSnapOn", 0, 1);
  fix.Range(&ProfileSettings::SensitivityX, "SensitivityX", 1, 11);
  fix.Range(&ProfileSettings::SensitivityY, "SensitivityY", 1, 11);
  // Button types are fixed before the two loops below, so those loops decide from a type that is
  // already in range.
  for (int i = 0; i < kButtonCount; ++i) {
    fix.Entry(record.ButtonType[i], defaults.ButtonType[i], Indexed("ButtonType", i), 0, kFnTiltRight);
  }
  // A DPI button needs one of the three DPI actions; the others ignore the byte.
  for (int i = 0; i < kButtonCount; ++i) {
    if (record.ButtonType[i] != kFnDpi) continue;
    const std::uint8_t reset = defaults.ButtonDpiAction[i];
    // If the default action itself lies outside kDpiUp..kDpiLoop, kDpiLoop is used as the reset,
    // so the fixed byte always passes the check.
    fix.Entry(record.ButtonDpiAction[i], Within(reset, kDpiUp, kDpiLoop) ? reset : std::uint8_t{kDpiLoop},
              Indexed("ButtonDpiAction", i), kDpiUp, kDpiLoop);
  }
  // A macro button names one of the twelve macros.
  for (int i = 0; i < kButtonCount; ++i) {
    if (record.ButtonType[i] != kFnMacro) continue;
    // An out-of-range macro index resets to 0, the first slot, rather than to a value from the
    // defaults.
    fix.Entry(record.ButtonMacroIndex[i], 0, Indexed("ButtonMacroIndex", i), 0, kMacroSlotCount - 1);
  }
  // Names appear in the order of the calls above; an empty list means the record was already in
  // range.
  return fix.changed;
}

}  // namespace qm
