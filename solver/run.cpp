#include "run.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "child.h"
#include "diagnostics.h"
#include "input.h"
#include "models.h"
#include "run/cleanup.h"
#include "run/process.h"
#include "run/status.h"

namespace veval {

namespace {

// Clingo's own exit codes: a bit set for "interrupted", "satisfiable" and
// "exhausted".
const int CLINGO_INTERRUPTED = 1, CLINGO_SAT = 10, CLINGO_EXHAUSTED = 20;
const char* const CLINGO_INTERRUPT_NOTE = "*** Info : (clingo): INTERRUPTED";
// What clingo says first when the limit comes while it is busy printing
// models: part of the same stop, which the time limit's message reports.
const char* const CLINGO_QUEUED_NOTE = "*** Info : (clingo): Queueing signal...";
// What clingo says when an allocation fails, here at its memory limit.
const char* const CLINGO_OUT_OF_MEMORY_NOTE = "*** ERROR: (clingo): std::bad_alloc";
const unsigned long long MEGABYTE = 1 << 20;

using CLOCK = std::chrono::steady_clock;

std::vector<std::string> ClingoArguments(const OPTIONS& o, bool aspif, CLOCK::time_point start) {
  std::vector<std::string> argv = {o.clingo, "-V0", "--outf=0", "--warn=none",
                                   "--models=" + std::to_string(o.models)};
  if (aspif) argv.push_back("--mode=clasp");
  if (o.threads > 1) argv.push_back("--parallel-mode=" + std::to_string(o.threads));
  if (o.timeLimit > 0) argv.push_back("--time-limit=" + std::to_string(SecondsLeft(o, start)));
  argv.push_back("-");
  return argv;
}

// A pass enumerates everything, single-threaded, in its share of the time.
std::vector<std::string> PassArguments(const OPTIONS& o, const CLINGO_PASS& pass) {
  std::vector<std::string> argv = {o.clingo, "-V0", "--outf=0", "--warn=none", "--models=0"};
  if (pass.timeLimit > 0) argv.push_back("--time-limit=" + std::to_string(pass.timeLimit));
  argv.insert(argv.end(), pass.arguments.begin(), pass.arguments.end());
  argv.push_back("-");
  return argv;
}

// A finished search always sets one of the bits; a program that ends with 0
// (or anything else) did not search, whatever it printed.
void ReportTimeLimit(const OPTIONS& o) {
  Report("the time limit of " + std::to_string(o.timeLimit) +
         " s stopped the search before its end; answer sets may be missing");
}

// The address space each clingo may take, in bytes; 0: no limit.
unsigned long long MemoryLimit(const OPTIONS& o) {
  if (o.memoryLimit >= 0) return static_cast<unsigned long long>(o.memoryLimit) * MEGABYTE;
  long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(pageSize) / 2;
}

bool IsSearchResult(int code) {
  return code == CLINGO_SAT || code == CLINGO_EXHAUSTED || code == CLINGO_SAT + CLINGO_EXHAUSTED;
}

// The interrupted bit on a search's code, or alone (no model yet); clingo's
// error codes (33, 65) carry that bit too.
bool IsInterruptedSearch(int code) {
  return code == CLINGO_INTERRUPTED || IsSearchResult(code - CLINGO_INTERRUPTED);
}

// An interrupt after the limit has passed is the limit's, not a Control-C's.
bool StoppedByTimeLimit(int code, const OPTIONS& o, CLOCK::duration elapsed) {
  return o.timeLimit > 0 && code < STATUS_SIGNAL_BASE && (code & CLINGO_INTERRUPTED) &&
         elapsed >= std::chrono::seconds(o.timeLimit);
}

// Where clingo's messages hold the note as a line of its own, or npos.
size_t NoteAt(const std::string& errors, std::string_view note) {
  size_t at = note.empty() ? std::string::npos : errors.find(note);
  return at == std::string::npos || (at > 0 && errors[at - 1] != '\n') ? std::string::npos : at;
}

bool HasNote(const std::string& errors, std::string_view note) { return NoteAt(errors, note) != std::string::npos; }

// A note of clingo's left out of its messages: one our own message
// replaces, or one that says nothing about the run.
std::string WithoutNote(const std::string& errors, std::string_view note) {
  size_t at = NoteAt(errors, note);
  if (at == std::string::npos) return errors;
  size_t end = errors.find('\n', at);
  return errors.substr(0, at) + (end == std::string::npos ? "" : errors.substr(end + 1));
}

// The status alone, for a run whose messages another run of the same
// program reports; the time limit's message once for all of them.
int QuietStatus(int code, const OPTIONS& o, CLOCK::duration elapsed, std::atomic<bool>* limitReported) {
  if (StoppedByTimeLimit(code, o, elapsed)) {
    if (!limitReported->exchange(true)) ReportTimeLimit(o);
    return EVAL_TIME_LIMIT;
  }
  if (code > STATUS_SIGNAL_BASE) return code;
  return IsSearchResult(code) ? EVAL_NORMAL : EVAL_CLINGO;
}

int ExitStatus(int code, const std::string& errors, const OPTIONS& o, CLOCK::duration elapsed,
               const CLINGO_PASS* pass = nullptr) {
  if (pass && pass->quiet) return QuietStatus(code, o, elapsed, pass->limitReported);
  if (StoppedByTimeLimit(code, o, elapsed)) {
    const std::string others = WithoutNote(WithoutNote(errors, CLINGO_QUEUED_NOTE), CLINGO_INTERRUPT_NOTE);
    ReportClingoMessages(others, InputName(o.file));
    if (!pass || !pass->limitReported || !pass->limitReported->exchange(true)) ReportTimeLimit(o);
    return EVAL_TIME_LIMIT;
  }
  if (code < STATUS_SIGNAL_BASE && !IsSearchResult(code) && HasNote(errors, CLINGO_OUT_OF_MEMORY_NOTE)) {
    ReportClingoMessages(WithoutNote(errors, CLINGO_OUT_OF_MEMORY_NOTE), InputName(o.file));
    Report("clingo ran out of memory: it needed more than the " + std::to_string(MemoryLimit(o) / MEGABYTE) +
           " MB that it may take (--memory-limit=MB)");
    return EVAL_CLINGO;
  }
  // clingo stops its search on SIGINT, SIGTERM, SIGHUP or SIGUSR2 and
  // exits with its interrupted bit; which signal it was, its exit code no
  // longer tells, so the message says what it can.
  const bool interrupted = IsInterruptedSearch(code);
  // Stopped by the clean-up of vorn-eval's own end, which another thread
  // runs: nothing to tell.
  if ((interrupted || code > STATUS_SIGNAL_BASE) && CleanUpHasBegun()) return interrupted ? EVAL_CLINGO : code;
  const std::string shown =
      interrupted ? WithoutNote(WithoutNote(errors, CLINGO_QUEUED_NOTE), CLINGO_INTERRUPT_NOTE) : errors;
  bool inputError = ReportClingoMessages(shown, InputName(o.file));
  if (code > STATUS_SIGNAL_BASE) {
    const int signal = code - STATUS_SIGNAL_BASE;
    Report("clingo was killed by signal " + std::to_string(signal) + " (" + SignalName(signal) + ")");
    return code;
  }
  if (IsSearchResult(code)) return EVAL_NORMAL;
  if (interrupted) {
    Report("clingo '" + o.clingo + "' was interrupted by a signal before its search ended (exit status " +
           std::to_string(code) + "); answer sets may be missing");
    return EVAL_CLINGO;
  }
  if (inputError) return EVAL_INPUT;
  Report("clingo '" + o.clingo + "' ended with exit status " + std::to_string(code) +
         ", not with a search result (10, 20 or 30)");
  return EVAL_CLINGO;
}

}  // namespace

unsigned long long ClingoMemoryLimit(const OPTIONS& options) { return MemoryLimit(options); }

// A reader that went away ends us as SIGPIPE would; any other failure loses
// answer sets, which must not pass in silence.
int OutputFailure(const MODEL_PRINTER& printer) {
  if (printer.error == EPIPE) return STATUS_SIGNAL_BASE + SIGPIPE;
  Report(std::string("could not write standard output: ") + std::strerror(printer.error));
  return EVAL_OUTPUT;
}

namespace {

// A start that failed for want of processes or memory has a status of its
// own: the same run may go a moment later.
int StartFailure(const OPTIONS& o, const PROCESS& child, const std::string& error) {
  Report("cannot start clingo '" + o.clingo + "': " + error);
  int number = child.errorNumber();
  return number == EAGAIN || number == ENOMEM ? EVAL_SHORT_OF_RESOURCES : EVAL_CLINGO;
}

// The program as a text, or made as clingo reads it.
struct CLINGO_INPUT {
  std::string_view text;
  std::function<void(std::string&)> make;
};

int RunWith(const OPTIONS& o, const std::vector<std::string>& argv, const CLINGO_INPUT& program,
            MODEL_PRINTER& printer, const std::function<void(std::string_view)>& onLine,
            CLOCK::time_point start, const CLINGO_PASS* pass = nullptr) {
  PROCESS child;
  std::string error;
  if (!SpawnChild(argv, child, error, MemoryLimit(o))) return StartFailure(o, child, error);
  CHILD_HANDLERS handlers;
  handlers.makeInput = program.make;
  handlers.onLine = onLine;
  handlers.onIdle = [&printer] { return FlushModels(printer); };
  if (pass) handlers.stopFd = pass->stopFd;
  std::string errors;
  bool completed = PumpChild(child, program.text, handlers, errors);
  if (completed) FlushModels(printer);
  if (!completed || printer.broken) {
    child.kill(SIGTERM);
    child.wait();
    return printer.broken ? OutputFailure(printer) : EVAL_STOPPED;
  }
  int code = child.wait();
  return ExitStatus(code, WithoutNote(errors, pass ? pass->droppedNote : ""), o, CLOCK::now() - start, pass);
}

int RunClingoOn(const OPTIONS& o, const CLINGO_INPUT& program, bool aspif, CLOCK::time_point start) {
  MODEL_PRINTER printer;
  return RunWith(o, ClingoArguments(o, aspif, start), program, printer,
                 [&printer](std::string_view line) { HandleClingoLine(printer, line); }, start);
}

}  // namespace

int RunClingo(const OPTIONS& o, const std::string& program, bool aspif, CLOCK::time_point start) {
  return RunClingoOn(o, CLINGO_INPUT{program, nullptr}, aspif, start);
}

int RunClingo(const OPTIONS& o, const std::function<void(std::string&)>& makeProgram, bool aspif,
              CLOCK::time_point start) {
  return RunClingoOn(o, CLINGO_INPUT{std::string_view(), makeProgram}, aspif, start);
}

long SecondsLeft(const OPTIONS& o, CLOCK::time_point start) {
  if (o.timeLimit <= 0) return 0;
  auto left = std::chrono::seconds(o.timeLimit) - (CLOCK::now() - start);
  return std::max<long>(1, std::chrono::ceil<std::chrono::seconds>(left).count());
}

int RunClingoPass(const OPTIONS& o, const std::string& program, const CLINGO_PASS& pass) {
  MODEL_PRINTER printer;
  std::function<void(std::string_view)> onLine = [&printer](std::string_view line) {
    HandleClingoLine(printer, line);
  };
  if (pass.onModel) {
    onLine = [&printer, &pass](std::string_view line) {
      if (printer.finished) return;
      if (IsResultLine(line)) printer.finished = true;
      else pass.onModel(line);
    };
  }
  return RunWith(o, PassArguments(o, pass), CLINGO_INPUT{program, nullptr}, printer, onLine, pass.start, &pass);
}

int PrintModelLines(const std::vector<std::string>& lines) {
  MODEL_PRINTER printer;
  for (const std::string& line : lines) HandleClingoLine(printer, line);
  return FlushModels(printer) ? EVAL_NORMAL : OutputFailure(printer);
}

int PrintVersions(const OPTIONS& o) {
  std::printf("vorn-eval %s\n", VORN_VERSION);
  PROCESS child;
  std::string error, errors, clingoVersion;
  if (!SpawnChild({o.clingo, "--version"}, child, error)) return StartFailure(o, child, error);
  CHILD_HANDLERS handlers;
  handlers.onLine = [&clingoVersion](std::string_view line) {
    if (clingoVersion.empty()) clingoVersion = line;
  };
  handlers.onIdle = [] { return true; };
  PumpChild(child, "", handlers, errors);
  int code = child.wait();
  if (code != 0 || clingoVersion.empty()) {
    Report("'" + o.clingo + " --version' failed");
    return EVAL_CLINGO;
  }
  std::printf("%s\n", clingoVersion.c_str());
  return EVAL_NORMAL;
}

}  // namespace veval
