#include "platform/linux/udev_rule.h"

namespace qm {

std::string UdevRuleInstallCommand(std::string_view rule_file) {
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
