#pragma once
// The desktop's pointer settings on Linux: acceleration through the X server's pointer control
// (in a Wayland session, WAYLAND_DISPLAY set: the schema's "accel-profile", adaptive or flat),
// speed and double-click time through GNOME's GSettings schema
// "org.gnome.desktop.peripherals.mouse" where it is installed, written by the writer it is given
// (in this process, or by the helper program). Desktop-wide wheel lines do not exist here, so that
// call always reports failure. Every call that the desktop cannot take (no X display, no schema,
// settings that would only live in memory, a refused write, a warning from GLib or its settings
// backend during the write) reports failure, and LastRefusal says where and why.
#include <string>

#include "platform/linux/desktop_settings_writer.h"
#include "platform/pointer_settings.h"

namespace qm {

class LinuxPointerSettings final : public PointerSettings {
 public:
  // `gsettings` writes the desktop's settings and must outlive this object; `display` names the X
  // display ("" = $DISPLAY, or the Wayland session's setting); `schema` is the GSettings schema to
  // write.
  explicit LinuxPointerSettings(DesktopSettingsWriter& gsettings, std::string display = {},
                                std::string schema = "org.gnome.desktop.peripherals.mouse");

  bool SetMouse(int threshold1, int threshold2, int level) override;
  bool SetMouseSpeed(int speed) override;
  bool SetWheelScrollLines(int lines) override;
  bool SetDoubleClickTime(int milliseconds) override;
  PointerRefusal LastRefusal() const override { return last_refusal_; }

  // GSettings' "speed" (-1..1, 0 = neutral) for a system speed 1..20 (10 = neutral).
  static double GnomeSpeedOf(int speed);

 private:
  void Refuse(std::string desktop, std::string reason, bool unsupported = false);

  DesktopSettingsWriter& gsettings_;
  std::string display_;
  std::string schema_;
  PointerRefusal last_refusal_;
};

}  // namespace qm
