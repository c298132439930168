// Solving a translated program with clingo and printing its answer sets.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "options.h"
#include "run/own_evaluator.h"

namespace veval {

// vorn-eval's exit statuses; a clingo ended by a signal passes on 128 plus
// the signal's number.
enum EVAL_STATUS : int {
  EVAL_NORMAL = 0,  // the search ran to its end
  EVAL_INPUT = 1,   // bad options, an unreadable or malformed input
  EVAL_OUTPUT = 1,  // answer sets could not be written (not: a reader that went away)
  EVAL_CLINGO = 2,  // clingo could not be run or failed
  EVAL_TIME_LIMIT = 3,  // --time-limit stopped the search before its end
  EVAL_SHORT_OF_RESOURCES = OWN_EVALUATOR_SHORT_OF_RESOURCES  // clingo could not start for now
};

// Returns vorn-eval's exit status.
// `aspif`: the program is ground, in clasp's format, and skips gringo.
// The time limit counts from `start`.
int RunClingo(const OPTIONS& options, const std::string& program, bool aspif = false,
              std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now());
// The same with the program made a block at a time as clingo reads it:
// `makeProgram` appends the next block to the string it is given, and
// nothing at the end.
int RunClingo(const OPTIONS& options, const std::function<void(std::string&)>& makeProgram, bool aspif,
              std::chrono::steady_clock::time_point start);

// The address space each clingo may take, in bytes; 0: no limit.
unsigned long long ClingoMemoryLimit(const OPTIONS& options);

// The seconds left of the time limit that counts from `start`, at least
// one; 0 without a limit.
long SecondsLeft(const OPTIONS& options, std::chrono::steady_clock::time_point start);

// One of several clingo runs of one search: its own arguments and its share
// of the time limit, which counts from the search's start; its models go to
// `onModel` (clingo's atom line) instead of being printed, when it is set.
struct CLINGO_PASS {
  std::vector<std::string> arguments;
  long timeLimit = 0;  // seconds left for this run; 0: none
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  std::function<void(std::string_view)> onModel;
  std::string droppedNote;  // a line of clingo's that says nothing here
  bool quiet = false;       // its messages are another run's: only its status
  // Set by the first run that reports the time limit, when several share it.
  std::atomic<bool>* limitReported = nullptr;
  // Readable when the search no longer needs this run: it ends with
  // EVAL_STOPPED, silently.
  int stopFd = -1;
};
// The status of a run that `stopFd` ended.
inline constexpr int EVAL_STOPPED = -1;
int RunClingoPass(const OPTIONS& options, const std::string& program, const CLINGO_PASS& pass);

struct MODEL_PRINTER;
// The status for a printer whose writes failed, reported.
int OutputFailure(const MODEL_PRINTER& printer);

// Prints clingo's model lines as a run prints its models; returns 0 or the
// status of a failed write.
int PrintModelLines(const std::vector<std::string>& lines);

// --version: vorn-eval's version and the first line of clingo's.
int PrintVersions(const OPTIONS& options);

}  // namespace veval
