// The whole run, called by the executable's main.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "evaluation/evaluation.h"

// A program handed over in memory in place of a file: input i of the
// command line is read from texts[i] when that is given.
struct INPUT_TEXT {
  bool given = false;
  std::string text;
};

int vornMain(int argc, char** argv, const std::vector<INPUT_TEXT>& texts = {});

struct EVALUATION;
struct FAILURE;
struct PROGRAM;
struct SETTINGS;

// What a caller that runs vorn inside its own process hands the run. The
// command line's run has none of it, and its failures end the process
// where they happen.
struct RUN_HOOKS {
  bool embedded = false;  // nothing ends the process: a failure comes back
  // Where shown answer sets go (evaluation/evaluation.h), and the stop
  // check asked while the run waits; empty: printed, and none.
  ANSWER_SINK answerSet;
  std::function<bool()> keepGoing;
  // At the end of a complete evaluation, while it is still held: the goal's
  // answer and the explanations' tables are there.
  std::function<void(EVALUATION&)> finished;
  std::string folder;  // the run's private folder, with its "/"
};

// The run after its option scan, inside the caller's process, with the
// caller's streams (SETTINGS::streams) and hooks (embedded); a time limit
// is the process's alarm, so a caller gives none. Returns the status the
// command line would end with; a failure, told on the run's messages, is
// also noted in `failure`. The run's program is its own: two threads may
// each run one at once.
int RunInProcess(const SETTINGS& settings, const std::vector<INPUT_TEXT>& texts, const RUN_HOOKS& hooks,
                 FAILURE& failure);

struct READ_SO_FAR;

// Every input of the settings read into `program` as a run reads them, the
// builtins first for type kesp; whether the run would answer for less than
// it was given. What a later push is checked against is left in `read`;
// what ends the run is told and noted in `failure`.
bool ReadInputs(PROGRAM& program, const SETTINGS& settings, const std::vector<INPUT_TEXT>& texts, READ_SO_FAR& read,
                FAILURE& failure);

// The front of one run on a program value of its own: every input of the
// settings read into `program` (the builtins first, for type kesp), then
// rewritten, with the "-v" figures and the "-debug" listings; whether the
// run answers for less than it was given. What makes an answer meaningless
// ends the process, as in vornMain.
bool ReadAndRewrite(PROGRAM& program, const SETTINGS& settings, const std::vector<INPUT_TEXT>& texts = {});
// The usage text; the help adds the list of every option.
std::ostream& printUsage(std::ostream& out, const std::string& whoAmI);
std::ostream& printHelp(std::ostream& out, const std::string& whoAmI);
