/*
 * Gives the CLI tests two ways to run quellmark-cli and get back its exit code, stdout and stderr
 * as a CliResult. InProcess::Run calls RunCli against string streams. StartBinary forks the built
 * program with a cleaned environment and sends its output into files in the test folder.
 * WaitBinary and CollectBinary then reap the child and read those files. RunBinary does start and
 * collect in one call. To run several children at once, call StartBinary for each and then
 * CollectBinary on each pid.
 */
#include "cli_test_support.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

// The process environment, copied and filtered by StartBinary so the child does not inherit the
// caller's desktop.
extern char** environ;

namespace qm::test {

void WriteSettings(const std::filesystem::path& file, const ProfileSettings& record) {
  // All bytes start at 1, so only the leading byte keeps that value; the rest are overwritten with
  // the raw bytes of the record.
  std::vector<uint8_t> bytes(1 + sizeof record, 1);
  std::memcpy(bytes.data() + 1, &record, sizeof record);
  WriteBytes(file, bytes);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

CliResult InProcess::Run(const std::vector<std::string>& args) {
  // One InProcess may serve many runs, so both streams are emptied first; otherwise each result
  // would hold the output of every earlier run.
  out.str({});
  err.str({});
  CliResult result;
  result.code = RunCli(args, context);
  result.out = out.str();
  result.err = err.str();
  return result;
}

std::filesystem::path CliBinary() {
  const char* folder = std::getenv("QM_PROGRAM_DIR");
  // Without QM_PROGRAM_DIR the binary is looked up in the current directory.
  return std::filesystem::path(folder ? folder : ".") / "quellmark-cli";
}

pid_t StartBinary(const std::vector<std::string>& args, const std::filesystem::path& folder,
                  const std::string& gsettings_backend) {
  // Everything the child needs is prepared before fork.
  const std::string binary = CliBinary().string();
  std::vector<std::string> argv_text{binary};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into argv_text's strings, so argv_text must stay alive until execve; execve needs
  // the null pointer that follows.
  for (std::string& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::vector<std::string> env_text;
  // Drops every variable that could reach a real display, session bus or desktop, plus any
  // inherited virtual-time or trace setting. Known values are then appended so the child does not
  // depend on the caller.
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry = *e;
    if (entry.starts_with("DISPLAY=") || entry.starts_with("WAYLAND_DISPLAY=") ||
        entry.starts_with("GSETTINGS_BACKEND=") || entry.starts_with("DBUS_SESSION_BUS_ADDRESS=") ||
        entry.starts_with("QUELLMARK_TRACE=") || entry.starts_with("XDG_CURRENT_DESKTOP=") ||
        entry.starts_with("DESKTOP_SESSION=") ||
        entry.starts_with(std::string(kCliVirtualTimeVariable) + "="))
      continue;
    env_text.emplace_back(entry);
  }
  env_text.push_back(std::string(kCliVirtualTimeVariable) + "=1");
  env_text.push_back("GSETTINGS_BACKEND=" + gsettings_backend);
  env_text.push_back("XDG_CURRENT_DESKTOP=QmTest");
  std::vector<char*> envp;
  for (std::string& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string out_file = (folder / "stdout.txt").string();
  const std::string err_file = (folder / "stderr.txt").string();
  const std::string work = folder.string();

  // After fork the child only uses buffers built above. It never allocates, since in a child of a
  // threaded parent only such simple calls are reliable.
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Exit code 126 means the output files, the redirection or the change of directory failed; it
    // is returned before exec is tried.
    if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0 ||
        chdir(work.c_str()) != 0)
      _exit(126);
    execve(binary.c_str(), argv.data(), envp.data());
    // Reached only when execve fails, for example when the binary is missing, and reported as 127.
    _exit(127);
  }
  return pid;
}

int WaitBinary(pid_t pid) {
  int status = 0;
  // Retries when a signal interrupts the wait; any other failure gives -1.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A child killed by SIGKILL (9) gives 137, in line with shell convention.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

CliResult CollectBinary(pid_t pid, const std::filesystem::path& folder) {
  CliResult result;
  result.code = WaitBinary(pid);
  result.out = ReadText(folder / "stdout.txt");
  result.err = ReadText(folder / "stderr.txt");
  return result;
}

CliResult RunBinary(const std::vector<std::string>& args, const std::filesystem::path& folder,
                    const std::string& gsettings_backend) {
  // If fork failed, pid is -1 and waitpid returns an error, so the result code is -1.
  return CollectBinary(StartBinary(args, folder, gsettings_backend), folder);
}

}  // namespace qm::test
