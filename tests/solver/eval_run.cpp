/*
 * Runs vorn-eval on a program given as text, which is written to a scratch file and passed after
 * the options; a side file is added as one more option.
 */
#include "eval_run.h"

#include <algorithm>
#include <sstream>

RUN_RESULT RunEval(const std::string& program, const std::vector<std::string>& options) {
  SCRATCH scratch;
  std::vector<std::string> argv = {VORN_EVAL_PATH};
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
