#pragma once
// The desktop's refusals of pointer settings, told to the user: one line per refused setting,
// naming the setting and the desktop. A setting the desktop does not have at all (Linux has no
// desktop-wide wheel lines) is only traced, so it does not warn at every apply.
#include <functional>
#include <string>
#include <string_view>

#include "platform/pointer_settings.h"

namespace qm {

// "pointer speed not set on the XFCE desktop: <reason>"; "... on this desktop" when the
// refusal does not name one.
std::string RefusalLine(std::string_view setting, const PointerRefusal& refusal);

// Passes the four calls on to `desktop` and hands each refusal's line to `report`. With
// `once_per_setting`, a setting is reported the first time only (later refusals are traced),
// for a program that applies the settings again at every Apply.
class ReportingPointerSettings final : public PointerSettings {
 public:
  using Report = std::function<void(const std::string& line)>;
  ReportingPointerSettings(PointerSettings& desktop, Report report, bool once_per_setting = false);

  bool SetMouse(int threshold1, int threshold2, int level) override;
  bool SetMouseSpeed(int speed) override;
  bool SetWheelScrollLines(int lines) override;
  bool SetDoubleClickTime(int milliseconds) override;
  PointerRefusal LastRefusal() const override { return desktop_.LastRefusal(); }

 private:
  enum Setting { kAcceleration, kSpeed, kWheelLines, kDoubleClick, kSettingCount };
  bool Check(bool ok, Setting setting);

  PointerSettings& desktop_;
  Report report_;
  bool once_;
  bool reported_[kSettingCount] = {};
};

}  // namespace qm
