#include "run/live_children.h"

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

// Process-wide: an end signal's handler passes the signal on to every live
// child of every run of the process. A slot holds 0 when free, -1 while a
// start claims it, else a live pid.
const int LIVE_CHILDREN_MAX = 256;
std::atomic<pid_t> LiveChildren[LIVE_CHILDREN_MAX];
static_assert(std::atomic<pid_t>::is_always_lock_free, "a signal handler reads the table");

// Our end of each live child's output, beside its pid; -1 for none.
std::atomic<int> LiveOutputs[LIVE_CHILDREN_MAX];

// When the child of a slot was seen to have ended (milliseconds on the
// monotonic clock), 0 while it runs, -1 once what it left has been killed.
std::atomic<long long> EndedAt[LIVE_CHILDREN_MAX];
static_assert(std::atomic<long long>::is_always_lock_free, "a signal handler reads the table");

// A child's group may outlive the child (an evaluator's background job) and
// hold its output open; a reader would wait for an end that never comes.
// What is left gets this long, then SIGKILL.
const long long LEFT_RUNNING_GRACE_MILLISECONDS = 500;
// The process has one grace timer, whose signal handler kills what is left.
timer_t GraceTimer;
bool Watching = false;

// The grace timer's signal: not SIGALRM, which the time limit's timer
// sends; one handler must never take the other's alarm for its own.
int graceSignal() { return SIGRTMIN; }

long long nowMilliseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

bool hasEnded(pid_t pid) {
  siginfo_t info;
  info.si_pid = 0;
  return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

// Sets the timer for the earliest grace still running, or stops it.
void armGraceTimer() {
  long long earliest = 0;
  for (int slot = 0; slot < LIVE_CHILDREN_MAX; ++slot) {
    long long ended = EndedAt[slot].load();
    if (LiveChildren[slot].load() > 0 && ended > 0 && (!earliest || ended < earliest)) earliest = ended;
  }
  itimerspec when = {};
  if (earliest) {
    long long wait = earliest + LEFT_RUNNING_GRACE_MILLISECONDS - nowMilliseconds();
    if (wait < 1) wait = 1;
    when.it_value.tv_sec = wait / 1000;
    when.it_value.tv_nsec = (wait % 1000) * 1000000;
  }
  timer_settime(GraceTimer, 0, &when, nullptr);
}

void onChildEnded(int) {
  int saved = errno;
  for (int slot = 0; slot < LIVE_CHILDREN_MAX; ++slot) {
    pid_t pid = LiveChildren[slot].load();
    if (pid > 0 && EndedAt[slot].load() == 0 && hasEnded(pid)) EndedAt[slot].store(nowMilliseconds());
  }
  armGraceTimer();
  errno = saved;
}

void onGraceOver(int) {
  int saved = errno;
  const long long now = nowMilliseconds();
  for (int slot = 0; slot < LIVE_CHILDREN_MAX; ++slot) {
    pid_t pid = LiveChildren[slot].load();
    long long ended = EndedAt[slot].load();
    if (pid <= 0 || ended <= 0 || now < ended + LEFT_RUNNING_GRACE_MILLISECONDS) continue;
    // The child is not reaped yet, so its group's number is still its own.
    kill(-pid, SIGKILL);
    EndedAt[slot].store(-1);
  }
  armGraceTimer();
  errno = saved;
}

// Reaps the children that have ended, and kills what they left running;
// true when none is left.
bool reapEnded() {
  bool none = true;
  for (std::atomic<pid_t>& slot : LiveChildren) {
    pid_t pid = slot.load();
    if (pid <= 0) continue;
    if (!hasEnded(pid)) {
      none = false;
      continue;
    }
    kill(-pid, SIGKILL);
    slot.store(0);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {}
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

int ClaimChildSlot() {
  for (int slot = 0; slot < LIVE_CHILDREN_MAX; ++slot) {
    pid_t expected = 0;
    if (LiveChildren[slot].compare_exchange_strong(expected, -1)) {
      EndedAt[slot].store(0);
      return slot;
    }
  }
  return -1;
}

void RecordChild(int slot, pid_t pid) {
  if (!pid) LiveOutputs[slot].store(-1);
  LiveChildren[slot].store(pid);
}

void ReleaseChild(pid_t pid) {
  for (int slot = 0; slot < LIVE_CHILDREN_MAX; ++slot) {
    pid_t expected = pid;
    if (LiveChildren[slot].compare_exchange_strong(expected, 0)) return LiveOutputs[slot].store(-1);
  }
}

void ForgetParentsChildren() {
  for (int slot = 0; slot < LIVE_CHILDREN_MAX; ++slot) {
    LiveChildren[slot].store(0);
    LiveOutputs[slot].store(-1);
    EndedAt[slot].store(0);
  }
}

void RecordChildOutput(int slot, int fd) { LiveOutputs[slot].store(fd); }

void ForgetChildOutput(int fd) {
  for (std::atomic<int>& slot : LiveOutputs) {
    int expected = fd;
    if (slot.compare_exchange_strong(expected, -1)) return;
  }
}

void SignalGroup(pid_t pid, int signal) {
  if (kill(-pid, signal) != 0) kill(pid, signal);
  if (signal != SIGKILL && signal != SIGCONT) kill(-pid, SIGCONT);
}

void SignalLiveChildren(int signal) {
  for (std::atomic<pid_t>& slot : LiveChildren) {
    pid_t pid = slot.load();
    if (pid > 0) SignalGroup(pid, signal);
  }
}

int CountLiveChildren() {
  int count = 0;
  for (std::atomic<pid_t>& slot : LiveChildren) count += slot.load() > 0;
  return count;
}

void StopLiveChildren(int signal, int graceMilliseconds) {
  int saved = errno;
  SignalLiveChildren(signal);
  closeLiveOutputs();
  const timespec tick = {0, 10 * 1000 * 1000};
  const long long deadline = nowMilliseconds() + graceMilliseconds;
  while (!reapEnded()) {
    if (nowMilliseconds() >= deadline) {
      SignalLiveChildren(SIGKILL);
      while (!reapEnded()) nanosleep(&tick, nullptr);
      break;
    }
    nanosleep(&tick, nullptr);
  }
  errno = saved;
}

void StopWhatEndedChildrenLeave() {
  if (Watching) return;
  sigevent event = {};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = graceSignal();
  if (timer_create(CLOCK_MONOTONIC, &event, &GraceTimer) != 0) return;
  Watching = true;
  struct sigaction action = {};
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGCHLD);
  sigaddset(&action.sa_mask, graceSignal());
  action.sa_flags = SA_RESTART;
  action.sa_handler = onGraceOver;
  sigaction(graceSignal(), &action, nullptr);
  action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
  action.sa_handler = onChildEnded;
  sigaction(SIGCHLD, &action, nullptr);
}
