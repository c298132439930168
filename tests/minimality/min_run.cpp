/*
 * Runs vorn on a program saved in a scratch folder, its file last on the command line, and hands
 * back the result or the text left in out.lp.
 */
#include "min_run.h"

#include <sstream>

RUN_RESULT RunVornOn(const SCRATCH& scratch, const std::vector<std::string>& args,
                     const std::string& program) {
  std::vector<std::string> argv{VORN_PATH, "-silent"};
  argv.insert(argv.end(), args.begin(), args.end());
  argv.push_back(scratch.write("input.upd", program));
  return RunProgram(argv, "", scratch.dir);
}

std::string RewrittenProgram(const std::string& program, const std::vector<std::string>& options) {
  SCRATCH scratch;
  std::vector<std::string> args = options;
  args.push_back("-f=out.lp");
  RUN_RESULT r = RunVornOn(scratch, args, program);
  // A failure comes back as text, so a comparison shows its cause.
  if (r.status != 0) return "status " + std::to_string(r.status) + ": " + r.err;
  return ReadFile(scratch.path("out.lp"));
}

// A final line end adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
