/*
 * Writes the input to a scratch folder, has vorn store its program there, and copies that file, if
 * it exists, with the status and both output streams before the scratch object leaves scope.
 */
#include "rewrite_run.h"

#include "support/run.h"

REWRITE_RESULT RunRewrite(const std::string& input, const std::vector<std::string>& options) {
  SCRATCH scratch;
  const std::string source = scratch.write("in.upd", input);
  std::vector<std::string> argv = {VORN_PATH, "-silent"};
  argv.insert(argv.end(), options.begin(), options.end());
  argv.push_back("-f=" + scratch.path("out.lp"));
  argv.push_back(source);
  RUN_RESULT run = RunProgram(argv);
  REWRITE_RESULT result;
  result.status = run.status;
  result.out = run.out;
  result.err = run.err;
  if (FileExists(scratch.path("out.lp"))) result.program = ReadFile(scratch.path("out.lp"));
  return result;
}
