#pragma once
// The udev rule that lets the user at the seat open the mouse's hidraw nodes (the line of
// platform/linux/70-quellmark.rules), and one shell command that installs it and applies it to
// a mouse already plugged in, for a user who has only the program folder at hand. Header only,
// so the windows can show the command without linking the Linux backends.
#include <string>
#include <string_view>

namespace qm {

inline constexpr std::string_view kUdevRuleFile = "/etc/udev/rules.d/70-quellmark.rules";
inline constexpr std::string_view kUdevRule =
    R"(KERNEL=="hidraw*", SUBSYSTEM=="hidraw", ATTRS{idVendor}=="04d9", ATTRS{idProduct}=="a116", TAG+="uaccess")";

// "echo '<rule>' | sudo tee <file> >/dev/null && sudo udevadm control --reload && sudo udevadm
// trigger --subsystem-match=hidraw --action=change", on one line.
inline std::string UdevRuleInstallCommand(std::string_view rule_file = kUdevRuleFile) {
  // The rule holds double quotes but no single quote, so single quotes carry it unchanged.
  std::string command = "echo '";
  command += kUdevRule;
  command += "' | sudo tee ";
  command += rule_file;
  command += " >/dev/null && sudo udevadm control --reload && "
             "sudo udevadm trigger --subsystem-match=hidraw --action=change";
  return command;
}

}  // namespace qm
