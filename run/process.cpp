#include "run/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

#include "run/status.h"

extern char** environ;

namespace {

// A slot holds 0 when free, -1 while a start claims it, else a live pid.
const int LIVE_CHILDREN_MAX = 256;
std::atomic<pid_t> LiveChildren[LIVE_CHILDREN_MAX];
static_assert(std::atomic<pid_t>::is_always_lock_free, "a signal handler reads the table");
// Our end of each live child's output, beside its pid; -1 for none.
std::atomic<int> LiveOutputs[LIVE_CHILDREN_MAX];

int claimSlot() {
  for (int slot = 0; slot < LIVE_CHILDREN_MAX; ++slot) {
    pid_t expected = 0;
    if (LiveChildren[slot].compare_exchange_strong(expected, -1)) return slot;
  }
  return -1;
}

void releaseSlot(pid_t pid) {
  for (int slot = 0; slot < LIVE_CHILDREN_MAX; ++slot) {
    pid_t expected = pid;
    if (LiveChildren[slot].compare_exchange_strong(expected, 0)) return LiveOutputs[slot].store(-1);
  }
}

// Our end of a child's output is closed: a handler must not close the
// number again once it may name another file.
void forgetOutput(int fd) {
  for (std::atomic<int>& slot : LiveOutputs) {
    int expected = fd;
    if (slot.compare_exchange_strong(expected, -1)) return;
  }
}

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

// The child's ends go onto its standard streams; ours stay close-on-exec,
// so that no other child inherits them.
void childStreams(posix_spawn_file_actions_t& actions, int pipes[3][2], const PROCESS_OPTIONS& options) {
  if (pipes[PROCESS_INPUT][0] >= 0) posix_spawn_file_actions_adddup2(&actions, pipes[PROCESS_INPUT][0], 0);
  posix_spawn_file_actions_adddup2(&actions, pipes[PROCESS_OUTPUT][1], 1);
  int errors = pipes[PROCESS_ERRORS][1] >= 0 ? pipes[PROCESS_ERRORS][1] : options.errorsTo;
  if (errors >= 0) posix_spawn_file_actions_adddup2(&actions, errors, 2);
  if (!options.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.folder.c_str());
}

// Signals stay blocked from the spawn until the pid is in the table, so a
// handler never misses a child; the child starts with our usual mask.
int spawnRecorded(const std::vector<std::string>& argv, posix_spawn_file_actions_t& actions,
                  char** envp, int slot, pid_t& pid) {
  sigset_t all, usual, pipeSignal;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &usual);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
  posix_spawnattr_setsigmask(&attributes, &usual);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  std::vector<char*> args = pointers(argv);
  bool searchPath = argv[0].find('/') == std::string::npos;
  int failed = (searchPath ? posix_spawnp : posix_spawn)(&pid, args[0], &actions, &attributes,
                                                         args.data(), envp);
  LiveChildren[slot].store(failed ? 0 : pid);
  pthread_sigmask(SIG_SETMASK, &usual, nullptr);
  posix_spawnattr_destroy(&attributes);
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
  error_ = std::move(other.error_);
  for (int s = 0; s < 3; ++s) {
    fds_[s] = other.fds_[s];
    other.fds_[s] = -1;
  }
  other.pid_ = -1;
  return *this;
}

