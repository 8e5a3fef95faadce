#pragma once
// The udev rule that lets the user at the seat open the mouse's hidraw nodes (the line of
// platform/linux/70-quellmark.rules), and one shell command that installs it and applies it to
// a mouse already plugged in, for a user who has only the program folder at hand.
#include <string>
#include <string_view>

namespace qm {

inline constexpr std::string_view kUdevRuleFile = "/etc/udev/rules.d/70-quellmark.rules";
inline constexpr std::string_view kUdevRule =
    R"(KERNEL=="hidraw*", SUBSYSTEM=="hidraw", ATTRS{idVendor}=="04d9", ATTRS{idProduct}=="a116", TAG+="uaccess")";

// "echo '<rule>' | sudo tee <file> >/dev/null && sudo udevadm control --reload && sudo udevadm
// trigger --subsystem-match=hidraw --action=change", on one line.
std::string UdevRuleInstallCommand(std::string_view rule_file = kUdevRuleFile);

}  // namespace qm
