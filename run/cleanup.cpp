#include "run/cleanup.h"

#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "run/process.h"
#include "run/run_folder.h"
#include "run/status.h"

namespace {

// The registered names, in a fixed table that a signal handler may read:
// a slot holds a name of its own (malloc'ed) or nothing. Room for a test
// file beside every child the process runner can hold, and the program.
const int RUN_FILES_MAX = 1024;
std::atomic<char*> RunFiles[RUN_FILES_MAX];
static_assert(std::atomic<char*>::is_always_lock_free, "a signal handler reads the table");

// Set once, before the handlers are installed.
int GraceMilliseconds = 2000;
const int END_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

const char* OutOfMemoryProgram = "vorn";
std::atomic<const char*> Activity{nullptr};

// Takes the slot holding `name` out of the table; its text is the caller's.
char* takeSlot(const std::string& name) {
  for (std::atomic<char*>& slot : RunFiles) {
    char* held = slot.load();
    if (held && name == held && slot.compare_exchange_strong(held, nullptr)) return held;
  }
  return nullptr;
}

// Only a regular file is the run's to remove: a name that has come to
// stand for a device, a FIFO or a socket stays. Async-signal-safe.
void removeRegularFile(const char* name) {
  struct stat st;
  if (stat(name, &st) == 0 && S_ISREG(st.st_mode)) unlink(name);
}

void writeText(const char* text) { WriteSignalSafe(STDERR_FILENO, text, strlen(text)); }

void (*EndSignalReport)(int) = nullptr;

void onEndSignal(int signal) {
  CleanUpRun(signal);
  if (EndSignalReport) EndSignalReport(signal);
  struct sigaction standard = {};
  standard.sa_handler = SIG_DFL;
  sigaction(signal, &standard, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  _exit(STATUS_SIGNAL_BASE + signal);
}

// Writes the line before anything else may need memory.
void onOutOfMemory() {
  writeText(OutOfMemoryProgram);
  writeText(": out of memory");
  if (const char* what = Activity.load()) {
    writeText(" while ");
    writeText(what);
  }
  writeText("\n");
  CleanUpRun(SIGTERM);
  _exit(STATUS_ERROR);
}

}  // namespace

void WriteSignalSafe(int fd, const char* text, size_t size) {
  while (size > 0) {
    ssize_t put = write(fd, text, size);
    if (put <= 0) return;
    text += put;
    size -= static_cast<size_t>(put);
  }
}

void RegisterRunFile(const std::string& name) {
  char* copy = strdup(name.c_str());
  if (!copy) onOutOfMemory();
  for (std::atomic<char*>& slot : RunFiles) {
    char* expected = nullptr;
    if (slot.compare_exchange_strong(expected, copy)) return;
  }
  // More files at once than any run makes: removed at the ordinary ends
  // all the same, only a signal would miss it.
  std::free(copy);
}

void KeepRunFile(const std::string& name) { std::free(takeSlot(name)); }

void RemoveRunFile(const std::string& name) {
  removeRegularFile(name.c_str());
  std::free(takeSlot(name));
}

void CleanUpRun(int signal) {
  StopLiveChildren(signal, GraceMilliseconds);
  for (std::atomic<char*>& slot : RunFiles) {
    if (char* name = slot.load()) removeRegularFile(name);
  }
  RemoveRunFolder();
}

void HandleEndSignals(int graceMilliseconds) {
  GraceMilliseconds = graceMilliseconds;
  StopWhatEndedChildrenLeave();
  struct sigaction handler = {};
  handler.sa_handler = onEndSignal;
  sigemptyset(&handler.sa_mask);
  for (int signal : END_SIGNALS) sigaddset(&handler.sa_mask, signal);
  // The time limit's alarm ends the run as well; never inside this end.
  sigaddset(&handler.sa_mask, SIGALRM);
  for (int signal : END_SIGNALS) {
    struct sigaction before = {};
    sigaction(signal, nullptr, &before);
    if (before.sa_handler != SIG_IGN) sigaction(signal, &handler, nullptr);
  }
}

void SetEndSignalReport(void (*report)(int signal)) { EndSignalReport = report; }

void HoldEndSignals(bool hold) {
  // The mask before the hold comes back after it, so that signals blocked
  // when the process started stay blocked.
  static sigset_t before;
  if (!hold) {
    sigprocmask(SIG_SETMASK, &before, nullptr);
    return;
  }
  sigset_t signals;
  sigemptyset(&signals);
  for (int signal : END_SIGNALS) sigaddset(&signals, signal);
  sigaddset(&signals, SIGALRM);
  sigprocmask(SIG_BLOCK, &signals, &before);
}

void HandleOutOfMemory(const char* program) {
  OutOfMemoryProgram = program;
  std::set_new_handler(onOutOfMemory);
}

void SetActivity(const char* what) { Activity.store(what); }
