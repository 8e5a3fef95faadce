// Termination signals end the program wherever it is: at once before the event loop runs, in
// order while it runs, and anyway when an orderly end does not come within the grace time or a
// second signal arrives. Each case runs termination_child, signals it once it is in place, and
// reads how it ended.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Ending {
  bool exited = false;
  int status = -1;  // the exit status, or the signal that ended it
};

// Starts the child in `mode`, waits until it says it is in place, sends the signals and waits
// for its end.
Ending RunAndSignal(const char* mode, int grace_seconds, std::initializer_list<int> signals) {
  int ready[2];
  if (::pipe2(ready, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
  const std::string grace = std::to_string(grace_seconds);
  const char* argv[] = {QM_TERMINATION_CHILD, mode, grace.c_str(), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, QM_TERMINATION_CHILD, &actions, nullptr,
                                  const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ready[1]);
  if (spawned != 0) {
    ::close(ready[0]);
    return {};
  }
  char byte = 0;
  const bool in_place = ::read(ready[0], &byte, 1) == 1;
  ::close(ready[0]);
  if (in_place) {
    for (int signal : signals) ::kill(pid, signal);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!in_place) return {};
  if (WIFEXITED(status)) return {true, WEXITSTATUS(status)};
  return {false, WTERMSIG(status)};
}

TEST(TerminationSignals, BeforeTheEventLoopTheProgramEndsAtOnce) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    const Ending ending = RunAndSignal("startup", 600, {signal});
    EXPECT_TRUE(ending.exited) << signal;
    EXPECT_EQ(ending.status, 128 + signal) << "3 means the signal was not acted on";
  }
}

TEST(TerminationSignals, InTheEventLoopTheProgramEndsInOrder) {
  const Ending ending = RunAndSignal("loop", 600, {SIGTERM});
  EXPECT_TRUE(ending.exited);
  EXPECT_EQ(ending.status, 0) << "the event loop returned";
}

TEST(TerminationSignals, ABusyEventLoopEndsWhenTheGraceTimeRunsOut) {
  const Ending ending = RunAndSignal("busy", 1, {SIGTERM});
  EXPECT_TRUE(ending.exited);
  EXPECT_EQ(ending.status, 128 + SIGTERM);
}

TEST(TerminationSignals, ASecondSignalEndsTheProgramAtOnce) {
  // A grace time longer than the child waits: only the second signal can end it.
  const Ending ending = RunAndSignal("busy", 600, {SIGTERM, SIGINT});
  EXPECT_TRUE(ending.exited);
  EXPECT_TRUE(ending.status == 128 + SIGTERM || ending.status == 128 + SIGINT) << ending.status;
}

}  // namespace
