#include "run/cleanup.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sched.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

#include "run/live_children.h"
#include "run/status.h"

namespace {

// Process-wide: the files of every run of the process, in a fixed table
// that the end-signal handler reads to remove them:
// a slot holds a name of its own (malloc'ed) or nothing. Room for a test
// file beside every child the process runner can hold, and the program.
const int RUN_FILES_MAX = 1024;
std::atomic<char*> RunFiles[RUN_FILES_MAX];
static_assert(std::atomic<char*>::is_always_lock_free, "a signal handler reads the table");

// The run's private folder, without its "/"; set once, read by a signal handler.
char FolderPath[PATH_MAX];

// Set once, before the handlers are installed, which read it.
int GraceMilliseconds = 2000;
const int END_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

const char* OutOfMemoryProgram = "vorn";
std::atomic<const char*> Activity{nullptr};
std::atomic<bool> CleanUpBegun{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler sets it");

// Runs in several threads of one process (a library caller's) share the
// table of files: its ordinary users take turns, so that no one reads a
// name that another frees. A spin of its own, not a mutex, so that a
// child forked while another thread had its turn can clear it; the
// signal-safe end reads the table without a turn, as it must.
std::atomic_flag FilesTurn = ATOMIC_FLAG_INIT;

struct FILES_TURN {
  FILES_TURN() {
    while (FilesTurn.test_and_set(std::memory_order_acquire)) sched_yield();
  }
  ~FILES_TURN() { FilesTurn.clear(std::memory_order_release); }
  FILES_TURN(const FILES_TURN&) = delete;
  FILES_TURN& operator=(const FILES_TURN&) = delete;
};

// Takes the slot holding `name` out of the table; its text is the caller's.
char* takeSlot(const std::string& name) {
  FILES_TURN turn;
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

// Removes the folder and what is in it. Async-signal-safe.
void removeRunFolder() {
  if (!FolderPath[0]) return;
  int saved = errno;
  int folder = open(FolderPath, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder >= 0) {
    EmptyRunFolder(folder);
    close(folder);
  }
  if (rmdir(FolderPath) == 0) FolderPath[0] = 0;
  errno = saved;
}

void writeText(const char* text) { WriteSignalSafe(STDERR_FILENO, text, strlen(text)); }

// What the driver says when an end signal ends the run; process-wide, as
// the signal's handler that calls it is.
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

// Entries removed while a listing is read may make it skip others, so it
// lists again until nothing is left to remove.
void EmptyRunFolder(int folder) {
  alignas(8) char listing[4096];
  for (int pass = 0; pass < 64; ++pass) {
    bool removed = false;
    lseek(folder, 0, SEEK_SET);
    ssize_t got;
    while ((got = getdents64(folder, listing, sizeof listing)) > 0) {
      for (ssize_t at = 0; at < got;) {
        const struct dirent64* entry = reinterpret_cast<const struct dirent64*>(listing + at);
        at += entry->d_reclen;
        const char* name = entry->d_name;
        if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) continue;
        if (unlinkat(folder, name, 0) == 0 || unlinkat(folder, name, AT_REMOVEDIR) == 0) removed = true;
      }
    }
    if (!removed) return;
  }
}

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
  FILES_TURN turn;
  for (std::atomic<char*>& slot : RunFiles) {
    char* expected = nullptr;
    if (slot.compare_exchange_strong(expected, copy)) return;
  }
  // More files at once than any run makes: removed at the ordinary ends
  // all the same, only a signal would miss it.
  std::free(copy);
}

void RegisterRunFolder(const char* path) {
  if (strlen(path) < sizeof FolderPath) strcpy(FolderPath, path);
}

void KeepRunFile(const std::string& name) { std::free(takeSlot(name)); }

void RemoveRunFile(const std::string& name) {
  removeRegularFile(name.c_str());
  std::free(takeSlot(name));
}

void ForgetParentsRunFiles() {
  FilesTurn.clear();
  // The names are the parent's copies: left, not freed.
  for (std::atomic<char*>& slot : RunFiles) slot.store(nullptr);
}

void RemoveRunFilesIn(const std::string& folder) {
  FILES_TURN turn;
  for (std::atomic<char*>& slot : RunFiles) {
    char* held = slot.load();
    if (!held || strncmp(held, folder.c_str(), folder.size()) != 0) continue;
    if (!slot.compare_exchange_strong(held, nullptr)) continue;
    removeRegularFile(held);
    std::free(held);
  }
}

bool CleanUpHasBegun() { return CleanUpBegun; }

void CleanUpRun(int signal) {
  CleanUpBegun = true;
  StopLiveChildren(signal, GraceMilliseconds);
  for (std::atomic<char*>& slot : RunFiles) {
    if (char* name = slot.load()) removeRegularFile(name);
  }
  removeRunFolder();
}

void HandleEndSignals(int graceMilliseconds) {
  GraceMilliseconds = graceMilliseconds;
  StopWhatEndedChildrenLeave();
  struct sigaction handler = {};
  handler.sa_handler = onEndSignal;
  sigemptyset(&handler.sa_mask);
  AddRunEndSignals(handler.sa_mask);
  for (int signal : END_SIGNALS) {
    struct sigaction before = {};
    sigaction(signal, nullptr, &before);
    if (before.sa_handler != SIG_IGN) sigaction(signal, &handler, nullptr);
  }
}

void AddRunEndSignals(sigset_t& set) {
  for (int signal : END_SIGNALS) sigaddset(&set, signal);
  sigaddset(&set, SIGALRM);
}

void SetEndSignalReport(void (*report)(int signal)) { EndSignalReport = report; }

void HoldEndSignals(bool hold) {
  // The mask before the hold comes back after it, so that signals blocked
  // when the process started stay blocked; the mask is the thread's, and
  // so is what it was before.
  static thread_local sigset_t before;
  if (!hold) {
    sigprocmask(SIG_SETMASK, &before, nullptr);
    return;
  }
  sigset_t signals;
  sigemptyset(&signals);
  AddRunEndSignals(signals);
  sigprocmask(SIG_BLOCK, &signals, &before);
}

void HandleOutOfMemory(const char* program) {
  OutOfMemoryProgram = program;
  std::set_new_handler(onOutOfMemory);
}

void SetActivity(const char* what) { Activity.store(what); }
