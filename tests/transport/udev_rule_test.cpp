// The install command of the udev rule, run by the shell against stand-ins for sudo and udevadm
// and a rule file in a temporary folder: what lands in the file is the rule the project ships.
#include "platform/linux/udev_rule.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace qm::test {
namespace {

// The rule line of the shipped rules file (its only line that is not a comment).
std::string ShippedRule() {
  const char* source = std::getenv("QM_SOURCE_DIR");
  const std::string text =
      ReadText(std::filesystem::path(source ? source : ".") / "platform/linux/70-quellmark.rules");
  std::string rule;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (!line.empty() && line[0] != '#') rule += line;
    start = end + 1;
  }
  return rule;
}

void WriteScript(const std::filesystem::path& file, const std::string& body) {
  WriteText(file, "#!/bin/sh\n" + body);
  ::chmod(file.c_str(), 0755);
}

TEST(UdevRule, TheInstallCommandWritesTheShippedRuleAndAppliesIt) {
  ASSERT_EQ(std::string(kUdevRule), ShippedRule());

  TempFolder folder;
  const std::filesystem::path bin = folder / "bin";
  std::filesystem::create_directory(bin);
  WriteScript(bin / "sudo", "exec \"$@\"\n");
  WriteScript(bin / "udevadm", "echo \"$*\" >> '" + (folder / "udevadm.log").string() + "'\n");
  const std::filesystem::path rule_file = folder / "70-quellmark.rules";

  const std::string command = UdevRuleInstallCommand(rule_file.string());
  WriteText(folder / "install.sh", "PATH='" + bin.string() + "':\"$PATH\"\n" + command + "\n");
  const int status = std::system(("sh '" + (folder / "install.sh").string() + "'").c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  EXPECT_EQ(ReadText(rule_file), ShippedRule() + "\n");
  EXPECT_EQ(ReadText(folder / "udevadm.log"),
            "control --reload\ntrigger --subsystem-match=hidraw --action=change\n");
}

}  // namespace
}  // namespace qm::test
