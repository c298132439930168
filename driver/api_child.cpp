#include "driver/api_child.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio_ext.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "run/cleanup.h"
#include "run/live_children.h"

namespace {

// The child starts as a copy of the caller: whatever the caller blocked,
// ignored or caught (Python ignores SIGPIPE and catches SIGINT) would pass
// on to vorn and through exec to its evaluators.
void takeDefaultSignals() {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int number = 1; number < NSIG; ++number) signal(number, SIG_DFL);
}

[[noreturn]] void runChild(pid_t parent, std::vector<char*>& argv, const std::vector<INPUT_TEXT>& texts,
                           int out, int err) {
  // A caller that dies takes the run with it; SIGTERM lets it clean up.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != parent) _exit(127);
  // Ctrl-C at the caller's terminal is the caller's to answer.
  setpgid(0, 0);
  takeDefaultSignals();
  const int nothing = open("/dev/null", O_RDONLY);
  if (nothing < 0 || dup2(nothing, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
  close_range(3, ~0U, 0);
  // What the caller had buffered but not written is the caller's.
  __fpurge(stdout);
  __fpurge(stderr);
  // Another thread's solve may run in the caller's process
  // (driver/api_in_process.cpp): its files and children stay the parent's.
  ForgetParentsRunFiles();
  ForgetParentsChildren();
  const int status = vornMain(static_cast<int>(argv.size()) - 1, argv.data(), texts);
  std::cout.flush();
  std::fflush(nullptr);
  _exit(status);
}

}  // namespace

bool StartCommandLine(const std::vector<std::string>& arguments, const std::vector<INPUT_TEXT>& texts,
                      CHILD_RUN& run, std::string& reason) {
  std::vector<std::string> words = arguments;
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  if (pipe2(err, O_CLOEXEC) != 0) {
    reason = std::strerror(errno);
    close(out[0]);
    close(out[1]);
    return false;
  }
  const pid_t parent = getpid();
  run.pid = fork();
  if (run.pid == 0) runChild(parent, argv, texts, out[1], err[1]);
  const int forkError = errno;
  close(out[1]);
  close(err[1]);
  if (run.pid < 0) {
    close(out[0]);
    close(err[0]);
    reason = std::strerror(forkError);
    return false;
  }
  run.out = out[0];
  run.err = err[0];
  return true;
}

int WaitForChild(CHILD_RUN& run) {
  int status = 0;
  while (waitpid(run.pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.pid = -1;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}
