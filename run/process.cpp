#include "run/process.h"

#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "run/live_children.h"
#include "run/status.h"

extern char** environ;

namespace {

void closeEnd(int& fd) {
  if (fd < 0) return;
  int saved = errno;
  ::close(fd);
  errno = saved;
  fd = -1;
}

void closeAll(int pipes[3][2]) {
  for (int s = 0; s < 3; ++s) {
    closeEnd(pipes[s][0]);
    closeEnd(pipes[s][1]);
  }
}

// Our environment with `extra` ("NAME=VALUE") put over it.
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> merged;
  for (char** entry = environ; *entry; ++entry) {
    std::string text = *entry;
    std::string name = text.substr(0, text.find('='));
    name += '=';
    bool replaced = false;
    for (const std::string& e : extra) replaced = replaced || e.compare(0, name.size(), name) == 0;
    if (!replaced) merged.push_back(text);
  }
  merged.insert(merged.end(), extra.begin(), extra.end());
  return merged;
}

std::vector<char*> pointers(const std::vector<std::string>& words) {
  std::vector<char*> list;
  for (const std::string& word : words) list.push_back(const_cast<char*>(word.c_str()));
  list.push_back(nullptr);
  return list;
}

// In the child, before the program starts: it shares our memory until then
// (vfork), so it only makes calls that touch nothing of ours but `failure`.
// A descriptor that already has its number only loses close-on-exec.
void moveTo(int fd, int target) {
  if (fd == target) fcntl(fd, F_SETFD, 0);
  else if (fd >= 0) dup2(fd, target);
}

void limitMemory(unsigned long long bytes) {
  struct rlimit limit;
  if (bytes == 0 || getrlimit(RLIMIT_AS, &limit) != 0) return;
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < bytes) bytes = limit.rlim_max;
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < bytes) return;
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_AS, &limit);
}

[[noreturn]] void becomeChild(const std::vector<char*>& args, int pipes[3][2], const PROCESS_OPTIONS& options,
                              char** envp, const sigset_t& usual, pid_t parent, volatile int* failure) {
  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  limitMemory(options.memoryLimit);
  if (getppid() != parent) _exit(127);  // we ended before the request was made
  if (pipes[PROCESS_INPUT][0] >= 0) moveTo(pipes[PROCESS_INPUT][0], 0);
  moveTo(pipes[PROCESS_OUTPUT][1], 1);
  moveTo(pipes[PROCESS_ERRORS][1] >= 0 ? pipes[PROCESS_ERRORS][1] : options.errorsTo, 2);
  int failed = 0;
  if (!options.folder.empty() && chdir(options.folder.c_str()) != 0) failed = errno;
  // Our handlers must not run in the child; what we ignore stays ignored
  // but SIGPIPE.
  for (int signal = 1; signal < NSIG; ++signal) {
    struct sigaction action;
    if (sigaction(signal, nullptr, &action) != 0) continue;
    if (signal == SIGPIPE || (action.sa_handler != SIG_IGN && action.sa_handler != SIG_DFL)) {
      action = {};
      action.sa_handler = SIG_DFL;
      sigaction(signal, &action, nullptr);
    }
  }
  sigprocmask(SIG_SETMASK, &usual, nullptr);
  if (!failed) {
    if (strchr(args[0], '/')) execve(args[0], args.data(), envp);
    else execvpe(args[0], args.data(), envp);
    failed = errno;
  }
  *failure = failed;
  _exit(127);
}

// The child asks to be killed when we end (PR_SET_PDEATHSIG) and takes its
// memory limit, which a spawn leaves no room for, so that nothing we start
// outlives us, even when we are killed outright. vfork, as a spawn does: we wait until the child runs
// the program or fails to, and no copy of our memory is made; its failure
// comes back through the memory it shares with us until then.
int forkChild(const std::vector<std::string>& argv, int pipes[3][2], const PROCESS_OPTIONS& options,
              char** envp, const sigset_t& usual, pid_t& pid) {
  std::vector<char*> args = pointers(argv);
  const pid_t parent = getpid();
  volatile int childFailure = 0;
  const pid_t child = vfork();
  if (child == 0) becomeChild(args, pipes, options, envp, usual, parent, &childFailure);
  if (child < 0) return errno;
  pid = child;
  const int failed = childFailure;
  if (failed) {
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {}
  }
  return failed;
}

// Signals stay blocked from the start until the pid is in the table, so a
// handler never misses a child; the child starts with our usual mask.
int startRecorded(const std::vector<std::string>& argv, int pipes[3][2], const PROCESS_OPTIONS& options,
                  char** envp, int slot, pid_t& pid) {
  sigset_t all, usual;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &usual);
  int failed = forkChild(argv, pipes, options, envp, usual, pid);
  RecordChild(slot, failed ? 0 : pid);
  pthread_sigmask(SIG_SETMASK, &usual, nullptr);
  return failed;
}

// A parent may hand SIGCHLD on ignored; the kernel would then reap our
// children by itself and no wait could tell how they ended.
void keepChildrenWaitable() {
  struct sigaction action;
  if (sigaction(SIGCHLD, nullptr, &action) != 0) return;
  if (action.sa_handler == SIG_IGN || (action.sa_flags & SA_NOCLDWAIT)) signal(SIGCHLD, SIG_DFL);
}

}  // namespace

