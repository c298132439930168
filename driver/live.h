// "-live": after the files, programs pushed on standard input, one braces
// block each; every push that reads cleanly becomes the newest program, and
// the whole sequence so far is evaluated again, as a run of its own would
// evaluate it: the program is rewritten and written whole and the
// evaluator runs anew.
#pragma once

#include <vector>

#include "input/negation_arities.h"

struct PARSER;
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

// Evaluates the program read from the files, then every push, each step
// ending with its step line (or "-json" object), flushed. `evaluate`
// rewrites and evaluates the program as read and gives the status. At the
// end of the input: the status of the last step evaluated.
int runLive(const SETTINGS& settings, RESULTS& results, READ_SO_FAR& read,
            int (*evaluate)(const SETTINGS&, RESULTS&));
