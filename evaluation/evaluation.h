// One evaluation of the program file as a value, under the run's settings:
// the main run, the filter reading the main evaluator's output, the
// candidate tests in parallel, and the failure that ends it. The driver's
// run owns it and hands it down; it does not move while the evaluator runs,
// since its children and their readers point into it.
#pragma once

#include <deque>
#include <functional>
#include <list>
#include <string>
#include <utility>

#include "evaluation/answer_set.h"
#include "evaluation/candidates.h"
#include "evaluation/failure.h"
#include "evaluation/filter.h"
#include "evaluation/held_answers.h"
#include "evaluation/main_run.h"
#include "evaluation/explain.h"
#include "evaluation/pictures.h"
#include "evaluation/progress.h"
#include "evaluation/verdicts.h"
#include "representation/rules.h"
#include "run/process.h"
#include "run/process_set.h"

// The candidate tests in parallel (evaluation/parallel_tests.h).

// A set whose test waits for a free place.
struct WAITING {
  SET_VERDICT* set;
  RULES rules;
  bool traced = false;  // its "-debug" lines are written
  unsigned lateTries = 0;  // tries again that no other test's end made room for
};

struct RUNNING_TEST {
  PROCESS child;
  SET_VERDICT* set = nullptr;
  std::string file;
  TEST_OUTPUT output;
  RULES rules;  // for a second try
  unsigned lateTries = 0;
  // vorn-eval's messages, shown at its end unless it is tried again.
  std::string errors;
};

struct TEST_RUNS {
  bool active = false;
  PROCESS* main = nullptr;
  REJECTION_ATOMS atomIds;
  VERDICT_BOOK book;
  HELD_ANSWERS held;  // candidates not yet released, with what showing them reads
  std::deque<WAITING> waiting;
  size_t startsBelow = 0;  // after a start that ran short: no start until fewer tests run
  std::list<RUNNING_TEST> running;
  bool mainEnded = false;  // the main evaluator's output has been read
  unsigned firstFailure = 0;  // the first candidate whose test failed, 0 for none
  unsigned seen = 0, testsRun = 0, minimal = 0;  // for the progress line; tests run to their end
  PROGRESS_LINE progress;
};

struct PROGRAM;
struct RESULTS;
struct SETTINGS;

struct EVALUATION;

// Where a shown answer set goes instead of being printed, for a caller
// that runs vorn inside its own process: the set, with its evaluation
// (which holds it taken apart for its explanations, `explained`); false
// stops the run.
using ANSWER_SINK = std::function<bool(EVALUATION& ev, const ANSWER_SET& answer)>;

struct EVALUATION {
  const SETTINGS& settings;
  // The run's results, which every evaluation of the run counts into.
  RESULTS& results;
  // The rewritten program that the evaluator runs on. The candidate tests
  // add the names of the atoms they test to its tables, in which their
  // test programs are written.
  PROGRAM& program;
  MAIN_RUN main;
  FILTER_STATE filter;
  TEST_RUNS tests;
  // The main evaluator while its output is read, and the running tests:
  // one wait serves them all.
  PROCESS_SET children;
  FAILURE failure;
  // The rules kept as read, for "-explain", "-why=" and the pictures.
  EXPLANATION_TABLES explanations;
  // The answer set being shown, taken apart once for its explanations.
  EXPLAINED_ANSWER explained;
  // "-html=" and "-dot=": the files the answer sets are drawn into.
  PICTURES pictures;
  // A caller's sink for the shown answer sets (empty: they are printed),
  // and what is asked while the run waits for output (empty: nothing;
  // false stops the run).
  ANSWER_SINK sink;
  std::function<bool()> keepGoing;

  EVALUATION(const SETTINGS& runSettings, RESULTS& runResults, PROGRAM& runProgram, EXPLANATION_TABLES kept = {});
  // An evaluation that ends before its children, after a failure say,
  // ends them: none is left running, nor waited for without end
  // (evaluation/parallel_tests.cpp).
  ~EVALUATION();
  EVALUATION(const EVALUATION&) = delete;
  EVALUATION& operator=(const EVALUATION&) = delete;
};

// How often a run with a caller's stop check asks it while it waits.
const int STOP_CHECK_MILLISECONDS = 100;

// Asks the caller's stop check, if any; false once the run is to end.
inline bool KeepsGoing(EVALUATION& ev) {
  if (ev.keepGoing && !ev.failure.failed && !ev.keepGoing()) stopRun(ev.failure);
  return !ev.failure.failed;
}
