/*
 * Keeps one evaluator process alive across the steps of a run and talks to it through pipes.
 * SolveLiveStep rewrites the levels not yet taken, starts the process if none is running, writes
 * the step's form and reads until the step's end line. What carries over between steps sits in
 * LIVE_SOLVER: the ids, the rewriting's state, the count of levels and the output read too far.
 * LeaveLiveSolver ends the process and marks the solver failed, after which LiveSolverTakes
 * refuses any program.
 */
#include "evaluation/live_solver.h"

#include <fcntl.h>
#include <signal.h>

#include <algorithm>
#include <cstring>
#include <iostream>

#include "evaluation/main_run.h"
#include "evaluation/result_counts.h"
#include "input/readable.h"
#include "representation/program.h"
#include "representation/settings.h"
#include "run/own_evaluator.h"
#include "run/output.h"

namespace {

const std::string STEP_END = std::string(LIVE_STEP_LINE) + "\n";

EVALUATOR_END failed(int status) {
  EVALUATOR_END end;
  failWith(end.failure, status);
  return end;
}

bool start(const SETTINGS& settings, const MAIN_RUN& run, LIVE_SOLVER& solver) {
  std::vector<std::string> command{run.evaluator, std::string(LIVE_OPTION)};
  if (settings.OptionCount > 0) command.push_back("-n=" + std::to_string(settings.OptionCount));
  if (settings.OptionMinimal) command.push_back(std::string(MINIMAL_SETS_OPTION) + "min");
  PROCESS_OPTIONS options;
  options.pipeInput = true;
  options.errorsTo = settings.streams.evaluatorErrors;
  // Text buffered so far goes out before the evaluator runs and can write messages of its own.
  TextStream(settings).flush();
  if (!solver.evaluator.start(command, options)) {
    reportNotStarted(settings, run.evaluator, std::string(LIVE_OPTION), "", solver.evaluator.error());
    return false;
  }
  solver.started = true;
  return true;
}

// The newest programs in the numbered form, their open atoms, and the
// step's record.
std::string stepForm(const PROGRAM& program, const LIVE_STEP& step, LIVE_SOLVER& solver) {
  std::string form;
  // The step's number is the count before the increment, so the first step is 0; the ids are kept
  // in the solver because later steps refer back to them.
  AppendLiveStep(solver.ids, program.names, form, step.rules, step.constraints, step.opens, solver.steps++);
  return form;
}

// One write may take only part of the text, so it goes on from `done`; a result of zero or less
// gives up.
bool writeAll(PROCESS& evaluator, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    ssize_t put = evaluator.write(text.data() + done, text.size() - done);
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

// Where the step's end line begins in what is read so far, or npos.
size_t stepEnd(const std::string& read) {
  // At the very start no newline precedes the end line, so that place is tested apart. Elsewhere
  // the newline is part of the search, so a line that only ends in the same text does not match,
  // and `at + 1` steps over it.
  if (read.compare(0, STEP_END.size(), STEP_END) == 0) return 0;
  size_t at = read.find("\n" + STEP_END);
  return at == std::string::npos ? at : at + 1;
}

// Hands the step's output to the reader up to its end line; false when the
// output ends before it.
bool readStep(const MAIN_RUN& run, LIVE_SOLVER& solver, const OUTPUT_READER& reader) {
  std::string& read = solver.pending;
  for (;;) {
    // Without an end line the text up to the last newline is whole. With no newline either, rfind
    // gives npos and npos + 1 wraps to 0, so nothing is handed over yet.
    const size_t end = stepEnd(read);
    // Whole lines go to the reader; a line that may be the end waits.
    const size_t whole = end != std::string::npos ? end : read.rfind('\n') + 1;
    if (whole > 0) {
      // Past the limit the text is dropped but still consumed, so that the next step does not
      // begin in this step's output.
      if (!AnswerSetLimitReached(run.counts)) reader.read(std::string_view(read.data(), whole));
      read.erase(0, whole);
    }
    if (end != std::string::npos) {
      // The lines before it are erased by now, so the end line stands at the front; what follows
      // it stays pending for the next step.
      read.erase(0, STEP_END.size());
      return true;
    }
    if (reader.failure && reader.failure->failed) return false;
    char block[1 << 16];
    ssize_t got = solver.evaluator.read(PROCESS_OUTPUT, block, sizeof block);
    if (got <= 0) return false;
    read.append(block, static_cast<size_t>(got));
  }
}

}  // namespace

bool LiveSolverServes(const SETTINGS& settings) {
  // Minimal sets as vorn-eval lists them: the live evaluator lists them too.
  const bool minimal = settings.OptionMinimal && settings.minimalSets == MINIMAL_SETS::EVALUATOR_LIST;
  return settings.teamed && (!settings.OptionMinimal || minimal) && !settings.OptionStrict && !settings.explanations &&
         !(settings.OptionVerbosity && settings.OptionMinimal) && !settings.OptionDebug && !settings.OptionStore && !settings.OptionLiteral &&
         !settings.OptionIntegral && settings.OptionTimeLimit == 0 && settings.evaluatorOptions.empty() &&
         !settings.shown.active;
}

namespace {

// Builtins over integers leave a program propositional, but the live
// evaluator takes rules of atoms alone.
bool usesBuiltins(const PROGRAM& program, const BODY& body) {
  const PREDICATE_NAMES& table = program.names.Predicates;
  return std::any_of(body.literals.begin(), body.literals.end(), [&table](const LITERAL& literal) {
    return table.type(literal.atom.predicate) == PREDICATE_NAMES::BUILTIN_PRED;
  });
}

}  // namespace

// Looks only at levels and constraints not yet handed over.
bool LiveSolverTakes(const LIVE_SOLVER& solver, const PROGRAM& program) {
  if (solver.failed || !program.IsPropositional) return false;
  for (size_t level = solver.levelsTaken; level < program.UpdateIDs.size(); ++level) {
    const RULE_CODES& rules = program.UpdateIDs[level].rules;
    for (size_t number = 0; number < rules.size(); ++number) {
      const RULE rule = rules[number];
      if (rule.body && usesBuiltins(program, *rule.body)) return false;
    }
  }
  for (size_t i = solver.rewriting.constraintsTaken; i < program.Constraints.size(); ++i)
    if (usesBuiltins(program, program.Constraints[i])) return false;
  return true;
}

EVALUATOR_END SolveLiveStep(const SETTINGS& settings, const MAIN_RUN& run, LIVE_SOLVER& solver, PROGRAM& program,
                            const OUTPUT_READER& reader) {
  LIVE_STEP step;
  REWRITING_END rewritten = rewriteLiveStep(program, settings, solver.rewriting, solver.levelsTaken, step);
  // Returns before levelsTaken moves, and before anything is written to the evaluator.
  if (rewritten.status != STATUS_NORMAL) {
    EVALUATOR_END end = failed(rewritten.status);
    end.failure.internal = rewritten.internal;
    return end;
  }
  solver.levelsTaken = static_cast<unsigned>(program.UpdateIDs.size());
  if (!solver.started && !start(settings, run, solver)) return failed(STATUS_ERROR);
  // A reader of vorn's output that goes away must not end vorn here.
  struct sigaction ignore = {}, previous = {};
  // With the signal ignored, a write to an evaluator that is gone also comes back as an error,
  // which writeAll reports.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  if (reader.started) reader.started(solver.evaluator);
  const bool complete = writeAll(solver.evaluator, stepForm(program, step, solver)) && readStep(run, solver, reader);
  // Called even after an incomplete step, so that the reader can finish, and before SIGPIPE is
  // restored, as it may still write.
  const bool whole = reader.end ? reader.end() : true;
  sigaction(SIGPIPE, &previous, nullptr);
  // The reader's own failure goes first: it also makes readStep stop early, which is not the
  // evaluator's doing.
  if (reader.failure && reader.failure->failed) return {STATUS_ERROR, *reader.failure};
  if (!complete || !whole) {
    const int status = solver.evaluator.wait();
    MessageStream(settings) << "The output of " << readableText(run.evaluator) << " ended inside a live step. Aborting."
              << std::endl;
    // An exit status of 0 in the middle of a step still counts as an error.
    return failed(status != 0 ? status : STATUS_ERROR);
  }
  return {STATUS_NORMAL, {}};
}

void LeaveLiveSolver(LIVE_SOLVER& solver) {
  // Set even when no process was started, so that none is started later.
  solver.failed = true;
  if (!solver.started) return;
  // The input is closed before the wait: an evaluator waiting for its next step then sees the end
  // of its input and can exit.
  solver.evaluator.close(PROCESS_INPUT);
  solver.evaluator.wait();
  solver.started = false;
}