bool PROCESS::start(const std::vector<std::string>& argv, const PROCESS_OPTIONS& options) {
  if (pid_ > 0 || argv.empty()) {
    error_ = pid_ > 0 ? "a child is running already" : "no program named";
    return false;
  }
  int pipes[3][2] = {{-1, -1}, {-1, -1}, {-1, -1}};
  const bool wanted[3] = {options.pipeInput, true, options.pipeErrors};
  for (int s = 0; s < 3; ++s) {
    if (wanted[s] && pipe2(pipes[s], O_CLOEXEC) != 0) {
      error_ = std::strerror(errno);
      closeAll(pipes);
      return false;
    }
  }
  keepChildrenWaitable();
  int slot = claimSlot();
  if (slot < 0) {
    error_ = "too many children at once";
    closeAll(pipes);
    return false;
  }
  LiveOutputs[slot].store(pipes[PROCESS_OUTPUT][0]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  childStreams(actions, pipes, options);
  std::vector<std::string> environment;
  if (!options.environment.empty()) environment = mergedEnvironment(options.environment);
  std::vector<char*> envp = pointers(environment);
  int failed = spawnRecorded(argv, actions, options.environment.empty() ? environ : envp.data(), slot, pid_);
  posix_spawn_file_actions_destroy(&actions);
  closeEnd(pipes[PROCESS_INPUT][0]);
  closeEnd(pipes[PROCESS_OUTPUT][1]);
  closeEnd(pipes[PROCESS_ERRORS][1]);
  if (failed) {
    error_ = std::strerror(failed);
    pid_ = -1;
    closeAll(pipes);
    return false;
  }
  fds_[PROCESS_INPUT] = pipes[PROCESS_INPUT][1];
  fds_[PROCESS_OUTPUT] = pipes[PROCESS_OUTPUT][0];
  fds_[PROCESS_ERRORS] = pipes[PROCESS_ERRORS][0];
  status_ = STATUS_ERROR;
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
  if (stream == PROCESS_OUTPUT && fds_[stream] >= 0) forgetOutput(fds_[stream]);
  closeEnd(fds_[stream]);
}

bool PROCESS::kill(int signal) { return pid_ > 0 && ::kill(pid_, signal) == 0; }

int PROCESS::wait() {
  close(PROCESS_OUTPUT);
  for (int& fd : fds_) closeEnd(fd);
  if (pid_ <= 0) return status_;
  // Leaves the table before the reap, so that a handler never signals a
  // pid that the system may already have given to someone else.
  siginfo_t info;
  while (waitid(P_PID, pid_, &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {}
  releaseSlot(pid_);
  int raw = 0;
  pid_t reaped;
  while ((reaped = waitpid(pid_, &raw, 0)) < 0 && errno == EINTR) {}
  pid_ = -1;
  if (reaped < 0) status_ = STATUS_ERROR;
  else if (WIFEXITED(raw)) status_ = WEXITSTATUS(raw);
  else if (WIFSIGNALED(raw)) status_ = STATUS_SIGNAL_BASE + WTERMSIG(raw);
  else status_ = STATUS_ERROR;
  return status_;
}

void SignalLiveChildren(int signal) {
  for (std::atomic<pid_t>& slot : LiveChildren) {
    pid_t pid = slot.load();
    if (pid > 0) ::kill(pid, signal);
  }
}

int CountLiveChildren() {
  int count = 0;
  for (std::atomic<pid_t>& slot : LiveChildren) count += slot.load() > 0;
  return count;
}

namespace {

// Reaps the children that have ended; true when none is left.
bool reapEnded() {
  bool none = true;
  for (std::atomic<pid_t>& slot : LiveChildren) {
    pid_t pid = slot.load();
    if (pid <= 0) continue;
    pid_t reaped = waitpid(pid, nullptr, WNOHANG);
    if (reaped == pid || (reaped < 0 && errno != EINTR)) slot.store(0);
    else none = false;
  }
  return none;
}

// A child blocked writing to a pipe that nobody reads would sit out the
// whole grace period; with our end closed its write fails at once.
void closeLiveOutputs() {
  for (int slot = 0; slot < LIVE_CHILDREN_MAX; ++slot) {
    int fd = LiveOutputs[slot].exchange(-1);
    if (fd >= 0 && LiveChildren[slot].load() > 0) ::close(fd);
  }
}

}  // namespace

void StopLiveChildren(int signal, int graceMilliseconds) {
  int saved = errno;
  SignalLiveChildren(signal);
  closeLiveOutputs();
  const timespec tick = {0, 10 * 1000 * 1000};
  for (int waited = 0; !reapEnded(); waited += 10) {
    if (waited >= graceMilliseconds) {
      SignalLiveChildren(SIGKILL);
      while (!reapEnded()) nanosleep(&tick, nullptr);
      break;
    }
    nanosleep(&tick, nullptr);
  }
  errno = saved;
}
