#include "eval_run.h"

#include <algorithm>
#include <sstream>

// A run that never ends fails its row instead of the whole suite: timeout
// ends it with status 124.
const char* const EVAL_TIME_BOUND = "300";

RUN_RESULT RunEval(const std::string& program, const std::vector<std::string>& options) {
  SCRATCH scratch;
  std::vector<std::string> argv = {"timeout", "--kill-after=5", EVAL_TIME_BOUND, VORN_EVAL_PATH};
  argv.insert(argv.end(), options.begin(), options.end());
  argv.push_back(scratch.write("program", program));
  return RunProgram(argv);
}

RUN_RESULT RunEvalWithSide(const std::string& program, const std::string& side,
                           const std::vector<std::string>& options) {
  // Holds the side file until the run is over; RunEval makes a scratch of its own.
  SCRATCH scratch;
  std::vector<std::string> withSide = {"--side=" + scratch.write("side", side)};
  withSide.insert(withSide.end(), options.begin(), options.end());
  return RunEval(program, withSide);
}
