#pragma once
// GSettings written in this process with GIO, for short-lived programs (quellmark-cli, the
// helper quellmark-desktop-settings) and tests. A write fails when the schema or its key is
// missing, when GSettings would keep the value only in memory, when dconf cannot reach the
// session bus, when the value is out of the key's range or the key is locked, and when GLib or its
// settings backend warns during the write. GLib's messages go to the trace (glib_messages.h).
#include "platform/linux/desktop_settings_writer.h"

namespace qm {

class GSettingsWriter final : public DesktopSettingsWriter {
 public:
  GSettingsWriter();
  bool Write(const std::string& schema, const std::string& key, const DesktopSettingValue& value,
             std::string* reason) override;
};

}  // namespace qm
