// The README's runs of the examples print what the README shows. Runs
// without -silent print the banner, which names the build's date, and runs
// that keep a file with -f= would write into the checkout: both are left out.
#include <gtest/gtest.h>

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

TEST(Readme, RunsPrintWhatTheReadmeShows) {
  unsigned checked = 0;
  for (const std::string& run : ReadmeRuns()) {
    EXPECTATION e = ParseExpectation(run);
    if (!Evaluated(e)) continue;
    ++checked;
    RUN_RESULT r = RunExpectation(e, VORN_PATH, VORN_EVAL_PATH, VORN_SOURCE_DIR);
    EXPECT_EQ(r.status, 0) << run << r.err;
    EXPECT_EQ(AnswerSetBlocks(r.out), AnswerSetBlocks(e.output)) << run;  // in the solver's order
  }
  EXPECT_GE(checked, 5u);
}

}  // namespace
