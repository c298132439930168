// A live run's own evaluator: one vorn-eval that lives for the whole run
// and keeps the steps before (its clingo keeps what it learnt from them).
// Each step hands it only what the live rewriting makes of the newest
// programs, in the numbered form; its answer sets come back to the run's reader, ended by a line
// of their own.
#pragma once

#include <string>

#include "evaluation/execute.h"
#include "evaluation/numbered_writer.h"
#include "rewriting/live_rewriting.h"
#include "run/process.h"

struct MAIN_RUN;
struct PROGRAM;
struct SETTINGS;

struct LIVE_SOLVER {
  PROCESS evaluator;
  std::string pending;  // read past the step's end
  LIVE_REWRITING rewriting;
  NUMBERED_IDS ids;  // the form's ids, which later steps go on from
  size_t steps = 0;  // the steps handed over
  unsigned levelsTaken = 0;  // the programs the evaluator has
  bool started = false;
  bool failed = false;  // it cannot go on: the steps from here go the whole way
};

// Whether a live run with these options can be solved step by step: the
// evaluator is vorn-eval, and nothing is asked for that the live evaluator
// does not give (strict minimal sets, minimal sets otherwise than from
// vorn-eval's list or with "-v", explanations, a stored or literal
// program, a time limit, "-o=" options, "-show="). A first-order step
// leaves the live evaluator for the rest of the run. With "-min" the live
// evaluator prints only the minimal answer sets, as vorn-eval's list does
// (MAIN_RUN::live).
bool LiveSolverServes(const SETTINGS& settings);

// Whether the program as read now can go to the live evaluator: it is
// propositional, and the programs it does not have yet use no builtins.
bool LiveSolverTakes(const LIVE_SOLVER& solver, const PROGRAM& program);

// Rewrites the programs the evaluator does not have yet, hands them over
// (starting it at the first step) and reads the step's answer sets into
// `reader`.
EVALUATOR_END SolveLiveStep(const SETTINGS& settings, const MAIN_RUN& run, LIVE_SOLVER& solver, PROGRAM& program,
                            const OUTPUT_READER& reader);

// Ends the live evaluator, whose steps go the whole way from now on.
void LeaveLiveSolver(LIVE_SOLVER& solver);
