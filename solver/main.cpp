// vorn-eval: solves a program that vorn wrote with clingo and prints its
// answer sets.
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>

#include "diagnostics.h"
#include "dropped.h"
#include "input.h"
#include "minimal_sets.h"
#include "lean.h"
#include "live.h"
#include "numbered.h"
#include "options.h"
#include "run.h"
#include "run/cleanup.h"
#include "run/status.h"
#include "side.h"
#include "translate.h"

namespace veval {
namespace {

// Less than the two seconds vorn gives us, so that a solver slow to end is
// killed by us before vorn kills us and leaves it running.
const int CLINGO_GRACE_MILLISECONDS = 1000;

// What went to stdio's standard output must have reached it; a reader that
// went away ends us as SIGPIPE would.
int CheckedStdout(int status) {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
  if (errno == EPIPE) return STATUS_SIGNAL_BASE + SIGPIPE;
  Report(std::string("could not write standard output: ") + std::strerror(errno));
  return EVAL_OUTPUT;
}

// With a predicate file only its predicates; for a question of existence
// nothing at all, so that the one answer set prints as "{}". A numbered
// form's shown predicates go by number, without signatures.
SHOWN ShownFor(const OPTIONS& options, const PREDICATE_FILE& side, bool sideGiven, bool byNumber) {
  SHOWN shown;
  if (options.exists) {
    shown.everyUserAtom = shown.boundWatch = false;
  } else if (!options.minimalSets.empty()) {
    // Every rejection atom stays; each run shows those it asks about.
    shown.everyUserAtom = shown.boundWatch = false;
    for (const LISTED_PREDICATE& p : side.rejections) shown.signatures.push_back(ClingoSignature(p));
  } else if (sideGiven && !options.literal) {
    shown.everyUserAtom = false;
    if (!byNumber) shown.signatures = ShownSignatures(side);
  }
  return shown;
}

int run(int argc, char** argv) {
  // A clingo that stops reading must give us EPIPE, not kill us.
  signal(SIGPIPE, SIG_IGN);
  HandleEndSignals(CLINGO_GRACE_MILLISECONDS);
  HandleOutOfMemory("vorn-eval");
  OPTIONS options;
  std::string error;
  if (!ParseOptions(argc, argv, options, error)) {
    Report(error + " (vorn-eval -h lists the options)");
    return EVAL_INPUT;
  }
  if (options.help) {
    std::fputs(USAGE, stdout);
    return CheckedStdout(EVAL_NORMAL);
  }
  if (options.version) return CheckedStdout(PrintVersions(options));
  if (options.live) return CheckedStdout(RunLive(options));
  static const std::string reading = "reading " + InputName(options.file);
  SetActivity(reading.c_str());
  std::string text;
  if (!ReadInput(options.file, text, error)) {
    Report(error);
    return EVAL_INPUT;
  }
  // vorn's numbered form carries what the side file would say.
  NUMBERED_FORM form;
  const bool numbered = options.numbered || IsNumberedForm(text);
  if (numbered && !ReadNumberedForm(text, form, error)) {
    Report(InputName(options.file) + ": " + error);
    return EVAL_INPUT;
  }
  if (numbered) std::string().swap(text);
  const bool sideGiven = numbered || !options.side.empty();
  // Only vorn, which knows what it prints, gets the lean program.
  // vorn-eval's own grounding and simplification take an argument as one
  // word: a function term (vorn writes none) goes to gringo whole.
  const bool lean = sideGiven && !options.literal && options.minimalSets.empty() && !HasFunctionTerms(form);
  // What the lean program shows is then the form's show records, by number,
  // unless only existence is asked.
  const bool shownByForm = numbered && lean && !options.exists;
  PREDICATE_FILE side;
  if (numbered) side = NumberedSide(form, !shownByForm);
  if (!options.side.empty() && !ReadPredicateFile(options.side, side, error)) {
    Report(error);
    return EVAL_INPUT;
  }
  SHOWN shown = ShownFor(options, side, sideGiven, shownByForm);
  // Only the minimal sets read the side file again; the main run keeps the
  // places of its rules that compute.
  const std::vector<RULE_PLACE> origins = std::move(side.origins);
  if (options.minimalSets.empty()) side = PREDICATE_FILE();
  if (options.exists) options.models = 1;
  SetActivity("translating the program");
  TRANSLATION translation;
  SYNTAX_ERROR syntax;
  PROGRAM program;
  if (numbered) {
    TranslateNumbered(form, options.maxInt, translation, shown, lean ? &program : nullptr, lean, shownByForm);
  } else if (!Translate(text, options.maxInt, translation, syntax, shown, lean ? &program : nullptr, lean)) {
    ReportAtLine(InputName(options.file), syntax.line, syntax.message);
    return EVAL_INPUT;
  }
  if (!options.minimalSets.empty()) {
    SetActivity("solving");
    return RunMinimalSets(options, translation, side);
  }
  // The time limit counts for the look for dropped results too.
  const auto start = std::chrono::steady_clock::now();
  if (translation.watchesBound && shown.boundWatch) {
    SetActivity("looking for results beyond the bound");
    ReportDroppedResults(options,
                         numbered ? RelaxedNumbered(form, translation.maxInt) : RelaxedProgram(text, translation.maxInt),
                         translation.maxInt, origins);
  }
  form = NUMBERED_FORM();
  if (lean) {
    // The input is read: its room goes to the simplified program and to
    // clasp.
    std::string().swap(text);
    SetActivity("simplifying the program");
    LEAN_PROGRAM simplified = LeanProgram(program, translation, shown);
    SetActivity("solving");
    // The program's tables hold every atom and rule: the end of the process
    // frees them at once, where their destructors would take a tenth of the
    // run.
    if (!simplified.aspif) std::exit(RunClingo(options, simplified.text, false, start));
    std::exit(RunClingo(options, [&simplified](std::string& block) { NextAspifBlock(simplified.writer, block); },
                        true, start));
  }
  SetActivity("solving");
  return RunClingo(options, translation.text, false, start);
}

}  // namespace
}  // namespace veval

int main(int argc, char** argv) { return veval::run(argc, argv); }