PROCESS::~PROCESS() { wait(); }

PROCESS::PROCESS(PROCESS&& other) noexcept { *this = std::move(other); }

PROCESS& PROCESS::operator=(PROCESS&& other) noexcept {
  if (this == &other) return *this;
  wait();
  pid_ = other.pid_;
  status_ = other.status_;
  endSignal_ = other.endSignal_;
  error_ = std::move(other.error_);
  errorNumber_ = other.errorNumber_;
  for (int s = 0; s < 3; ++s) {
    fds_[s] = other.fds_[s];
    other.fds_[s] = -1;
  }
  other.pid_ = -1;
  return *this;
}

bool PROCESS::refuseStart(int number, const char* why, int pipes[3][2]) {
  errorNumber_ = number;
  error_ = why ? why : std::strerror(number);
  closeAll(pipes);
  return false;
}

bool PROCESS::start(const std::vector<std::string>& argv, const PROCESS_OPTIONS& options) {
  int pipes[3][2] = {{-1, -1}, {-1, -1}, {-1, -1}};
  if (pid_ > 0) return refuseStart(EINVAL, "a child is running already", pipes);
  if (argv.empty()) return refuseStart(EINVAL, "no program named", pipes);
  const bool wanted[3] = {options.pipeInput, true, options.pipeErrors};
  for (int s = 0; s < 3; ++s)
    if (wanted[s] && pipe2(pipes[s], O_CLOEXEC) != 0) return refuseStart(errno, nullptr, pipes);
  keepChildrenWaitable();
  int slot = ClaimChildSlot();
  if (slot < 0) return refuseStart(EAGAIN, "too many children at once", pipes);
  RecordChildOutput(slot, pipes[PROCESS_OUTPUT][0]);
  std::vector<std::string> environment;
  if (!options.environment.empty()) environment = mergedEnvironment(options.environment);
  std::vector<char*> envp = pointers(environment);
  int failed = startRecorded(argv, pipes, options, options.environment.empty() ? environ : envp.data(), slot, pid_);
  closeEnd(pipes[PROCESS_INPUT][0]);
  closeEnd(pipes[PROCESS_OUTPUT][1]);
  closeEnd(pipes[PROCESS_ERRORS][1]);
  if (failed) {
    pid_ = -1;
    return refuseStart(failed, nullptr, pipes);
  }
  fds_[PROCESS_INPUT] = pipes[PROCESS_INPUT][1];
  fds_[PROCESS_OUTPUT] = pipes[PROCESS_OUTPUT][0];
  fds_[PROCESS_ERRORS] = pipes[PROCESS_ERRORS][0];
  status_ = STATUS_ERROR;
  endSignal_ = 0;
  return true;
}

void PROCESS::makeNonBlocking() {
  for (int fd : fds_)
    if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

ssize_t PROCESS::read(PROCESS_STREAM stream, char* into, size_t size) {
  if (fds_[stream] < 0) return 0;
  ssize_t got;
  do got = ::read(fds_[stream], into, size);
  while (got < 0 && errno == EINTR);
  if (got == 0 || (got < 0 && errno != EAGAIN)) close(stream);
  return got;
}

ssize_t PROCESS::write(const char* from, size_t size) {
  if (fds_[PROCESS_INPUT] < 0) return -1;
  ssize_t put;
  do put = ::write(fds_[PROCESS_INPUT], from, size);
  while (put < 0 && errno == EINTR);
  if (put < 0 && errno != EAGAIN) closeEnd(fds_[PROCESS_INPUT]);
  return put;
}

void PROCESS::close(PROCESS_STREAM stream) {
  if (stream == PROCESS_OUTPUT && fds_[stream] >= 0) ForgetChildOutput(fds_[stream]);
  closeEnd(fds_[stream]);
}

bool PROCESS::kill(int signal) {
  if (pid_ <= 0) return false;
  SignalGroup(pid_, signal);
  return true;
}

int PROCESS::wait() {
  close(PROCESS_OUTPUT);
  for (int& fd : fds_) closeEnd(fd);
  if (pid_ <= 0) return status_;
  // The child has ended but is not reaped: its group's number is still its
  // own, and what it left running there goes with it. It leaves the table
  // before the reap, so that a handler never signals a pid that the system
  // may already have given to someone else.
  siginfo_t info;
  while (waitid(P_PID, pid_, &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {}
  ::kill(-pid_, SIGKILL);
  ReleaseChild(pid_);
  int raw = 0;
  pid_t reaped;
  while ((reaped = waitpid(pid_, &raw, 0)) < 0 && errno == EINTR) {}
  pid_ = -1;
  endSignal_ = reaped >= 0 && WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
  if (reaped < 0) status_ = STATUS_ERROR;
  else if (WIFEXITED(raw)) status_ = WEXITSTATUS(raw);
  else if (WIFSIGNALED(raw)) status_ = STATUS_SIGNAL_BASE + WTERMSIG(raw);
  else status_ = STATUS_ERROR;
  return status_;
}

std::string SignalName(int signal) {
  if (const char* name = sigabbrev_np(signal)) return std::string("SIG") + name;
  if (signal >= SIGRTMIN && signal <= SIGRTMAX) return "SIGRTMIN+" + std::to_string(signal - SIGRTMIN);
  return "signal " + std::to_string(signal);
}
