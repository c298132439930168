// The README's runs of the examples print what the README shows. Runs
// without -silent print the banner, which names the build's date, and runs
// that keep a file with -f= would write into the checkout: both are left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "example_run.h"

namespace {

const std::string PROMPT = "    $ ";

// Each indented "$ vorn ..." line of the README with the indented lines
// below it, as the text of an expected-output file.
std::vector<std::string> ReadmeRuns() {
  std::istringstream readme(ReadFile(VORN_SOURCE_DIR "/README.md"));
  std::vector<std::string> runs;
  bool inRun = false;
  for (std::string line; std::getline(readme, line);) {
    if (line.rfind(PROMPT + "vorn ", 0) == 0) {
      runs.push_back(line.substr(PROMPT.size() - 2) + "\n");
      inRun = true;
    } else if (inRun && line.rfind("    ", 0) == 0 && line.rfind(PROMPT, 0) != 0) {
      runs.back() += line.substr(4) + "\n";
    } else {
      inRun = false;
    }
  }
  return runs;
}

bool Evaluated(const EXPECTATION& e) {
  bool silent = false, evaluated = false;
  for (const std::string& word : e.command) {
    silent |= word == "-silent";
    evaluated |= word == "-p=vorn-eval";
    if (word.rfind("-f=", 0) == 0) return false;
  }
  return silent && evaluated;
}

// A run piped into another program, as "vorn ... | jq ...", or fed from a
// file, as "vorn -live ... < FILE", runs in the shell, with the built vorn
// first on the PATH.
bool Piped(const EXPECTATION& e) {
  for (const char* shell : {"|", "<"})
    if (std::find(e.command.begin(), e.command.end(), shell) != e.command.end()) return true;
  return false;
}

RUN_RESULT RunPiped(const std::string& run) {
  const std::string line = run.substr(2, run.find('\n') - 2);
  const std::string vorn = VORN_PATH;
  const char* path = std::getenv("PATH");
  return RunProgram({"sh", "-c", line}, "", VORN_SOURCE_DIR,
                    {"PATH=" + vorn.substr(0, vorn.rfind('/')) + ":" + (path ? path : "/usr/bin:/bin")});
}

TEST(Readme, RunsPrintWhatTheReadmeShows) {
  unsigned checked = 0, piped = 0;
  for (const std::string& run : ReadmeRuns()) {
    EXPECTATION e = ParseExpectation(run);
    if (!Evaluated(e)) continue;
    ++checked;
    if (Piped(e)) {
      ++piped;
      RUN_RESULT r = RunPiped(run);
      EXPECT_EQ(r.status, 0) << run << r.err;
      EXPECT_EQ(r.out, e.output) << run;  // a filter of one answer set's atoms, in vorn-eval's order
      continue;
    }
    RUN_RESULT r = RunExpectation(e, VORN_PATH, VORN_EVAL_PATH, VORN_SOURCE_DIR);
    EXPECT_EQ(r.status, 0) << run << r.err;
    EXPECT_EQ(AnswerSetBlocks(r.out), AnswerSetBlocks(e.output)) << run;  // in the solver's order
  }
  EXPECT_GE(checked, 5u);
  EXPECT_GE(piped, 1u);
}

}  // namespace
