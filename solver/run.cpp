#include "run.h"

#include <signal.h>

#include "child.h"
#include "diagnostics.h"
#include "input.h"
#include "models.h"
#include "run/status.h"

namespace {

// Clingo's own exit codes: a bit set for "satisfiable" and for "exhausted".
const int CLINGO_SAT = 10, CLINGO_EXHAUSTED = 20;

std::vector<std::string> ClingoArguments(const OPTIONS& o) {
  std::vector<std::string> argv = {o.clingo, "-V0", "--outf=0", "--warn=none",
                                   "--models=" + std::to_string(o.models)};
  if (o.threads > 1) argv.push_back("--parallel-mode=" + std::to_string(o.threads));
  argv.push_back("-");
  return argv;
}

bool IsSearchResult(int code) {
  return code == 0 || code == CLINGO_SAT || code == CLINGO_EXHAUSTED ||
         code == CLINGO_SAT + CLINGO_EXHAUSTED;
}

int ExitStatus(int code, const std::string& errors, const OPTIONS& o) {
  bool inputError = ReportClingoMessages(errors, InputName(o.file));
  if (code > STATUS_SIGNAL_BASE) {
    Report("clingo was killed by signal " + std::to_string(code - STATUS_SIGNAL_BASE));
    return code;
  }
  if (IsSearchResult(code)) return EVAL_NORMAL;
  if (inputError) return EVAL_INPUT;
  Report("clingo failed with exit status " + std::to_string(code));
  return EVAL_CLINGO;
}

}  // namespace

int RunClingo(const OPTIONS& o, const std::string& program) {
  PROCESS child;
  std::string error;
  if (!SpawnChild(ClingoArguments(o), child, error)) {
    Report("cannot start clingo '" + o.clingo + "': " + error);
    return EVAL_CLINGO;
  }
  MODEL_PRINTER printer;
  CHILD_HANDLERS handlers;
  handlers.onLine = [&printer](std::string_view line) { HandleClingoLine(printer, line); };
  handlers.onIdle = [&printer] { return FlushModels(printer); };
  std::string errors;
  bool completed = PumpChild(child, program, handlers, errors);
  if (completed) FlushModels(printer);
  if (!completed || printer.broken) {
    // Nobody reads our answer sets any more.
    child.kill(SIGTERM);
    child.wait();
    return STATUS_SIGNAL_BASE + SIGPIPE;
  }
  return ExitStatus(child.wait(), errors, o);
}
