// "-live": after the files, programs pushed on standard input, one braces
// block each; every push that reads cleanly becomes the newest program, and
// the whole sequence so far is evaluated again, as a run of its own would
// evaluate it: the program is rewritten and written whole and the
// evaluator runs anew; or, where vorn-eval is the evaluator and the options
// allow, only the newest program is rewritten and handed to a vorn-eval
// that lives for the run (evaluation/live_solver.h).
#pragma once

#include <vector>

#include "input/negation_arities.h"

struct LIVE_SOLVER;
struct PARSER;
struct PROGRAM;
struct RESULTS;
struct SETTINGS;

// What a push is read against besides the program: what the reading so far
// knows of its predicates.
struct READ_SO_FAR {
  NEGATION_ARITIES negationArities;
  std::vector<bool> RuleHeads;
  unsigned refusedPushes = 0;
};

// The options that "-live" cannot go with end the run here.
void checkLiveOptions(const SETTINGS& settings);

void keepReadSoFar(const PARSER& parser, READ_SO_FAR& read);

// Reads `text`, named `name` in its messages (positions count from its
// first line), into `program` as one more program, checked as a push of
// "-live" is against what `read` holds of the programs before it; false,
// with its messages told, when it is not to be added (then `program` holds
// a part of it: the caller keeps a copy).
bool ReadPushedProgram(const SETTINGS& settings, PROGRAM& program, const std::string& name, const std::string& text,
                       READ_SO_FAR& read);

// How a step is evaluated: the whole sequence anew, or only its newest
// programs on the live evaluator, which lives for the run.
struct LIVE_EVALUATORS {
  int (*whole)(const SETTINGS&, RESULTS&, PROGRAM&);
  int (*live)(const SETTINGS&, RESULTS&, PROGRAM&, LIVE_SOLVER&);
};

// Evaluates the program read from the files, then every push read into it,
// each step ending with its step line (or "-json" object), flushed. At the
// end of the input: the status of the last step evaluated.
int runLive(const SETTINGS& settings, RESULTS& results, PROGRAM& program, READ_SO_FAR& read,
            LIVE_EVALUATORS evaluators);
